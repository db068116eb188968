#include "tables/names_tables.h"

// The letters of the four elemental WatchTowers as this tradition's tables give them; see the
// header for where this copy differs from the viewer's.

namespace towernames {

const TowerTexts HolyNames{{
    "ORO IBAH AOZPI",  // Air
    "MPH ARSL GAIOL",  // Water
    "MOR DIAL HCTGA",  // Earth
    "OIP TEAA PDOCE",  // Fire
}};

const TowerTexts KingNames{{
    "BATAIVAH",  // Air
    "RAAGOISL",  // Water
    "ICZHHCAL",  // Earth
    "EDLPRNAA",  // Fire
}};

const tables::OneBased<tables::OneBased<std::string_view, 6>, 4> SeniorNames{{{
    {{"HABIORO", "AAOXAIF", "HTMORDA", "AHAOZPI", "AVTOTAR", "HIPOTGA"}},  // Air
    {{"LSRAHPM", "SAIINOV", "LAOAZRP", "SLGAIOL", "SOAIXNT", "LIGDISA"}},  // Water
    {{"LAIDROM", "ACZINOR", "LZINOPO", "ALHCTGA", "ACMBLCV", "LHIANSA"}},  // Earth
    {{"AAETPOI", "ADAEOET", "ALNDOOD", "AAPDOCE", "ANODOIN", "ARINNAP"}},  // Fire
}}};

const CornerTexts AngelNames{{{
    {{"IDOIGO", "ILACZA", "AIAOAI", "AOVRRZ"}},  // Air tower
    {{"OLGOCA", "NELAPR", "MALADR", "IAAASD"}},  // Water tower
    {{"ANGPOI", "ANAEEM", "CBALPT", "SPMNIR"}},  // Earth tower
    {{"NOALMR", "VADALI", "VOBXDO", "RZIONR"}},  // Fire tower
}}};

const CornerTexts CommandNames{{{
    {{"ARDZA", "PALAM", "OIIIT", "ALOAI"}},  // Air tower
    {{"OALCO", "OMEBB", "OLAAD", "ATAPA"}},  // Water tower
    {{"VNNAX", "SONDN", "ARBIZ", "LLPIZ"}},  // Earth tower
    {{"OLOOG", "OBAVI", "SIODA", "NRZFM"}},  // Fire tower
}}};

const std::string_view CornerLetters =
    // Kerubic rows, CornerIndex 1 to 16
    "RZLAUTPACNBAXGZD"
    "TAADTDIMMAGLNLRX"
    "BOZAPHRAOOAMTAOM"
    "DOPAANAAPSACZIZA"
    // Lesser rows, CornerIndex 1 to 16, rows 1 to 4 each
    "CZNSTOTTSIASFMND"  // 1: Air tower, Air corner
    "OYUBPAOCRBNHDIRI"  // 2: Air tower, Water corner
    "ABMONACOOCNMSHAL"  // 3: Air tower, Earth corner
    "ACCANPATOTOIOMOX"  // 4: Air tower, Fire corner
    "TACONHDDPAAXSAIX"  // 5: Water tower, Air corner
    "IUGMIAOCVSSNRVLI"  // 6: Water tower, Water corner
    "PACONDZNIIPOXRNH"  // 7: Water tower, Earth corner
    "XPCNVASADAPIRAIL"  // 8: Water tower, Fire corner
    "AIRAORMNRSNIIZNR"  // 9: Earth tower, Air corner
    "OMGGGBALRLMUIAHL"  // 10: Earth tower, Water corner
    "OPNADOOFRXAOAXIR"  // 11: Earth tower, Earth corner
    "MSALIABAIZXPSTIM"  // 12: Earth tower, Fire corner
    "OPMNABSTSCIOVASG"  // 13: Fire tower, Air corner
    "GNNMECOPAMOXVRAL"  // 14: Fire tower, Water corner
    "DATTDIOMOOPZRGAN"  // 15: Fire tower, Earth corner
    "ADRESISPPALIACAR"  // 16: Fire tower, Fire corner
    ;

std::string_view KerubicRows(int corner_index) {
  return CornerLetters.substr(static_cast<std::size_t>((corner_index - 1) * 4), 4);
}

std::string_view LesserRows(int corner_index, int row) {
  return CornerLetters.substr(static_cast<std::size_t>(64 + (corner_index - 1) * 16 + (row - 1) * 4), 4);
}

}  // namespace towernames

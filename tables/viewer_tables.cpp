#include "tables/viewer_tables.h"

// The letters of the four elemental WatchTowers as this tradition's tables give them; see the
// header for the layout of the block and where this copy differs from towernames'.

namespace towerview {

const std::string_view TowerLetters =
    // AngelNames, CornerIndex 1 to 16
    "IDOIGOILACZAAIAOAIAOVRRZ"
    "OLGOCANELAPRMALADRIAAASD"
    "ANGPOIANAEEMCBALPTSPMNIR"
    "NOALMRVADALIVOBXDORZIONR"
    // CommandNames
    "ARDZAPALAMOIIITALOAI"
    "OALCOOMEBBOLAADATAPA"
    "VNNAXSONDNARBIZLLPIZ"
    "OLOAGOBAVISIODANRZFM"
    // KerubicRows
    "RZLAUTPACNBAXGZD"
    "TAADTDIMMAGLNLRX"
    "BOZAPHRAOOAMTAOM"
    "DOPAANAAPSACZIZA"
    // LesserRows, rows 1 to 4 of each corner
    "CZNSTOTTSIASFMND"  // 1
    "OYUBPAOCRBNHDIRI"  // 2
    "ABMONACOOCNMSHAL"  // 3
    "ACCANPATOTOIPMOX"  // 4
    "TACONHDDPAAXSAIX"  // 5
    "IUGMIAOCVSSNRVLI"  // 6
    "PACONDZNIIPOXRNH"  // 7
    "XPCNVASADAPIRAIL"  // 8
    "AIRAORMNRSNIIZNR"  // 9
    "OMGGGBALRLMUIAHL"  // 10
    "OPNADOOFRXAOAXIR"  // 11
    "MSALIABAIZXPSTIM"  // 12
    "OPMNABSTSCIOVASG"  // 13
    "GNNMECOPAMOXVRAL"  // 14
    "DATTDIOMOOPZRGAN"  // 15
    "ADRESISPPALIACAR"  // 16
    // CrossColumns: column 6, then column 7, of each tower
    "FIAXOAAVTOTAR"
    "ADROMTHIPOTGA"  // Air
    "VONIIASOAIXNT"
    "PRZAOALIGDISA"  // Water
    "RONIZCACMBLCV"
    "OPONIZLHIANSA"  // Earth
    "TEOEADANODOLN"
    "DOODNLARINNAP"  // Fire
    // CrossLine
    "OROIBAHAOZPI"  // Air
    "MPHARSLGAIOL"  // Water
    "MORDIALHCTGA"  // Earth
    "OIPTEAAPDOCE"  // Fire
    ;

namespace {
std::string_view Letters(int first, int count) {
  return TowerLetters.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}
}  // namespace

std::string_view AngelNames(int corner_index) { return Letters(1 + (corner_index - 1) * 6, 6); }
std::string_view CommandNames(int corner_index) { return Letters(97 + (corner_index - 1) * 5, 5); }
std::string_view KerubicRows(int corner_index) { return Letters(177 + (corner_index - 1) * 4, 4); }
std::string_view LesserRows(int corner_index, int row) {
  return Letters(241 + (corner_index - 1) * 16 + (row - 1) * 4, 4);
}
std::string_view CrossColumns(int tower) { return Letters(497 + (tower - 1) * 26, 26); }
std::string_view CrossLine(int tower) { return Letters(601 + (tower - 1) * 12, 12); }

}  // namespace towerview

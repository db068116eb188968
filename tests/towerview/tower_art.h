// What the viewer's pictures show, written out cell by cell from the tablets as towerview holds
// them (with "OLOAG" in the Fire tower's Air corner and "PMOX" in the Air tower's Fire corner).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace viewer_test {

// The letters of each whole WatchTower, 13 rows of 12, by tower Element 1..4.
inline const std::array<std::vector<std::string>, 5> TowerLetterRows = {{
    {},
    {
        // Air
        "RZILAFAUTIPA",
        "ARDZAIDPALAM",
        "CZONSAROYAUB",
        "TOITTXOPACOC",
        "SIGASOMRBZNH",
        "FMONDATDIARI",
        "OROIBAHAOZPI",
        "CNABAVIXGAZD",
        "OIIITTPALOAI",
        "ABAMOOOACVCA",
        "NAOCOTTNPRAT",
        "OCANMAGOTROI",
        "SHIALRAPMZOX",
    },
    {
        // Water
        "TAOADVPTDNIM",
        "OALCOOROMEBB",
        "TAGCONZIULGM",
        "NHODDIAIAAOC",
        "PACAXIOVSPSN",
        "SAAIXAARVRLI",
        "MPHARSLGAIOL",
        "MAMGLOINLIRX",
        "OLAADAGATAPA",
        "PALCOIDXPACN",
        "NDAZNXIVAASA",
        "IIDPONSDASPI",
        "XRRNHTARADIL",
    },
    {
        // Earth
        "BOAZAROPHARA",
        "VNNAXOPSONDN",
        "AIGRANOOMAGG",
        "ORPMNINGBEAL",
        "RSONIZIRLEMU",
        "IZINRCZIAMHL",
        "MORDIALHCTGA",
        "OOCAMCHTASOM",
        "ARBIZMILLPIZ",
        "OPANABAMSMAL",
        "DOLOFLNIANBA",
        "RXPAOCSIZIXP",
        "AXTIRVASTRIM",
    },
    {
        // Fire
        "DONPATDANVAA",
        "OLOAGEOOBAVI",
        "OPAMNOOGNDNM",
        "ABLSTEDECAOP",
        "SCMIOANAMLOX",
        "VARSGDLVRIAL",
        "OIPTEAAPDOCE",
        "PSVACNRZIRZA",
        "SIODAOINRZFM",
        "DABTTDNADIRE",
        "DIXOMONSIOSP",
        "OODPZLAPANLI",
        "RGOANNPACRAR",
    },
}};

// The cells of a whole WatchTower: '#' outlined thick (the Great Cross and the four Sephirotic
// Crosses), '.' thin (the Kerubic and Lesser Squares).
inline const std::vector<std::string> TowerCells = {
    "..#..##..#..", "############", "..#..##..#..", "..#..##..#..", "..#..##..#..", "..#..##..#..", "############",
    "..#..##..#..", "############", "..#..##..#..", "..#..##..#..", "..#..##..#..", "..#..##..#..",
};

// The Great Cross drawn alone: the same 36 cells, all thin.
inline const std::vector<std::string> GreatCrossCells = {
    "     ..     ", "     ..     ", "     ..     ", "     ..     ", "     ..     ", "     ..     ", "............",
    "     ..     ", "     ..     ", "     ..     ", "     ..     ", "     ..     ", "     ..     ",
};

// One Lesser Corner drawn alone: its Sephirotic Cross thick.
inline const std::vector<std::string> CornerCells = {
    "..#..", "#####", "..#..", "..#..", "..#..", "..#..",
};

inline const std::vector<std::string> UnionCells = {".....", ".....", ".....", "....."};
inline const std::vector<std::string> UnionLetterRows = {"EXARP", "HCOMA", "NANTA", "BITOM"};

// The marks beside a WatchTower, pixel by pixel from their anchor ('#' colour 1).
inline const std::vector<std::string> MarkUpperRight = {
    "##################", "##################", "##################", "...............###", "...............###",
    "...............###", "###............###", "###............###", "###............###", "###............###",
    "###............###", "###............###", "###............###", "###............###", "###............###",
    "###............###", "###............###", "###............###",
};
inline const std::vector<std::string> MarkLowerLeft = {
    "##################", "##################", "##################", "...............###", "...............###",
    "...............###", "###............###", "###............###", "###............###", "###....###.....###",
    "###....###.....###", "###....###.....###", "###............###", "###............###", "###............###",
    "###............###", "###............###", "###............###",
};
inline const std::vector<std::string> MarkLowerRight = {
    "######", "######", "######", "...###", "...###", "...###",
};
inline const std::vector<std::string> MarkUpperLeft = {
    "############", "############", "############", ".........###", ".........###", ".........###",
    ".........###", ".........###", ".........###", ".........###", ".........###", ".........###",
    ".........###", ".........###", ".........###", ".........###", ".........###", ".........###",
};

}  // namespace viewer_test

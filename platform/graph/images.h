// The driver and font images the viewer registers from memory: byte blocks of our own format
// (image_format.h describes it), compiled into the program.
#pragma once

namespace graph {

const unsigned char* CgaDriverImage();       // CGA and MCGA
const unsigned char* EgaVgaDriverImage();    // EGA, EGA64, EGA monochrome and VGA
const unsigned char* HerculesDriverImage();  // Hercules monochrome
const unsigned char* GothicFontImage();      // the Gothic stroked font

}  // namespace graph

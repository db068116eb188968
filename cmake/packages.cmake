# Every library the native build takes from the system, looked up once for the whole tree; the
# Debian packages that bring them are in scripts/packages/.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TINFO REQUIRED IMPORTED_TARGET tinfo)
# Only SDL's headers: the display opens the library with dlopen when a window is wanted.
pkg_check_modules(SDL2 REQUIRED sdl2)
find_package(ZLIB REQUIRED)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# lpt2png writes its PDFs through cairo.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo-pdf)

if(MORVANE_TESTS OR MORVANE_BENCH)
  pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  find_package(Threads REQUIRED)
endif()
if(MORVANE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(MORVANE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# How every target of the kit is declared: one function per kind, each giving the target the
# tree's include root and the one warning set every target is held to.
#
#   morvane_library(NAME SOURCES ... [PUBLIC libs ...] [PRIVATE libs ...])
#   morvane_program(NAME SOURCES ... [PRIVATE libs ...] [OUTPUT_NAME file] [RUNS programs ...]
#                   [OWN_RUNTIME])
#   morvane_test(NAME SOURCES ... [PRIVATE libs ...] [RUNS programs ...] [PROPERTIES ...])
#
# RUNS names the built programs a target starts: each is built first and its path handed over as
# a definition named after it in capitals (towerview: TOWERVIEW="/.../towerview").
# OWN_RUNTIME: the program carries the C++ run-time in itself (as the GCC run-time library
# exception allows): loading libstdc++ and libgcc_s and binding their symbols was a fifth of
# towerview's start-up, more than all it does before its first menu. The sanitizers' run-time
# wants the shared ones.
# morvane_test links GoogleTest's main and registers the cases with CTest, PROPERTIES on each.

function(morvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                         -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  if(MORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(morvane_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  morvane_warnings(${name})
endfunction()

# The programs a target runs, built before it and named to it by their paths.
function(morvane_runs target)
  foreach(program IN LISTS ARGN)
    string(TOUPPER ${program} definition)
    target_compile_definitions(${target} PRIVATE ${definition}="$<TARGET_FILE:${program}>")
    add_dependencies(${target} ${program})
  endforeach()
endfunction()

function(morvane_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_RUNTIME" "OUTPUT_NAME" "SOURCES;PRIVATE;RUNS")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_PRIVATE})
  if(arg_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_OUTPUT_NAME})
  endif()
  if(arg_OWN_RUNTIME AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT MORVANE_SANITIZE)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  morvane_runs(${name} ${arg_RUNS})
  morvane_warnings(${name})
endfunction()

function(morvane_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PRIVATE;RUNS;PROPERTIES")
  morvane_program(${name} SOURCES ${arg_SOURCES} PRIVATE ${arg_PRIVATE} GTest::gtest_main RUNS ${arg_RUNS})
  if(arg_PROPERTIES)
    gtest_discover_tests(${name} PROPERTIES ${arg_PROPERTIES})
  else()
    gtest_discover_tests(${name})
  endif()
endfunction()

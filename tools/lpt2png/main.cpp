#include <iostream>
#include <string>
#include <vector>

#include "tools/lpt2png/command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return lpt2png::RunLpt2Png(arguments, std::cout, std::cerr);
}

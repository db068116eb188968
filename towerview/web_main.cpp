// towerview in the web page: the same program over the page's terminal, its pictures in sixel.
// The page's address gives its command line: ?adapter=NAME is --adapter=NAME.
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/graph/adapter_names.h"
#include "platform/start_up_options.h"
#include "platform/web/page_console.h"
#include "towerview/startup.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const pc::CommandLine line = pc::ReadCommandLine(arguments, {.adapters = graph::AdapterNames});
  pc::PageConsole console({.pictures = pc::PictureOptions{.adapter = line.adapter}});
  if (!line.problem.empty()) pc::Halt(pc::UsageErrorCode, "towerview: " + line.problem + "\n");
  towerview::RunViewer();
}

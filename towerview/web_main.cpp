// towerview in the web page: the same program over the page's terminal, its pictures in sixel.
#include "platform/start_up_options.h"
#include "platform/web/page_console.h"
#include "towerview/startup.h"

int main() {
  pc::PageConsole console({.pictures = pc::PictureOptions{}});
  towerview::RunViewer();
}

#include "tests/support/test_adapter.h"

#include "platform/graph/graph.h"
#include "platform/graph/kernel.h"

namespace headless {

namespace {

class AdapterProvider final : public pc::DisplayProvider {
 public:
  pc::Display* Detect() override { return display; }
  int Adapter() const override { return driver; }

  int driver = graph::grNotDetected;
  pc::Display* display = nullptr;
};

AdapterProvider provider;

}  // namespace

void UseAdapter(std::optional<int> driver, pc::Display* display) {
  if (!driver) {
    pc::SetDisplayProvider(nullptr);
    return;
  }
  provider.driver = *driver;
  provider.display = display;
  // Installed afresh, so that a detection made before is not taken for this adapter's.
  pc::SetDisplayProvider(&provider);
}

void ResetKernel() {
  graph::CloseGraph();
  graph::kernel::Kernel& kernel = graph::kernel::State();
  kernel.provider = nullptr;
  kernel.detected.reset();
  kernel.registered = {};
  kernel.last_error = graph::grOk;
}

}  // namespace headless

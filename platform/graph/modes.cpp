// Detection, entering and leaving graphics mode. The adapter is the one the display provider
// reports for the display it finds: a VGA, unless the provider says another.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/graph/display.h"
#include "platform/graph/graph.h"
#include "platform/graph/kernel.h"
#include "platform/graph/registry.h"
#include "platform/pc/process_end.h"

namespace graph::kernel {

namespace {

// Asks the provider once.
Adapter FindAdapter() {
  pc::DisplayProvider* provider = State().provider;
  pc::Display* display = provider ? provider->Detect() : nullptr;
  return {display ? provider->Adapter() : grNotDetected, display};
}

// The adapter for InitGraph: the one DetectGraph has just found, or a detection of its own.
Adapter TakeDetectedAdapter() {
  std::optional<Adapter>& detected = State().detected;
  const Adapter adapter = detected ? *detected : FindAdapter();
  detected.reset();
  return adapter;
}

// Each adapter's highest mode, by driver number.
constexpr std::array<int, PC3270 + 1> HighestModes = {
    0,           // Detect
    CGAHi,       // CGA
    MCGAHi,      // MCGA
    EGAHi,       // EGA
    EGA64Hi,     // EGA64
    EGAMonoHi,   // EGAMono
    1,           // IBM8514: its high mode
    HercMonoHi,  // HercMono
    5,           // ATT400: its high mode
    VGAHi,       // VGA
    0,           // PC3270: its only mode
};

bool KnownDriver(int driver) { return driver >= CGA && driver <= PC3270; }

// grOk, or why `driver` and `mode` cannot be entered; fills in the detected pair for Detect.
int Resolve(const Adapter& adapter, int& driver, int& mode) {
  if (driver == Detect) {
    if (!KnownDriver(adapter.driver)) return grNotDetected;
    driver = adapter.driver;
    mode = HighestModes[static_cast<std::size_t>(driver)];
  }
  if (!KnownDriver(driver)) return grInvalidDriver;
  if (!DriverRegistered(driver)) return grFileNotFound;
  if (!RegisteredMode(driver, mode)) return grInvalidMode;
  if (adapter.display == nullptr) return grNotDetected;
  return grOk;
}

// Graphics mode fails for want of a display: the program ends with a code of its own and no
// word, and the platform says why once the terminal is restored.
void NoDisplay() {
  const pc::DisplayProvider* provider = State().provider;
  pc::SetFailureReason(provider ? provider->WhyNoPicture() : std::string());
}

}  // namespace

}  // namespace graph::kernel

namespace pc {
int DisplayProvider::Adapter() const { return graph::VGA; }

void SetDisplayProvider(DisplayProvider* provider) {
  graph::kernel::State().provider = provider;
  graph::kernel::State().detected.reset();
}

void SetGraphicsHost(GraphicsHost* host) { graph::kernel::State().host = host; }
}  // namespace pc

namespace graph {

void DetectGraph(int& driver, int& mode) {
  const kernel::Adapter adapter = kernel::State().detected.emplace(kernel::FindAdapter());
  if (!kernel::KnownDriver(adapter.driver)) {
    driver = grNotDetected;
    mode = 0;
    kernel::RecordError(grNotDetected);
    return;
  }
  driver = adapter.driver;
  mode = kernel::HighestModes[static_cast<std::size_t>(driver)];
}

void InitGraph(int& driver, int& mode, std::string_view /*path: drivers come only from memory*/) {
  using namespace kernel;
  CloseGraph();
  const Adapter adapter = TakeDetectedAdapter();
  if (int fault = Resolve(adapter, driver, mode); fault != grOk) {
    if (adapter.display == nullptr) NoDisplay();
    RecordError(fault);
    driver = fault;
    return;
  }
  Kernel& state = State();
  Session& session = state.session.emplace(*RegisteredMode(driver, mode), *adapter.display);
  if (!session.display->Open(session.frame)) {
    state.session.reset();
    NoDisplay();
    RecordError(grNotDetected);
    driver = grNotDetected;
    return;
  }
  pc::SetFailureReason({});
  // Until CloseGraph the console presents our frames, and takes the keys from the display when
  // it has its own. A bare kernel has no console: its frames are shown as images are put.
  if (state.host) {
    state.host->BeginFrames(session.frames, session.display->Keys());
    session.frames_on_host = true;
  }
  // InitGraph always sets the result: an earlier fault (a detection that found nothing, before
  // a display came) is not this one's.
  RecordError(grOk);
}

void CloseGraph() {
  kernel::Kernel& state = kernel::State();
  std::optional<kernel::Session>& session = state.session;
  if (!session) return;
  // A host removed meanwhile (a test's console gone) has nothing left to give back.
  if (session->frames_on_host && state.host) state.host->EndFrames();
  session->display->Close();
  session.reset();
}

}  // namespace graph

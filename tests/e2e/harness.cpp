#include "tests/e2e/harness.h"

#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <sstream>
#include <utility>

#include "platform/pc/cp437.h"

namespace e2e {

// ---------------------------------------------------------------------------------------------
// Reading the terminal's cells as the PC's

namespace {

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) to the PC's (black,
// blue, green, cyan, red, magenta, brown, light grey); the mapping is its own inverse.
constexpr int PcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int DefaultForeground = 7;  // a terminal's default colours, as the PC's start-up ones
constexpr int DefaultBackground = 0;

// The PC colour number (0-15) a terminal colour shows, or -1 when it is none of the 16.
int ColourNumber(const VTermColor& colour, bool foreground) {
  if (foreground && VTERM_COLOR_IS_DEFAULT_FG(&colour)) return DefaultForeground;
  if (!foreground && VTERM_COLOR_IS_DEFAULT_BG(&colour)) return DefaultBackground;
  if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return -1;
  const int index = colour.indexed.idx;
  return PcColour[index & 7] | (index & 8);
}

// The PC attribute byte whose colours the cell shows: bright foregrounds (or bold, which many
// terminals show as bright) give the intensity bit, blink gives bit 7, reverse video swaps the
// colours (light grey on black becomes black on light grey). A bright background, or an effect
// the PC's text screen does not have, has no attribute.
int PcAttribute(const VTermScreenCell& cell) {
  int foreground = ColourNumber(cell.fg, true);
  int background = ColourNumber(cell.bg, false);
  if (cell.attrs.reverse) std::swap(foreground, background);
  if (foreground < 0 || background < 0 || background > 7) return -1;
  if (cell.attrs.underline || cell.attrs.italic || cell.attrs.strike) return -1;
  if (cell.attrs.bold) foreground |= 8;
  return (cell.attrs.blink ? 0x80 : 0) | (background << 4) | foreground;
}

// How much of `bytes` ends on a whole UTF-8 character: all of it, but for a lead byte among the
// last three whose continuation bytes have not all come.
std::size_t WholeCharacters(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: its lead is further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

// The code points of UTF-8 text (the tests' own literals: well-formed).
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

std::string Glyph(char32_t glyph) {
  std::string text;
  pc::AppendUtf8(text, glyph);
  return text;
}

std::string Hex(int value) {
  if (value < 0) return "none";
  std::ostringstream out;
  out << "0x" << std::hex << std::uppercase << (value < 16 ? "0" : "") << value;
  return out.str();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Expected screens

ExpectedScreen& ExpectedScreen::Text(int column, int row, std::string_view text, int attribute) {
  for (const char32_t glyph : CodePoints(text)) cells_.push_back({column++, row, glyph, attribute});
  return *this;
}

ExpectedScreen& ExpectedScreen::Code(int column, int row, int code, int attribute) {
  cells_.push_back({column, row, pc::Cp437ToUnicode(static_cast<std::uint8_t>(code)), attribute});
  return *this;
}

std::string ExpectedScreen::DifferencesFrom(const Session& session) const {
  constexpr int Shown = 12;
  std::ostringstream out;
  int differences = 0;
  for (const Cell& want : cells_) {
    if (want.column > session.Columns() || want.row > session.Rows()) continue;
    const ScreenCell seen = session.At(want.column, want.row);
    if (seen.glyph == want.glyph && seen.attribute == want.attribute) continue;
    if (++differences > Shown) continue;
    out << "column " << want.column << ", row " << want.row << ": '" << Glyph(seen.glyph) << "' in "
        << Hex(seen.attribute) << ", expected '" << Glyph(want.glyph) << "' in " << Hex(want.attribute) << "\n";
  }
  if (differences > Shown) out << "(" << differences << " cells differ in all)\n";
  return out.str();
}

// ---------------------------------------------------------------------------------------------
// The terminal emulator

struct Session::Emulator {
  Emulator(int columns, int rows, std::function<void(std::string_view)> reply)
      : reply_(std::move(reply)), vt(vterm_new(rows, columns)) {
    vterm_set_utf8(vt, 1);
    vterm_output_set_callback(vt, &Emulator::OnOutput, this);
    screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_set_callbacks(screen, &Callbacks, this);
    vterm_screen_reset(screen, 1);
  }
  ~Emulator() { vterm_free(vt); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // libvterm decodes each write on its own, so a character cut between two reads of the
  // terminal would show as replacement characters: the cut end waits for the rest.
  void Write(std::string_view bytes) {
    std::string joined = std::exchange(utf8_tail_, {});
    joined += bytes;
    const std::size_t whole = WholeCharacters(joined);
    utf8_tail_ = joined.substr(whole);
    vterm_input_write(vt, joined.data(), whole);
  }

  // The terminal's answers (to a Device Attributes query, say) go back to the program.
  static void OnOutput(const char* bytes, std::size_t length, void* user) {
    static_cast<Emulator*>(user)->reply_(std::string_view(bytes, length));
  }
  static int OnProperty(VTermProp property, VTermValue* value, void* user) {
    auto* self = static_cast<Emulator*>(user);
    if (property == VTERM_PROP_ALTSCREEN) self->alternate_screen = value->boolean != 0;
    if (property == VTERM_PROP_CURSORVISIBLE) self->cursor_visible = value->boolean != 0;
    return 1;
  }
  static int OnBell(void* user) {
    ++static_cast<Emulator*>(user)->bells;
    return 1;
  }
  static constexpr VTermScreenCallbacks Callbacks = {nullptr,           nullptr, nullptr, &Emulator::OnProperty,
                                                     &Emulator::OnBell, nullptr, nullptr, nullptr};

  std::function<void(std::string_view)> reply_;
  std::string utf8_tail_;
  VTerm* vt;
  VTermScreen* screen = nullptr;
  bool alternate_screen = false;
  bool cursor_visible = true;
  int bells = 0;
};

// ---------------------------------------------------------------------------------------------
// The session

namespace {

test_support::GraphicsAnswers GraphicsAnswersOf(const LaunchOptions& options) {
  test_support::GraphicsAnswers answers;
  answers.sixel = options.sixel_terminal;
  answers.kitty = options.kitty_terminal;
  answers.text_area_width = options.text_area_width;
  answers.text_area_height = options.text_area_height;
  answers.largest_sixel_width = options.largest_sixel_width;
  answers.largest_sixel_height = options.largest_sixel_height;
  return answers;
}

}  // namespace

Session::Session(const std::string& program, const LaunchOptions& options)
    : emulator_(
          std::make_unique<Emulator>(options.columns, options.rows, [this](std::string_view reply) { Type(reply); })),
      process_(program, options),
      graphics_(GraphicsAnswersOf(options), options.columns, options.rows),
      answer_delay_(options.answer_delay_ms),
      answer_byte_gap_(options.answer_byte_gap_ms) {}

Session::~Session() = default;

// libvterm draws no images and answers the device attributes request as a VT100: in front of it
// sits the terminal this session plays, which answers the requests itself and takes the images.
void Session::Feed(std::string_view bytes) {
  output_ += bytes;
  std::string replies;
  const std::string drawn = graphics_.Take(bytes, replies);
  emulator_->Write(drawn);
  if (!replies.empty()) Answer(replies);
}

void Session::Answer(std::string_view replies) {
  if (answer_delay_.count() == 0 && answer_byte_gap_.count() == 0) {
    Type(replies);
    return;
  }
  // After the answers still due, a byte gap apart.
  auto due = std::chrono::steady_clock::now() + answer_delay_;
  if (!answer_due_.empty()) due = std::max(due, answer_due_.back().first + answer_byte_gap_);
  for (const char byte : replies) {
    answer_due_.emplace_back(due, byte);
    due += answer_byte_gap_;
  }
}

void Session::Type(std::string_view bytes) {
  using Clock = std::chrono::steady_clock;
  const auto feed = [this](std::string_view output) { Feed(output); };
  auto deadline = Clock::now() + std::chrono::milliseconds(HangGuardMs);
  while (!bytes.empty()) {
    const std::size_t n = process_.TypeSome(bytes);
    bytes.remove_prefix(n);
    if (n > 0) {
      deadline = Clock::now() + std::chrono::milliseconds(HangGuardMs);
      continue;
    }
    // The terminal takes no more until the program reads: read its screen meanwhile.
    if (process_.CheckExit(feed)) return;
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program has read no key for " << HangGuardMs / 1000 << " s\n" << Dump();
      return;
    }
    process_.Pump(10, feed);
  }
}

bool Session::Settle(int quiet_ms, int guard_ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(guard_ms);
  const auto feed = [this](std::string_view output) { Feed(output); };
  while (Clock::now() < deadline) {
    if (process_.CheckExit(feed)) return false;
    if (!Pump(quiet_ms) && process_.UnreadInput() == 0 && answer_due_.empty()) return true;
  }
  return false;
}

bool Session::Pump(int timeout_ms) {
  using namespace std::chrono;
  TypeDueAnswer();
  if (!answer_due_.empty()) {
    const auto until_due = duration_cast<milliseconds>(answer_due_.front().first - steady_clock::now());
    timeout_ms = static_cast<int>(std::clamp<long long>(until_due.count(), 0, timeout_ms));
  }
  const auto feed = [this](std::string_view output) { Feed(output); };
  if (process_.CheckExit(feed)) return false;
  const bool came = process_.Pump(timeout_ms, feed);
  TypeDueAnswer();
  return came;
}

void Session::TypeDueAnswer() {
  std::string due;
  while (!answer_due_.empty() && answer_due_.front().first <= std::chrono::steady_clock::now()) {
    due += answer_due_.front().second;
    answer_due_.pop_front();
  }
  if (!due.empty()) Type(due);
}

long Session::ResidentKiB() const { return process_.ResidentKiB(); }

void Session::Press(Key key) { Type(SequencesOf(key).front()); }

::testing::AssertionResult Session::WaitUntil(const std::function<bool()>& condition, std::string_view what,
                                              int guard_ms) {
  using Clock = std::chrono::steady_clock;
  const auto feed = [this](std::string_view bytes) { Feed(bytes); };
  const auto deadline = Clock::now() + std::chrono::milliseconds(guard_ms);
  for (;;) {
    if (condition()) return ::testing::AssertionSuccess();
    if (const auto status = process_.CheckExit(feed)) {
      if (condition()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "the program ended (" << *status << ") without showing " << what << "\n"
                                           << Dump() << "standard error: " << StandardError();
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return ::testing::AssertionFailure() << "still no " << what << " after " << guard_ms / 1000 << " s\n" << Dump();
    }
    // Short slices, so that a program that ends is noticed soon.
    Pump(static_cast<int>(std::min<long long>(left.count(), 50)));
  }
}

::testing::AssertionResult Session::WaitForText(int column, int row, std::string_view text) {
  std::ostringstream what;
  what << "\"" << text << "\" at column " << column << ", row " << row;
  return WaitUntil([&] { return row <= Rows() && Text(row, column).starts_with(text); }, what.str());
}

::testing::AssertionResult Session::WaitForScreen(const ExpectedScreen& expected, std::string_view what) {
  if (WaitUntil([&] { return expected.DifferencesFrom(*this).empty(); }, what)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " is not shown:\n" << expected.DifferencesFrom(*this) << Dump();
}

std::optional<ExitStatus> Session::WaitForExit(int guard_ms) {
  std::optional<ExitStatus> status;
  const auto ended = [&] {
    status = process_.CheckExit([this](std::string_view bytes) { Feed(bytes); });
    return status.has_value();
  };
  if (!WaitUntil(ended, "the end of the program", guard_ms)) return std::nullopt;
  return status;
}

ScreenCell Session::At(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(emulator_->screen, VTermPos{row - 1, column - 1}, &cell);
  ScreenCell seen;
  seen.glyph = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  if (cell.chars[0] == 0 || cell.chars[1] == 0) {
    if (const auto code = pc::UnicodeToCp437(seen.glyph)) seen.code = *code;
  }
  seen.attribute = PcAttribute(cell);
  return seen;
}

std::string Session::Text(int row, int column, int count) const {
  const int last = count == 0 ? Columns() : std::min(Columns(), column + count - 1);
  std::string text;
  for (int c = column; c <= last; ++c) pc::AppendUtf8(text, At(c, row).glyph);
  return text;
}

std::string Session::Dump() const {
  std::ostringstream out;
  out << "screen " << Columns() << " x " << Rows() << (OnAlternateScreen() ? ", alternate screen" : ", normal screen")
      << ", cursor at " << CursorColumn() << "," << CursorRow() << ":\n";
  for (int row = 1; row <= Rows(); ++row) {
    std::string text = Text(row);
    while (text.ends_with(' ')) text.pop_back();
    out << (row < 10 ? " " : "") << row << "|" << text << "\n";
  }
  return out.str();
}

int Session::Columns() const {
  int rows = 0, columns = 0;
  vterm_get_size(emulator_->vt, &rows, &columns);
  return columns;
}

int Session::Rows() const {
  int rows = 0, columns = 0;
  vterm_get_size(emulator_->vt, &rows, &columns);
  return rows;
}

bool Session::OnAlternateScreen() const { return emulator_->alternate_screen; }

bool Session::PenIsDefault() const {
  VTermState* state = vterm_obtain_state(emulator_->vt);
  for (const VTermAttr attribute : {VTERM_ATTR_BOLD, VTERM_ATTR_UNDERLINE, VTERM_ATTR_ITALIC, VTERM_ATTR_BLINK,
                                    VTERM_ATTR_REVERSE, VTERM_ATTR_STRIKE}) {
    VTermValue value{};
    vterm_state_get_penattr(state, attribute, &value);
    if (value.number != 0) return false;
  }
  VTermValue foreground{}, background{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
  return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) && VTERM_COLOR_IS_DEFAULT_BG(&background.color);
}
bool Session::CursorVisible() const { return emulator_->cursor_visible; }
int Session::Bells() const { return emulator_->bells; }

int Session::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(emulator_->vt), &position);
  return position.col + 1;
}

int Session::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(emulator_->vt), &position);
  return position.row + 1;
}

void Session::Signal(int signal_number) { process_.SendSignal(signal_number); }

void Session::HangUp() { process_.CloseMaster(); }

void Session::Resize(int columns, int rows) {
  // The emulator first, as a terminal window does: what the program draws next fits the new size.
  vterm_set_size(emulator_->vt, rows, columns);
  graphics_.Resize(columns, rows);
  process_.Resize(columns, rows);
}

::testing::AssertionResult Session::ModesRestored() const {
  const termios& before = process_.ModesAtStart();
  const termios after = process_.ModesNow();
  std::ostringstream differences;
  const auto compare = [&](const char* name, unsigned long was, unsigned long is) {
    if (was != is) differences << " " << name << " 0x" << std::hex << was << " -> 0x" << is;
  };
  compare("c_iflag", before.c_iflag, after.c_iflag);
  compare("c_oflag", before.c_oflag, after.c_oflag);
  compare("c_cflag", before.c_cflag, after.c_cflag);
  compare("c_lflag", before.c_lflag, after.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    const std::string name = "c_cc[" + std::to_string(i) + "]";
    compare(name.c_str(), before.c_cc[i], after.c_cc[i]);
  }
  compare("input speed", cfgetispeed(&before), cfgetispeed(&after));
  compare("output speed", cfgetospeed(&before), cfgetospeed(&after));
  if (differences.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "terminal modes changed:" << differences.str();
}

}  // namespace e2e

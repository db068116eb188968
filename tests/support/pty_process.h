// A built program run under a pseudo-terminal, the way a person's terminal runs it: the test holds
// the master side (what the terminal reads, and where it types) and keeps a slave descriptor of
// its own, so the line discipline's modes can still be read once the program has ended.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Where one of the program's standard streams goes.
enum class Stream {
  Terminal,  // the pseudo-terminal
  Pipe,      // a pipe: what the program writes is captured; standard input gets an empty one
};

struct LaunchOptions {
  // The program's arguments, after its name.
  std::vector<std::string> arguments;
  int columns = 80;
  int rows = 25;
  Stream input = Stream::Terminal;
  Stream output = Stream::Terminal;
  Stream error = Stream::Terminal;
  // False: the program gets the terminal without making it its controlling terminal, so the
  // kernel sends it neither SIGHUP on a hang-up nor SIGWINCH on a resize (the harness sends that).
  bool controlling_terminal = true;
  // True: the program runs as a shell runs a job: in a process group of its own that holds the
  // terminal, under a parent in the terminal's session (a stand-in for the shell, which waits
  // for it and ends as it ended). Only so does a stop signal stop it: the kernel refuses to stop
  // a process group that no process of its session could continue.
  bool as_job = false;
  // True: standard output is a terminal of its own, which the harness reads and can close while
  // the program still reads keys from the first: output that fails with input still working.
  bool separate_output_terminal = false;
  // Changes to the environment: "NAME=value" sets, a bare "NAME" removes.
  std::vector<std::string> environment;
  // The program's working directory; empty: the test's own.
  std::string working_directory;
  // The text area in pixels as the pseudo-terminal's kernel tells it at the start; 0: not told.
  int pixel_width = 0;
  int pixel_height = 0;
  // RLIMIT_FSIZE for the program, in bytes; negative: no limit of our own.
  long long file_size_limit = -1;
  // RLIMIT_AS for the program (its address space), in bytes; negative: no limit of our own.
  long long address_space_limit = -1;
  // The terminal the session emulates answers the device attributes request as a level 2 VT
  // terminal that draws sixel graphics, and takes the images out of the stream (read by the
  // harness's Session, not here).
  bool sixel_terminal = false;
  // The same for kitty graphics: it answers the graphics query with OK and takes the images (as
  // a terminal of VT level 2 without sixel, unless sixel_terminal says it draws that too).
  bool kitty_terminal = false;
  // The text area in pixels that the terminal tells when asked (ESC [ 14 t, and its cell, ESC [
  // 16 t, the area shared among the cells); 0: it does not tell.
  int text_area_width = 0;
  int text_area_height = 0;
  // The largest sixel image that terminal takes, told when asked (XTSMGRAPHICS) as xterm tells
  // it; 0: it does not answer.
  int largest_sixel_width = 0;
  int largest_sixel_height = 0;
  // How that terminal's answer comes: this long after the request, and this long between one byte
  // of it and the next (a slow link); with neither, at once and whole.
  int answer_delay_ms = 0;
  int answer_byte_gap_ms = 0;
};

// CPU time used, in milliseconds.
struct CpuTime {
  long long user_ms = 0;
  long long system_ms = 0;
  long long Total() const { return user_ms + system_ms; }
};

// How the program ended: its exit code, or the signal that killed it.
struct ExitStatus {
  bool signalled = false;
  int value = 0;
  static ExitStatus Code(int code) { return {false, code}; }
  static ExitStatus Signal(int signal_number) { return {true, signal_number}; }
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

class PtyProcess {
 public:
  // Starts `program` with TERM=xterm-256color and a UTF-8 locale. Throws std::runtime_error when
  // the pseudo-terminal cannot be made or the program cannot be started.
  PtyProcess(const std::string& program, const LaunchOptions& options);
  ~PtyProcess();  // kills the program if it still runs
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // Waits up to `timeout_ms` for the program's output and hands what the terminal got to
  // `on_terminal`; captured pipes fill StandardOutput/StandardError. Returns whether anything came.
  bool Pump(int timeout_ms, const std::function<void(std::string_view)>& on_terminal);
  // Bytes for the program, as typed at the terminal, as many as the terminal takes now; all of
  // them count as taken once the master is closed.
  std::size_t TypeSome(std::string_view bytes);
  // Bytes typed that the program has not read yet.
  int UnreadInput() const;

  // The exit status once the program has ended. When it has, the modes are read from the slave,
  // what the program wrote before it ended is handed to `on_terminal` and the terminal closes.
  std::optional<ExitStatus> CheckExit(const std::function<void(std::string_view)>& on_terminal);

  void SendSignal(int signal_number);
  void CloseMaster();  // the terminal hangs up
  // The separate output terminal (LaunchOptions::separate_output_terminal) goes away.
  void CloseOutputTerminal();

  // The program's resident set (VmRSS of /proc/PID/status) in KiB; -1 once it has ended.
  long ResidentKiB() const;
  // The program's address space (VmSize) in KiB; -1 once it has ended.
  long AddressSpaceKiB() const;
  // Limits the running program's address space (RLIMIT_AS) to `bytes`: what it maps from then on
  // must fit within. False when the limit could not be set.
  bool LimitAddressSpace(long long bytes);
  // The files the program has mapped (its libraries among them), one a line; empty once it has ended.
  std::string MappedFiles() const;
  // Whether the program is stopped now (by SIGTSTP, say).
  bool Stopped() const;
  // The CPU time the program used in all, known once it has ended.
  std::optional<CpuTime> CpuTimeUsed() const { return cpu_time_; }
  void Resize(int columns, int rows);

  const termios& ModesAtStart() const { return modes_at_start_; }
  // The slave's modes when the program ended (or now, while it runs).
  termios ModesNow() const;

  const std::string& StandardOutput() const { return output_text_; }
  const std::string& StandardError() const { return error_text_; }

 private:
  void DrainAfterExit(const std::function<void(std::string_view)>& on_terminal);
  // Where the program's screen is read: the output terminal's master, or the one master.
  int* ScreenMaster();
  termios ModesNowFromSlave() const;

  pid_t pid_ = -1;          // the process waited for: the program, or the job's parent
  pid_t program_pid_ = -1;  // the program itself, which signals go to
  int master_ = -1;
  int output_master_ = -1;  // the separate output terminal's master, when there is one
  int slave_ = -1;
  int output_pipe_ = -1;
  int error_pipe_ = -1;
  bool controlling_terminal_ = true;
  bool separate_output_ = false;
  termios modes_at_start_{};
  termios modes_at_exit_{};
  std::optional<ExitStatus> exit_status_;
  std::optional<CpuTime> cpu_time_;
  std::string output_text_;
  std::string error_text_;
};

}  // namespace test_support

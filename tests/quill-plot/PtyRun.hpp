// Runs the quill-plot executable with its standard output and error on a
// pseudo-terminal of a given size and its standard input on a pipe, as a
// user at a terminal would: the test writes input in bursts, types keys
// (Ctrl-C is "\x03"), and reads what the terminal shows. Optionally the
// terminal answers the device-attributes and cell-size queries as a sixel
// terminal does.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

class PtyRun {
 public:
  PtyRun(const std::string& exe, const std::vector<std::string>& args, unsigned short columns = 80,
         bool sixel_terminal = false)
      : sixel_terminal_(sixel_terminal) {
    int in[2];
    if (pipe(in) != 0) throw std::runtime_error("cannot make a pipe");
    winsize size{24, columns, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("cannot make a pseudo-terminal");
    if (pid_ == 0) {
      dup2(in[0], 0);
      close(in[0]);
      close(in[1]);
      std::vector<char*> argv{const_cast<char*>(exe.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("COLUMNS");
      unsetenv("NO_COLOR");
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    close(in[0]);
    input_ = in[1];
    tcgetattr(master_, &before_);
  }

  ~PtyRun() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
  }
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  void write_input(const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(input_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) throw std::runtime_error("cannot write the input");
      done += static_cast<std::size_t>(n);
    }
  }
  void close_input() {
    close(input_);
    input_ = -1;
  }
  // Keys typed at the terminal.
  void type(const std::string& keys) { (void)::write(master_, keys.data(), keys.size()); }

  // Reads what the terminal shows until `done(output)` holds or `timeout`
  // passes; returns whether it held.
  bool wait_for(const std::function<bool(const std::string&)>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done(output)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[65536];
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) return done(output);  // the program has gone
      output.append(buf, static_cast<std::size_t>(n));
      answer();
    }
    return true;
  }

  // The raw wait status, once the program has ended (read to its end first).
  int wait_exit() {
    wait_for([](const std::string&) { return false; }, std::chrono::seconds(20));
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return status;
  }

  // Waits until the program has stopped (Ctrl-Z); then continues it.
  bool stopped() {
    for (int i = 0; i < 2000; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WUNTRACED | WNOHANG) == pid_) return WIFSTOPPED(status);
      wait_for([](const std::string&) { return false; }, std::chrono::milliseconds(10));
    }
    return false;
  }
  void resume() { kill(pid_, SIGCONT); }

  // The terminal's mode now and when the program started.
  termios mode() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }
  const termios& mode_before() const { return before_; }

  std::string output;

 private:
  // The queries a sixel terminal answers: device attributes, cell size.
  void answer() {
    if (!sixel_terminal_) return;
    while (true) {
      const std::size_t cell = output.find("\x1b[16t", asked_), attributes = output.find("\x1b[c", asked_);
      if (cell == std::string::npos && attributes == std::string::npos) return;
      const bool is_cell = cell < attributes;
      const std::string reply = is_cell ? "\x1b[6;20;10t" : "\x1b[?62;4;22c";
      (void)::write(master_, reply.data(), reply.size());
      asked_ = is_cell ? cell + 5 : attributes + 3;
    }
  }

  bool sixel_terminal_;
  std::size_t asked_ = 0;
  int master_ = -1, input_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  termios before_{};
};

}  // namespace testing_support

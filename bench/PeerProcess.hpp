// A peer's process (a Python script) spoken to a line at a time: it is
// started with its two file arguments, says "ready" once set up, and answers
// each command with a line of its own measurements; and the flags that say
// where the peer is.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

class PeerProcess {
 public:
  PeerProcess(const std::string& python, const std::string& script, const std::string& in, const std::string& out) {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(to_child[0], STDIN_FILENO);
      dup2(from_child[1], STDOUT_FILENO);
      close(to_child[1]);
      close(from_child[0]);
      execlp(python.c_str(), python.c_str(), script.c_str(), in.c_str(), out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    to_ = fdopen(to_child[1], "w");
    from_ = fdopen(from_child[0], "r");
    ready_ = read_line() == "ready";
  }
  ~PeerProcess() {
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool ready() const { return ready_; }

  // The answer to one command; empty when the process no longer answers.
  std::string ask(const char* command) {
    if (!ready_ || std::fputs(command, to_) < 0 || std::fputc('\n', to_) == EOF || std::fflush(to_) != 0) return {};
    return read_line();
  }

 private:
  std::string read_line() {
    std::string line;
    for (int c; from_ && (c = std::fgetc(from_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return line;
  }

  pid_t pid_ = -1;
  std::FILE* to_ = nullptr;
  std::FILE* from_ = nullptr;
  bool ready_ = false;
};

// The value of a flag NAME=VALUE, taken out of argv so that Google
// Benchmark does not see it; empty when it is not there.
inline std::string take_flag(int& argc, char** argv, std::string_view name) {
  std::string value;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=')
      value = std::string(arg.substr(name.size() + 1));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return value;
}

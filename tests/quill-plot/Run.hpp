// Runs the quill-plot executable with arguments and an input, and gives back
// its exit status, standard output and standard error.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

struct Result {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out, err;
  long peak_kb = 0;  // the program's peak resident memory
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `input` goes to the program's standard input through a pipe.
inline Result run(const std::string& exe, const std::vector<std::string>& args, const std::string& input = "") {
  // A program may exit without reading all its input. With SIGPIPE ignored, the write then fails
  // with an error instead of killing the whole test process.
  std::signal(SIGPIPE, SIG_IGN);
  const char* dir = std::getenv("TMPDIR");
  std::string out_path = std::string(dir && *dir ? dir : "/tmp") + "/quill-out-XXXXXX";
  // Copied before mkstemp replaces the X's in place, so both names start from the same template.
  std::string err_path = out_path;
  const int out_fd = mkstemp(out_path.data()), err_fd = mkstemp(err_path.data());
  int in[2];
  if (out_fd < 0 || err_fd < 0 || pipe(in) != 0) throw std::runtime_error("cannot set up the run");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  // If the program kept this write end of its own input pipe, it would never see the end of its
  // input.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out_fd);
  ::close(err_fd);
  if (spawned != 0) throw std::runtime_error("cannot start " + exe);
  // The input is fed while the main thread waits for the program. Its output goes to files, so it
  // cannot stall on a full output pipe.
  std::thread writer([&] {
    for (std::size_t done = 0; done < input.size();) {
      const ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
      // A failed write means that the program stopped reading, so the rest of the input is dropped
      // and the run still counts.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
  });
  int wstatus = 0;
  struct rusage usage {};
  // wait4 reports the resource use of this one child, so earlier runs do not raise the peak.
  wait4(pid, &wstatus, 0, &usage);
  // This cannot hang on a full pipe: the parent closed its read end above and the program is gone,
  // so a pending write fails.
  writer.join();
  Result r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.peak_kb = usage.ru_maxrss;
  r.out = slurp(out_path);
  r.err = slurp(err_path);
  ::unlink(out_path.c_str());
  ::unlink(err_path.c_str());
  return r;
}

}  // namespace testing_support

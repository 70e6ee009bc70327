#pragma once
// Runs the built kerbfist program as a designer would from the shell, for
// tests of its commands: the exit code and what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace kf::test {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stdout, and stderr too when asked for
};

// The program sits at the top of the build folder, beside tests/.
inline std::filesystem::path KerbfistProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "kerbfist";
}

inline ProgramRun RunKerbfist(const std::string& arguments, bool withStderr = false) {
  ProgramRun run;
  const std::string command =
      KerbfistProgram().string() + " " + arguments + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace kf::test

#pragma once
// Runs the built kerbfist program as a designer would from the shell, for
// tests of its commands: the exit code and what it printed.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kf::test {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stdout, and stderr too when asked for
  std::string errors;  // stderr, when kept apart
};

// The program sits at the top of the build folder, beside tests/.
inline std::filesystem::path KerbfistProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "kerbfist";
}

inline ProgramRun RunCommand(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline ProgramRun RunKerbfist(const std::string& arguments, bool withStderr = false) {
  return RunCommand(KerbfistProgram().string() + " " + arguments +
                    (withStderr ? " 2>&1" : " 2>/dev/null"));
}

// stdout in `output` and stderr in `errors`, each on its own.
inline ProgramRun RunKerbfistApart(const std::string& arguments) {
  std::string errorFile =
      (std::filesystem::temp_directory_path() / "kerbfist-stderr-XXXXXX").string();
  const int descriptor = mkstemp(errorFile.data());
  if (descriptor < 0) return {};
  close(descriptor);
  ProgramRun run = RunCommand(KerbfistProgram().string() + " " + arguments + " 2>" + errorFile);
  std::ifstream errors(errorFile);
  run.errors.assign(std::istreambuf_iterator<char>(errors), {});
  std::filesystem::remove(errorFile);
  return run;
}

}  // namespace kf::test

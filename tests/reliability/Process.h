#pragma once
// Runs a command through the shell and keeps what it printed, for tests that
// check programs the way scripts and players meet them.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace Reliability {

struct ProcessResult {
  int code = -1;    ///< exit code; -1 when the process did not exit normally (a crash)
  std::string out;  ///< stdout and stderr together
};

/// `s` quoted for the shell, whatever it holds.
inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// Runs `command` (shell syntax) to its end.
inline ProcessResult Shell(const std::string& command) {
  ProcessResult r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace Reliability

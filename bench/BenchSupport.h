// What benchmarks share: the smoke-run switch, a temporary directory of
// their own, and the peak resident size of the process.

#ifndef LW_BENCH_BENCHSUPPORT_H
#define LW_BENCH_BENCHSUPPORT_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace bench {

/// LW_BENCH_SMOKE asks for small sizes.
inline bool smoke() { return std::getenv("LW_BENCH_SMOKE") != nullptr; }

/// A directory made once per process, "/tmp/<prefix>-XXXXXX".
inline std::string workDirectory(const char *prefix) {
  static std::string dir = [prefix] {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    return std::string(::mkdtemp(&pattern[0]));
  }();
  return dir;
}

/// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
inline std::int64_t statusBytes(const char *field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0)
      return std::atoll(line.c_str() + std::strlen(field) + 1) * 1024;
  return 0;
}

/// Starts a new peak of the resident size from what is resident now, and
/// gives that.
inline std::int64_t resetPeak() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  return statusBytes("VmRSS");
}

} // namespace bench

#endif // LW_BENCH_BENCHSUPPORT_H

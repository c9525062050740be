//===- bench/BenchSupport.h - Peak memory and median summaries --*- C++ -*-===//
//
// Helpers of the benchmarks: a directory for the files a benchmark writes and
// their sizes, the resident size and its peak as the kernel counts them, the
// run of the selected benchmarks, and a console reporter that keeps, per
// benchmark and argument, the median CPU time of its repetitions (or the one
// run's time when it is not repeated) and its counters, for the summary a
// benchmark prints at its end.
//
//===----------------------------------------------------------------------===//

#ifndef LW_BENCH_BENCHSUPPORT_H
#define LW_BENCH_BENCHSUPPORT_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ftw.h>
#include <malloc.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace lwbench {

/// True under LW_BENCH_SMOKE, which runs the benchmarks at small sizes.
inline bool smoke() { return std::getenv("LW_BENCH_SMOKE") != nullptr; }

/// Runs a benchmark at two sizes, each 5 times 5 iterations (once 2 in the
/// smoke run), for a MedianReporter.
inline void atTwoSizes(benchmark::internal::Benchmark *b, int small,
                       int large) {
  b->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond);
  b->Iterations(smoke() ? 2 : 5)->Repetitions(smoke() ? 1 : 5);
}

/// A directory of the files a benchmark writes, made on first use from a
/// mkdtemp pattern ("/tmp/lw-bench-model-XXXXXX") and removed with all it
/// holds by remove().
class WorkDirectory {
public:
  explicit WorkDirectory(const char *pattern) : pattern_(pattern) {}

  const std::string &path() {
    if (path_.empty()) {
      std::string name = pattern_;
      if (const char *made = ::mkdtemp(&name[0]))
        path_ = made;
    }
    return path_;
  }

  /// The path of the file called name in the directory.
  std::string file(const std::string &name) { return path() + "/" + name; }

  /// Removes the directory and everything in it, if it was made.
  void remove() {
    if (path_.empty())
      return;
    ::nftw(
        path_.c_str(),
        [](const char *name, const struct stat *, int, struct FTW *) {
          return std::remove(name);
        },
        16, FTW_DEPTH | FTW_PHYS);
    path_.clear();
  }

private:
  std::string pattern_;
  std::string path_;
};

/// The size of the file at path in bytes; 0 when there is none.
inline std::int64_t fileBytes(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? std::int64_t(st.st_size) : 0;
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

/// The resident size now, after the heap has given back what it can.
inline std::int64_t residentBytes() {
  ::malloc_trim(0);
  return statusBytes("VmRSS");
}

/// Starts a new peak of the resident size from what is resident now, and
/// returns that.
inline std::int64_t resetPeak() {
  std::int64_t now = residentBytes();
  std::ofstream("/proc/self/clear_refs") << "5";
  return now;
}

/// Keeps "function/argument" -> median CPU seconds and counters.
class MedianReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      const bool median =
          run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single =
          run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (run.error_occurred || !(median || single))
        continue;
      const std::string name =
          run.run_name.function_name + "/" + run.run_name.args;
      seconds[name] = run.GetAdjustedCPUTime();
      for (const auto &c : run.counters)
        counters[name][c.first] = c.second;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  /// The time of \p a over that of \p b; 0 when either did not run.
  double ratio(const std::string &a, const std::string &b) const {
    auto x = seconds.find(a), y = seconds.find(b);
    return x == seconds.end() || y == seconds.end() ? 0.0
                                                    : x->second / y->second;
  }

  double counter(const std::string &name, const char *key) const {
    auto found = counters.find(name);
    if (found == counters.end())
      return 0.0;
    auto value = found->second.find(key);
    return value == found->second.end() ? 0.0 : double(value->second);
  }

  std::map<std::string, double> seconds;
  std::map<std::string, std::map<std::string, benchmark::Counter>> counters;
};

/// Runs the benchmarks the command line selects into \p reporter, between
/// Google Benchmark's initialisation and shutdown; false (nothing run) for
/// an argument it does not know.
inline bool runBenchmarks(int argc, char **argv,
                          benchmark::BenchmarkReporter &reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

/// The key of a run of \p function with the argument \p argument.
inline std::string runName(const char *function, int argument) {
  return std::string(function) + "/" + std::to_string(argument);
}

} // namespace lwbench

#endif // LW_BENCH_BENCHSUPPORT_H

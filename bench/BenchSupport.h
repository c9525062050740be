//===- bench/BenchSupport.h - Files, floors, peaks, summaries ---*- C++ -*-===//
//
// Helpers of the benchmarks: a directory for the files a benchmark writes and
// their sizes, the floors of text readers and writers (std::from_chars and
// std::to_chars over a file's numbers), the resident size and its peak as the
// kernel counts them, the run of the selected benchmarks, and console
// reporters that keep, per benchmark and argument, the median CPU time of its
// repetitions (or the one run's time when it is not repeated) or the real time
// of each run, with its counters, for the summary a benchmark prints at its
// end.
//
//===----------------------------------------------------------------------===//

#ifndef LW_BENCH_BENCHSUPPORT_H
#define LW_BENCH_BENCHSUPPORT_H

#include <benchmark/benchmark.h>

#include <charconv>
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

/// Runs each argument of a benchmark 5 times 5 iterations (once 2 in the
/// smoke run), timed in milliseconds, for a MedianReporter.
inline void repeatedFiveTimes(benchmark::internal::Benchmark *b) {
  b->Unit(benchmark::kMillisecond);
  b->Iterations(smoke() ? 2 : 5)->Repetitions(smoke() ? 1 : 5);
}

/// Runs a benchmark at two sizes, each repeated five times.
inline void atTwoSizes(benchmark::internal::Benchmark *b, int small,
                       int large) {
  b->Arg(small)->Arg(large);
  repeatedFiveTimes(b);
}

//===--- Files ------------------------------------------------------------===//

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

//===--- Floors of text files ---------------------------------------------===//

/// The floor of a text reader: the file at path, of bytes bytes, read with
/// fread and every number in it parsed with std::from_chars, the words
/// between them passed over; the sum of the numbers.
inline double sumOfNumbers(const char *path, std::int64_t bytes) {
  std::FILE *in = std::fopen(path, "r");
  std::vector<char> text(static_cast<std::size_t>(bytes));
  const std::size_t got = std::fread(text.data(), 1, text.size(), in);
  std::fclose(in);
  const char *p = text.data(), *end = p + got;
  double sum = 0.0;
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\n'))
      ++p;
    double value;
    const std::from_chars_result r = std::from_chars(p, end, value);
    if (r.ec == std::errc()) {
      sum += value;
      p = r.ptr;
    } else { // a word: pass over it
      while (p < end && *p != ' ' && *p != '\n')
        ++p;
    }
  }
  return sum;
}

/// Where the floor of a text writer formats its items, each of at most 64
/// bytes, with std::to_chars: from `at` on in a buffer, which is written to
/// the file with fwrite when makeRoom() finds less than 64 bytes left and
/// when the writer goes.
class FloorWriter {
public:
  FloorWriter(const std::string &path, std::vector<char> &buffer)
      : at(buffer.data()), end(at + buffer.size()), begin_(at),
        out_(std::fopen(path.c_str(), "w")) {}
  FloorWriter(const FloorWriter &) = delete;
  FloorWriter &operator=(const FloorWriter &) = delete;
  ~FloorWriter() {
    flush();
    std::fclose(out_);
  }

  /// Makes room at `at` for the next item.
  void makeRoom() {
    if (end - at < 64)
      flush();
  }

  char *at;
  char *const end;

private:
  void flush() {
    std::fwrite(begin_, 1, std::size_t(at - begin_), out_);
    at = begin_;
  }

  char *const begin_;
  std::FILE *const out_;
};

/// The numbers of a text file in order, for its floors: the decimals (words
/// with a '.') and the whole numbers (words that start with '-' or a
/// digit), and which of the two comes next.
struct FileNumbers {
  std::vector<double> decimals;
  std::vector<int> integers;
  std::vector<char> isDecimal;
};

/// The numbers of the file at path, other words passed over.
inline FileNumbers fileNumbers(const std::string &path) {
  FileNumbers numbers;
  std::ifstream in(path);
  std::string token;
  while (in >> token) {
    const bool decimal = token.find('.') != std::string::npos;
    if (decimal)
      numbers.decimals.push_back(std::strtod(token.c_str(), nullptr));
    else if (token[0] == '-' || (token[0] >= '0' && token[0] <= '9'))
      numbers.integers.push_back(std::atoi(token.c_str()));
    else
      continue;
    numbers.isDecimal.push_back(decimal);
  }
  return numbers;
}

/// The floor of a writer of such a file: its numbers formatted into buffer
/// (the decimals in fixed notation with 6 digits), each followed by a
/// blank, and written to path.
inline void writeNumbers(const std::string &path, const FileNumbers &numbers,
                         std::vector<char> &buffer) {
  FloorWriter out(path, buffer);
  std::size_t d = 0, i = 0;
  for (char decimal : numbers.isDecimal) {
    out.makeRoom();
    out.at = decimal
                 ? std::to_chars(out.at, out.end, numbers.decimals[d++],
                                 std::chars_format::fixed, 6)
                       .ptr
                 : std::to_chars(out.at, out.end, numbers.integers[i++]).ptr;
    *out.at++ = ' ';
  }
}

//===--- Peak memory ------------------------------------------------------===//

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

//===--- Runs and summaries -----------------------------------------------===//

/// The key of a run of \p function with the argument \p argument.
inline std::string runName(const char *function, int argument) {
  return std::string(function) + "/" + std::to_string(argument);
}

/// The key of a run of \p function with the argument \p argument in a
/// RealTimeReporter, for a benchmark that uses the real time.
inline std::string realTimeName(const char *function, int argument) {
  return runName(function, argument) + "/real_time";
}

/// A console report that also keeps a time in seconds and the counters of
/// every run it reports, by name, for the summary a benchmark prints at its
/// end; which runs and which time, the two kinds below say.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
  /// The time of \p name; 0 when it did not run.
  double time(const std::string &name) const {
    auto found = seconds.find(name);
    return found == seconds.end() ? 0.0 : found->second;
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

protected:
  void keep(const std::string &name, double time, const Run &run) {
    seconds[name] = time;
    for (const auto &c : run.counters)
      counters[name][c.first] = c.second;
  }
};

/// Keeps "function/argument" -> median CPU seconds and counters.
class MedianReporter : public SummaryReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      const bool median =
          run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single =
          run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (run.error_occurred || !(median || single))
        continue;
      keep(run.run_name.function_name + "/" + run.run_name.args,
           run.GetAdjustedCPUTime(), run);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

/// Keeps the real time and the counters of each run (the last repetition of
/// a repeated one) under the run's whole name, as "BM_Load/1000/real_time"
/// for a benchmark that uses the real time.
class RealTimeReporter : public SummaryReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        keep(run.benchmark_name(), run.GetAdjustedRealTime(), run);
    ConsoleReporter::ReportRuns(runs);
  }

  using SummaryReporter::time;
  /// The time of \p function with \p argument; 0 when it did not run.
  double time(const char *function, int argument) const {
    return time(realTimeName(function, argument));
  }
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

} // namespace lwbench

#endif // LW_BENCH_BENCHSUPPORT_H

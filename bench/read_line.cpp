// Reading a text of short lines (20 to 80 characters) with ZtStr::readLine,
// from a file stream and from an in-memory ZtISStream, beside std::getline
// on the same input. readLine should keep at least half of getline's
// bytes_per_second.

#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStr.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

/// About 100 MB of lines, 1 MB for a smoke run.
size_t textSize() {
  return std::getenv("LW_BENCH_SMOKE") ? size_t(1) << 20 : size_t(100) << 20;
}

/// Lines of 20 to 80 printable characters, each ended by a line feed; the
/// same text on every run.
const std::string &lineText() {
  static const std::string text = [] {
    std::string t;
    const size_t size = textSize();
    t.reserve(size + 100);
    unsigned seed = 12345;
    while (t.size() < size) {
      seed = seed * 1103515245u + 12345u;
      const size_t n = 20 + (seed >> 16) % 61;
      for (size_t i = 0; i < n; ++i)
        t.push_back(char('!' + (seed >> (i % 16)) % 90));
      t.push_back('\n');
    }
    return t;
  }();
  return text;
}

std::string &filePath() {
  static std::string path;
  return path;
}

/// The text written once to a temporary file, removed at the end.
const std::string &lineFile() {
  std::string &path = filePath();
  if (path.empty()) {
    const char *dir = std::getenv("TMPDIR");
    path = std::string(dir ? dir : "/tmp") + "/lw_bench_read_line_XXXXXX";
    const int fd = mkstemp(&path[0]);
    const std::string &text = lineText();
    if (fd < 0 || write(fd, text.data(), text.size()) != ssize_t(text.size()))
      std::abort();
    close(fd);
  }
  return path;
}

/// Counts the lines with ZtStr::readLine or std::getline, which must find
/// them all.
template <typename Read>
void readAll(benchmark::State &state, std::istream &in, Read read) {
  size_t lines = 0;
  while (read(in))
    ++lines;
  if (lines < textSize() / 81)
    state.SkipWithError("lines lost");
  benchmark::DoNotOptimize(lines);
}

bool ztLine(std::istream &in) {
  static ZtStr line;
  return line.readLine(in);
}

bool stdLine(std::istream &in) {
  static std::string line;
  return bool(std::getline(in, line));
}

template <bool (*Read)(std::istream &)> void fromFile(benchmark::State &state) {
  const std::string &path = lineFile();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    readAll(state, in, Read);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) *
                          int64_t(lineText().size()));
}

template <bool (*Read)(std::istream &)>
void fromMemory(benchmark::State &state) {
  const std::string &text = lineText();
  for (auto _ : state) {
    ZtISStream in(text.c_str());
    readAll(state, in, Read);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void readLineFile(benchmark::State &state) { fromFile<ztLine>(state); }
void getlineFile(benchmark::State &state) { fromFile<stdLine>(state); }
void readLineMemory(benchmark::State &state) { fromMemory<ztLine>(state); }
void getlineMemory(benchmark::State &state) { fromMemory<stdLine>(state); }

} // namespace

BENCHMARK(readLineFile)->Unit(benchmark::kMillisecond);
BENCHMARK(getlineFile)->Unit(benchmark::kMillisecond);
BENCHMARK(readLineMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(getlineMemory)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!filePath().empty())
    std::remove(filePath().c_str());
  return 0;
}

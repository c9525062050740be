// Tokenizing a keyword file of many small sections and a few large blocks
// with readTaggedItem, beside a plain std::getline loop over the same file.
// The time per byte (ns_per_byte) should stay flat from 10 to 100 MB.

#include "toolkit/text/ZtStr.h"
#include "toolkit/text/ZtTaggedItem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

bool smokeRun() { return std::getenv("LW_BENCH_SMOKE") != nullptr; }

/// A body section as the description writer lays it out.
void appendSmallSection(std::string &text, int i) {
  const std::string id = std::to_string(i);
  text += "BODY {\n";
  text += "  NAME: body_" + id + "\n";
  text += "  ID: " + id + "\n";
  text += "  PARENT_NAME: body_" + std::to_string(i / 2) + "\n";
  text += "  COORDINATE_SYSTEM {\n";
  text += "    TRANSLATION: 0.5 1.25 -2.0\n";
  text += "    ROTATION: 0.0 0.785398 0.0 X Y Z\n";
  text += "  }\n";
  text += "}\n";
}

/// A vertex set of about the given size.
void appendLargeBlock(std::string &text, size_t bytes, int i) {
  const size_t end = text.size() + bytes;
  text +=
      "VERTICES {\n  NAME: set_" + std::to_string(i) + "\n  COORDINATES {\n";
  for (int k = 0; text.size() < end; ++k)
    text += "    " + std::to_string(k % 1000) + ".125 -2.500000 3.250000\n";
  text += "  }\n}\n";
}

/// A keyword file of about mb megabytes: a few simple items, half of it in
/// four large blocks, the rest in small sections.
std::string makeKeywordFile(size_t mb) {
  const size_t size = mb << 20;
  std::string text = "Kel Graphic Model File\nv2.00\n";
  text += "# written for the tokenizer benchmark\n";
  text += "COMBINE_VERTEX_NORMALS: 1\nBODIES: EXTERNAL\n\n";
  text.reserve(size + 4096);
  int section = 0;
  for (int block = 0; block < 4; ++block) {
    while (text.size() < size * (block + 1) / 8)
      appendSmallSection(text, section++);
    appendLargeBlock(text, size / 8, block);
  }
  while (text.size() < size)
    appendSmallSection(text, section++);
  text += "END:\n";
  return text;
}

std::map<size_t, std::string> &filePaths() {
  static std::map<size_t, std::string> paths;
  return paths;
}

/// The path of a temporary keyword file of the given size, made once.
const std::string &keywordFile(size_t mb) {
  std::string &path = filePaths()[mb];
  if (path.empty()) {
    const char *dir = std::getenv("TMPDIR");
    std::string name =
        std::string(dir ? dir : "/tmp") + "/lw_bench_tokenizer_XXXXXX";
    int fd = mkstemp(&name[0]);
    if (fd < 0)
      std::abort();
    const std::string text = makeKeywordFile(mb);
    if (write(fd, text.data(), text.size()) != ssize_t(text.size()))
      std::abort();
    close(fd);
    path = name;
  }
  return path;
}

void removeFiles() {
  for (const auto &entry : filePaths())
    std::remove(entry.second.c_str());
}

size_t fileSize(const std::string &path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return size_t(in.tellg());
}

using Clock = std::chrono::steady_clock;

/// Throughput, and the time per byte over all iterations.
void setCounters(benchmark::State &state, size_t bytes,
                 Clock::time_point start) {
  const double ns =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.counters["ns_per_byte"] =
      ns / (double(state.iterations()) * double(bytes));
}

void BM_ReadTaggedItem(benchmark::State &state) {
  const std::string &path = keywordFile(size_t(state.range(0)));
  size_t items = 0;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    std::ifstream in(path);
    ZtStr title, version, tag, value;
    title.readLine(in);
    version.readLine(in);
    items = 0;
    for (;;) {
      if (!readTaggedItem(in, tag, value, nullptr))
        state.SkipWithError("tokenizer failed");
      if (!in || in.eof())
        break;
      ++items;
      benchmark::DoNotOptimize(value.cStr());
    }
  }
  setCounters(state, fileSize(path), start);
  state.counters["items"] = double(items);
}

void BM_StdGetline(benchmark::State &state) {
  const std::string &path = keywordFile(size_t(state.range(0)));
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    std::ifstream in(path);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line))
      ++lines;
    benchmark::DoNotOptimize(lines);
  }
  setCounters(state, fileSize(path), start);
}

void sizes(benchmark::internal::Benchmark *b) {
  if (smokeRun()) {
    b->Arg(1);
    return;
  }
  b->Arg(10)->Arg(30)->Arg(100);
}

BENCHMARK(BM_ReadTaggedItem)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdGetline)->Apply(sizes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  removeFiles();
  return 0;
}

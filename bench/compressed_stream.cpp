//===- bench/compressed_stream.cpp - Reading through gunzip ---------------===//
//
// Reading a gzip file through ZtCompIFStream against gunzip writing the same
// file to /dev/null: the stream should run at the program's own speed. The
// file is about 100 MB of gzip data (about 1 MB under LW_BENCH_SMOKE), made
// once from numbered vertex lines.
//
//===----------------------------------------------------------------------===//

#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/streams/ZtCompOFStream.h"
#include "toolkit/system/ZtChildProcess.h"
#include "toolkit/system/ZtSearchPath.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The compressed input shared by the benchmarks. plainBytes, the size before compression, is both
// the total a complete read must reach and the base of the reported throughput.
struct GzipFile {
  std::string dir, plain, packed;
  std::int64_t plainBytes = 0;
};

/// Runs program with argv, standard output to the file out; true on success.
bool runTo(const char *program, std::vector<const char *> argv,
           const std::string &out) {
  ZtStr path;
  if (!findInPath(program, &path))
    return false;
  // The argument list ends with a null pointer, as exec-style calls expect; argv is a by-value
  // copy, so the caller's list stays as it was.
  argv.push_back(nullptr);
  int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  ZtChildProcess child;
  bool ok = child.start(path.cStr(), argv.data(), -1, fd) == 0;
  ::close(fd);
  // Success needs both a start that returned 0 and a wait() of 0; after a failed start, wait() is
  // not called.
  return ok && child.wait() == 0;
}

// Built once, on the first call, and reused after that. The benchmarks call it before their timed
// loops, so making the file is not measured.
const GzipFile &gzipFile() {
  static GzipFile file = [] {
    GzipFile f;
    char pattern[] = "/tmp/lw-bench-XXXXXX";
    f.dir = ::mkdtemp(pattern);
    f.plain = f.dir + "/model.txt";
    f.packed = f.dir + "/model.gz";
    bool smoke = std::getenv("LW_BENCH_SMOKE") != nullptr;
    // Vertex lines of random coordinates pack to about half their size.
    std::int64_t target = (smoke ? 2 : 200) * std::int64_t(1) << 20;
    std::FILE *out = std::fopen(f.plain.c_str(), "w");
    // The fixed seed gives the same coordinates on every run, which keeps runs comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
    // Stops with the first line that reaches the target, 200 * 2^20 = 209,715,200 bytes in the
    // full run, so the file may exceed it by part of a line.
    while (f.plainBytes < target) {
      int n = std::fprintf(out, "v %.6f %.6f %.6f\n", coordinate(random),
                           coordinate(random), coordinate(random));
      f.plainBytes += n;
    }
    std::fclose(out);
    if (!runTo("gzip", {"gzip", "-1", "-c", f.plain.c_str()}, f.packed))
      std::fprintf(stderr, "could not make %s\n", f.packed.c_str());
    ::unlink(f.plain.c_str());
    return f;
  }();
  return file;
}

void reportSizes(benchmark::State &state) {
  const GzipFile &f = gzipFile();
  struct stat st;
  ::stat(f.packed.c_str(), &st);
  // Throughput counts unpacked bytes for all three benchmarks, so their rates compare directly.
  state.SetBytesProcessed(state.iterations() * f.plainBytes);
  state.counters["gz_MB"] = double(st.st_size) / (1 << 20);
}

void BM_GunzipToDevNull(benchmark::State &state) {
  const GzipFile &f = gzipFile();
  for (auto _ : state)
    if (!runTo("gunzip", {"gunzip", "-c", f.packed.c_str()}, "/dev/null"))
      state.SkipWithError("gunzip failed");
  reportSizes(state);
}
// Real time, because the unpacking happens in a child process, whose work this process's own CPU
// time leaves out.
BENCHMARK(BM_GunzipToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompIFStreamRead(benchmark::State &state) {
  const GzipFile &f = gzipFile();
  std::vector<char> block(1 << 16);
  for (auto _ : state) {
    ZtCompIFStream in;
    in.open(f.packed.c_str());
    std::int64_t total = 0;
    // The last, partly filled block makes read() fail but still has a gcount(): 150,000 bytes
    // arrive as 65,536, 65,536 and 18,928. The next read gets 0 and ends the loop.
    while (in.read(block.data(), std::streamsize(block.size())) ||
           in.gcount() > 0)
      total += in.gcount();
    in.close();
    if (total != f.plainBytes || ztStatus.hasMessages())
      state.SkipWithError("short read");
  }
  reportSizes(state);
}
BENCHMARK(BM_CompIFStreamRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompIFStreamLines(benchmark::State &state) {
  const GzipFile &f = gzipFile();
  for (auto _ : state) {
    ZtCompIFStream in;
    in.open(f.packed.c_str());
    std::string line;
    std::int64_t total = 0;
    // getline drops the newline, so 1 is added per line; the total matches plainBytes because each
    // generated line ends in one.
    while (std::getline(in, line))
      total += std::int64_t(line.size()) + 1;
    in.close();
    if (total != f.plainBytes || ztStatus.hasMessages())
      state.SkipWithError("short read");
  }
  reportSizes(state);
}
BENCHMARK(BM_CompIFStreamLines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The files go only after the last benchmark has read them, and the packed file before its
  // directory, since rmdir removes only empty ones.
  const GzipFile &f = gzipFile();
  ::unlink(f.packed.c_str());
  ::rmdir(f.dir.c_str());
  return 0;
}

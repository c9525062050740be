// Growth of ZtStr: one-character appends, one-character front erases and
// reading one long line. The cost per character should stay flat as the
// string grows (compare items_per_second across the sizes).

#include "toolkit/text/ZtStr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Only the presence of the variable counts, so even an empty value or "0" selects the short sizes.
bool smoke() { return std::getenv("LW_BENCH_SMOKE") != nullptr; }

void appendChars(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ZtStr s("");
    for (int i = 0; i < n; ++i)
      s.append("x");
    benchmark::DoNotOptimize(s.cStr());
  }
  // Counting characters instead of iterations makes the sizes comparable: with linear growth the
  // rate at 10000 and at 1000000 is about the same, while quadratic growth would cut it about a
  // hundredfold.
  state.SetItemsProcessed(state.iterations() * n);
}

void eraseFront(benchmark::State &state) {
  const int n = int(state.range(0));
  const std::string text(size_t(n), 'x');
  for (auto _ : state) {
    // The erases use up the string, so each iteration needs a fresh one; the pause keeps that copy
    // of n characters out of the measured time.
    state.PauseTiming();
    ZtStr s(text.c_str());
    state.ResumeTiming();
    for (int i = 0; i < n; ++i)
      s.erase(0, 1);
    benchmark::DoNotOptimize(s.cStr());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void readLongLine(benchmark::State &state) {
  const int n = int(state.range(0));
  const std::string text = std::string(size_t(n), 'x') + "\n";
  for (auto _ : state) {
    state.PauseTiming();
    std::istringstream in(text);
    ZtStr line;
    state.ResumeTiming();
    line.readLine(in);
    benchmark::DoNotOptimize(line.cStr());
  }
  // The rate covers the n characters of the line and leaves out the newline that ends it.
  state.SetBytesProcessed(state.iterations() * n);
}

void sizes(benchmark::internal::Benchmark *b) {
  if (smoke())
    b->Arg(100)->Arg(1000)->Arg(10000);
  else
    b->Arg(10000)->Arg(100000)->Arg(1000000);
}

void lineSizes(benchmark::internal::Benchmark *b) {
  if (smoke())
    b->Arg(100000);
  else
    b->Arg(1000000)->Arg(10000000);
}

} // namespace

BENCHMARK(appendChars)->Apply(sizes);
BENCHMARK(eraseFront)->Apply(sizes);
BENCHMARK(readLongLine)->Apply(lineSizes);

BENCHMARK_MAIN();

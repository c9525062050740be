// Appending to a ZtArray one element at a time: the cost per append must stay
// flat from 10^4 to 10^6 elements (amortised constant time).

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtBlockArray.h"
#include "toolkit/text/ZtStr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Seconds per appended element, shown by Google Benchmark as a time.
void setPerAppend(benchmark::State &state, int n) {
  state.counters["per_append"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate |
                                benchmark::Counter::kInvert);
}

void BM_AppendInts(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ZtArray<int> a;
    for (int i = 0; i < n; ++i) {
      a.setSize(i + 1);
      a[i] = i;
    }
    benchmark::DoNotOptimize(a.data());
  }
  setPerAppend(state, n);
}

// Strings are not trivially copyable: growth moves them by construction into
// fresh storage. At 10^6 elements the first touch of that storage (page
// faults of newly mapped memory) dominates; with the heap kept mapped
// (GLIBC_TUNABLES=glibc.malloc.mmap_threshold=1073741824:
// glibc.malloc.trim_threshold=4294967296) the cost per append is flat.
void BM_AppendStrings(benchmark::State &state) {
  const int n = int(state.range(0));
  ZtStr name("body");
  for (auto _ : state) {
    ZtArray<ZtStr> a;
    for (int i = 0; i < n; ++i) {
      a.resize(i + 1);
      a[i] = name;
    }
    benchmark::DoNotOptimize(a.data());
  }
  setPerAppend(state, n);
}

void BM_BlockArrayAppend(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ZtBlockArray<int> a;
    for (int i = 0; i < n; ++i)
      a.appendCopies(1, i);
    benchmark::DoNotOptimize(a.data());
  }
  setPerAppend(state, n);
}

void sizes(benchmark::internal::Benchmark *b) {
  if (std::getenv("LW_BENCH_SMOKE")) {
    b->Arg(1000)->Arg(10000);
    return;
  }
  b->Arg(10000)->Arg(100000)->Arg(1000000);
}

} // namespace

BENCHMARK(BM_AppendInts)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendStrings)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockArrayAppend)->Apply(sizes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

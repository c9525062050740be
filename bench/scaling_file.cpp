//===- bench/scaling_file.cpp - Writing and reading scaling files ---------===//
//
// Scaling sets of 10^3, 10^4 and 10^5 scalings (10^2 and 10^3 under
// LW_BENCH_SMOKE), with turned axes, factors and corrections, on every
// other body id, are saved to a file and loaded back. Beside each, a
// baseline does the least any writer or reader of the file must: formatting
// the file's numbers with std::to_chars and writing them, and parsing them
// with std::from_chars from the file's text.
//
// The summary gives, for 10^4 scalings, each operation's speed as a share
// of its baseline's (targets: a third for writing, a fifth for reading),
// and the time per scaling at the largest size against the smallest
// (linear growth gives about 1).
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "rig/scaling/ZaBodyScaling.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using lwbench::smoke;

std::vector<int> sizes() {
  return smoke() ? std::vector<int>{100, 1000}
                 : std::vector<int>{1000, 10000, 100000};
}

/// n scalings on the body ids 2, 4, ..., 2n.
const ZaBodyScalingSet &scalingSet(int n) {
  static std::map<int, ZaBodyScalingSet> sets;
  auto found = sets.find(n);
  if (found != sets.end())
    return found->second;
  ZaBodyScalingSet &set = sets[n];
  std::mt19937 random(17);
  std::uniform_real_distribution<float> angle(-3.14f, 3.14f);
  std::uniform_real_distribution<float> factor(0.5f, 2.0f);
  std::uniform_real_distribution<float> offset(-20.0f, 20.0f);
  for (int i = 1; i <= n; ++i) {
    ZaBodyScaling s;
    s.bodyId = 2 * i;
    s.weightedBodyId = 2 * i - 1;
    ZtMatrix3 r(1.0f);
    r.preRotateZ(angle(random));
    r.preRotateX(angle(random));
    s.setRotation(r);
    s.scaling = ZtPoint(factor(random), factor(random), factor(random));
    s.originCorrection =
        ZtPoint(offset(random), offset(random), offset(random));
    set.add(s);
  }
  set.scalingCount = n;
  return set;
}

lwbench::WorkDirectory work("/tmp/lw-bench-scaling-XXXXXX");

std::string filePath(int n) {
  return work.file("set" + std::to_string(n) + ".scaling");
}

std::int64_t fileBytes(int n) { return lwbench::fileBytes(filePath(n)); }

/// The file of n scalings, written once before anything reads it.
void ensureFile(int n) {
  static std::map<int, bool> written;
  if (!written[n]) {
    scalingSet(n).save(filePath(n).c_str());
    written[n] = !ztStatus.hasError();
  }
}

/// The numbers of the file in order, for the baselines.
const lwbench::FileNumbers &fileNumbers(int n) {
  static std::map<int, lwbench::FileNumbers> all;
  auto found = all.find(n);
  if (found != all.end())
    return found->second;
  ensureFile(n);
  return all[n] = lwbench::fileNumbers(filePath(n));
}

//===--- Writing ----------------------------------------------------------===//

void BM_Save(benchmark::State &state) {
  const int n = int(state.range(0));
  const ZaBodyScalingSet &set = scalingSet(n);
  ensureFile(n);
  for (auto _ : state) {
    set.save(filePath(n).c_str());
    if (ztStatus.hasMessages())
      state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * fileBytes(n));
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_SaveBaseline(benchmark::State &state) {
  const int n = int(state.range(0));
  const lwbench::FileNumbers &numbers = fileNumbers(n);
  const std::string path = filePath(n) + ".baseline";
  std::vector<char> buffer(1 << 16);
  for (auto _ : state)
    lwbench::writeNumbers(path, numbers, buffer);
  state.SetBytesProcessed(state.iterations() * fileBytes(n));
  state.SetItemsProcessed(state.iterations() * n);
  ::unlink(path.c_str());
}

//===--- Reading ----------------------------------------------------------===//

void BM_Load(benchmark::State &state) {
  const int n = int(state.range(0));
  ensureFile(n);
  for (auto _ : state) {
    ZaBodyScalingSet set;
    set.load(filePath(n).c_str(), false);
    if (ztStatus.hasMessages() || set.scalingCount != n)
      state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(state.iterations() * fileBytes(n));
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_LoadBaseline(benchmark::State &state) {
  const int n = int(state.range(0));
  ensureFile(n);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        lwbench::sumOfNumbers(filePath(n).c_str(), fileBytes(n)));
  state.SetBytesProcessed(state.iterations() * fileBytes(n));
  state.SetItemsProcessed(state.iterations() * n);
}

void sized(benchmark::internal::Benchmark *b) {
  for (int n : sizes())
    b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Save)->Apply(sized);
BENCHMARK(BM_SaveBaseline)->Apply(sized);
BENCHMARK(BM_Load)->Apply(sized);
BENCHMARK(BM_LoadBaseline)->Apply(sized);

} // namespace

int main(int argc, char **argv) {
  lwbench::RealTimeReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  // Baseline time over the operation's: its share of the baseline speed.
  auto share = [&](const char *operation, const char *baseline, int n) {
    const double o = reporter.time(operation, n),
                 b = reporter.time(baseline, n);
    return o > 0.0 ? b / o : 0.0;
  };
  // Time per scaling at the largest size over that at the smallest.
  auto growth = [&](const char *operation) {
    const int small = sizes().front(), large = sizes().back();
    const double s = reporter.time(operation, small),
                 l = reporter.time(operation, large);
    return s > 0.0 ? (l / large) / (s / small) : 0.0;
  };
  const int n = smoke() ? 1000 : 10000;
  std::printf(
      "\nsaving %d scalings: %.2f of the to_chars baseline's speed (target "
      "0.33)\n"
      "loading %d scalings: %.2f of the from_chars baseline's speed (target "
      "0.2)\n"
      "time per scaling, largest over smallest size: saving %.2f, loading "
      "%.2f (linear: about 1)\n",
      n, share("BM_Save", "BM_SaveBaseline", n), n,
      share("BM_Load", "BM_LoadBaseline", n), growth("BM_Save"),
      growth("BM_Load"));
  work.remove();
  return 0;
}

//===- bench/motion_edit.cpp - Editing and scanning motion ----------------===//
//
// Motions of 10^4 and 10^5 frames (10^2 and 10^3 under LW_BENCH_SMOKE) of
// 10 variables with master timecodes, their ids spread 100 apart (so the
// largest is 10^7 at the large size): lookups of every id, deleting the
// odd ids and the ids outside the middle half (both closing the gaps,
// which passes up to 10^7 listed ids), merging two such motions, reversing
// all frames, computing the fractions, and scanning the frame ids of a
// text and of a binary file. Every edit works on a fresh copy, made with
// the timer paused.
//
// The floor is one pass over the frame array reading every id, the least
// any edit of all frames does. The summary gives each operation's time
// over the floor's at the large size and the time of the large size over
// the small one: 10 when linear, about 1.25 (the ratio of the logarithms)
// for one lookup. The small motions stay in the caches and the large ones
// do not, so the growth is also given against the floor's own growth
// (times 10: 10 again when linear).
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "toolkit/containers/ZtIntArray.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int variableCount = 10;
constexpr int idSpacing = 100;

int largeSize() { return lwbench::smoke() ? 1000 : 100000; }

/// The motion of a size, built once; offset shifts its ids (for merging).
const ZaMotion &sourceMotion(int frames, int offset = 0) {
  static std::map<std::pair<int, int>, std::unique_ptr<ZaMotion>> motions;
  std::unique_ptr<ZaMotion> &slot = motions[{frames, offset}];
  if (!slot) {
    slot.reset(new ZaMotion());
    for (int i = 1; i <= frames; ++i) {
      ZaFrame f(i * idSpacing - offset, variableCount);
      f.fill(float(i));
      const int n = (i - 1) / 3;
      f.setTimecode("master",
                    packTimecodeValues(n / 108000 % 24, n / 1800 % 60,
                                       n / 30 % 60, n % 30, 0),
                    0.0f);
      slot->appendFrame(f);
    }
  }
  return *slot;
}

lwbench::WorkDirectory work("/tmp/lw-bench-edit-XXXXXX");

std::string filePath(int frames, bool binary) {
  static std::map<std::pair<int, bool>, std::string> paths;
  std::string &path = paths[{frames, binary}];
  if (path.empty()) {
    path = work.file("m" + std::to_string(frames) + (binary ? ".bin" : ".txt"));
    ZaMotion m = sourceMotion(frames);
    m.fileKind = binary ? 2 : 1;
    saveMotion(m, path.c_str());
  }
  return path;
}

/// Runs edit on a fresh copy of the motion in every iteration.
template <typename Edit> void onCopies(benchmark::State &state, Edit edit) {
  const ZaMotion &source = sourceMotion(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = std::make_unique<ZaMotion>(source);
    state.ResumeTiming();
    edit(*copy);
    benchmark::DoNotOptimize(copy->frameCount());
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Floor(benchmark::State &state) {
  const ZaMotion &m = sourceMotion(int(state.range(0)));
  for (auto _ : state) {
    long long sum = 0;
    for (const ZaFrame *f : m.frames)
      sum += f->frameId;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FindEveryFrame(benchmark::State &state) {
  const ZaMotion &m = sourceMotion(int(state.range(0)));
  for (auto _ : state) {
    long long found = 0;
    for (int i = 1; i <= m.frameCount(); ++i)
      found += m.findFrame(i * idSpacing) != nullptr;
    found += m.countFramesInRange(idSpacing, idSpacing * 50);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DeleteOdd(benchmark::State &state) {
  onCopies(state, [](ZaMotion &m) {
    // Every frame id is even: all the odd ids are gaps, counted at once.
    m.deleteOddFrames(1, m.frames[m.frameCount() - 1]->frameId, true);
    m.deleteEveryNthFrame(idSpacing / 2, m.frames[m.frameCount() - 1]->frameId,
                          idSpacing / 2, true);
  });
}

void BM_DeleteOutside(benchmark::State &state) {
  onCopies(state, [](ZaMotion &m) {
    const int last = m.frames[m.frameCount() - 1]->frameId;
    m.deleteFramesOutside(last / 4, last / 4 * 3, true);
  });
}

void BM_DeleteList(benchmark::State &state) {
  ZtIntArray ids;
  for (int i = 1; i <= int(state.range(0)); i += 2)
    for (int k = 0; k < 3; ++k) { // a frame id and two gaps
      ids.setSize(ids.count() + 1);
      ids[ids.count() - 1] = i * idSpacing + k;
    }
  onCopies(state, [&](ZaMotion &m) { m.deleteFrames(ids, true); });
}

void BM_Merge(benchmark::State &state) {
  const ZaMotion &other = sourceMotion(int(state.range(0)), idSpacing / 2);
  for (auto _ : state) {
    state.PauseTiming();
    auto a = std::make_unique<ZaMotion>(sourceMotion(int(state.range(0))));
    auto b = std::make_unique<ZaMotion>(other);
    state.ResumeTiming();
    a->merge(*b);
    benchmark::DoNotOptimize(a->frameCount());
    state.PauseTiming();
    a.reset();
    b.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_Reverse(benchmark::State &state) {
  onCopies(state, [](ZaMotion &m) { m.reverseRange(1, 1 << 30); });
}

void BM_Fractions(benchmark::State &state) {
  onCopies(state, [](ZaMotion &m) { m.computeTimecodeFractions(); });
}

void scanBench(benchmark::State &state, bool binary) {
  const std::string path = filePath(int(state.range(0)), binary);
  for (auto _ : state) {
    ZtIntArray ids;
    sysVarFileFrameIds(path.c_str(), ids);
    if (ids.count() != state.range(0) || ztStatus.hasMessages())
      state.SkipWithError("scan failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScanText(benchmark::State &state) { scanBench(state, false); }
void BM_ScanBinary(benchmark::State &state) { scanBench(state, true); }

void sizes(benchmark::internal::Benchmark *b) {
  b->Arg(largeSize() / 10)->Arg(largeSize());
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(BM_Floor)->Apply(sizes);
BENCHMARK(BM_FindEveryFrame)->Apply(sizes);
BENCHMARK(BM_DeleteOdd)->Apply(sizes);
BENCHMARK(BM_DeleteOutside)->Apply(sizes);
BENCHMARK(BM_DeleteList)->Apply(sizes);
BENCHMARK(BM_Merge)->Apply(sizes);
BENCHMARK(BM_Reverse)->Apply(sizes);
BENCHMARK(BM_Fractions)->Apply(sizes);
BENCHMARK(BM_ScanText)->Apply(sizes);
BENCHMARK(BM_ScanBinary)->Apply(sizes);

} // namespace

int main(int argc, char **argv) {
  lwbench::RealTimeReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  const int large = largeSize(), small = large / 10;
  const double floor = reporter.time("BM_Floor", large);
  const double floorGrowth = reporter.time("BM_Floor", small) > 0
                                 ? floor / reporter.time("BM_Floor", small)
                                 : 0.0;
  std::printf("\n%d frames: time over the floor's; large over small (10 when "
              "linear, about 1.25 per lookup), and that against the floor's "
              "own growth of %.1f (10 when linear)\n",
              large, floorGrowth);
  for (const char *bench :
       {"BM_FindEveryFrame", "BM_DeleteOdd", "BM_DeleteOutside",
        "BM_DeleteList", "BM_Merge", "BM_Reverse", "BM_Fractions",
        "BM_ScanText", "BM_ScanBinary"}) {
    const double t = reporter.time(bench, large),
                 s = reporter.time(bench, small);
    const double growth = s > 0 ? t / s : 0.0;
    std::printf("  %-18s x%-8.1f growth %-6.2f over the floor's %.2f\n",
                bench + 3, floor > 0 ? t / floor : 0.0,
                std::string(bench) == "BM_FindEveryFrame" ? growth / 10
                                                          : growth,
                floorGrowth > 0 ? growth / floorGrowth * 10 : 0.0);
  }
  work.remove();
  return 0;
}

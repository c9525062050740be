//===- bench/rig_motion_ops.cpp - Motion operations on a character --------===//
//
// A character of 10 and of 50 six-DOF bodies (a chain that branches every
// third body) with a smooth motion of 10^3 and 10^4 frames (10^2 and 10^3
// under LW_BENCH_SMOKE) is built once per size. Each motion operation runs
// on it over every frame and body: converting to the same mapping,
// resampling at a = b, transitions at speeds 0.5 and 1.5 over the middle
// hundredth and over the middle half (every in-between frame is
// interpolated), changing the motion of the whole tree from the first body
// down by the structural match (all six DOFs) and by fitting whole poses,
// interpolating every pair of neighbouring frames, fitting every body of
// every frame to its own motion system, filling every body between keys 10
// and 1,000 frames apart, and retargeting onto the same model.
//
// Two floors stand beside them, timed the same way: copying the motion
// (the least an operation that makes a new motion does) and the posed
// world systems of the whole tree for every frame (the least an operation
// that poses bodies does). The summary gives, at every size, each
// operation's time per item (frame times body) over its floor's, with its
// target (copy floor: at most 3; pose floor: 4, retarget 6), and the spread
// of its items per second over the sizes (target: within 1.5), also
// against its floor's own spread (the copy floor's items per second vary
// with the caches and the fresh pages of a new motion). Last, appending
// 10^3, 10^4 and 10^5 frames one by one to an empty motion shows the time
// per frame flat (appending costs amortised constant time).
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "rig/mapping/ZaLockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/pose/ZaBodyPose.h"
#include "rig/retarget/ZaBodyMotionChange.h"
#include "rig/retarget/ZaCharacter.h"
#include "rig/retarget/ZaFrameFitting.h"
#include "rig/retarget/ZaKeyFrameSpline.h"
#include "rig/retarget/ZaMotionConversion.h"
#include "rig/retarget/ZaRetarget.h"
#include "rig/transform/ZaArrayAppend.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kBodies[] = {10, 50};

std::vector<int> frameSizes() {
  return lwbench::smoke() ? std::vector<int>{100, 1000}
                          : std::vector<int>{1000, 10000};
}

/// A model, its six-DOF mapping and a smooth motion.
struct Character {
  ZaModel model;
  ZaLockedMapping mapping;
  ZaMotion motion;
  zarig::ReadOnlyWrappers wrappers;

  Character(int bodies, int frames) {
    ZtCoordSystem up;
    up.setScalar(1.0f);
    model.createRootBody();
    for (int b = 1; b <= bodies; ++b) {
      up.m[12] = 0.25f * float(b % 2);
      up.m[13] = 2.0f;
      const int parent = b == 1 ? 0 : b % 3 == 0 ? b - 2 : b - 1;
      model.createBody(b, parent, ("body" + std::to_string(b)).c_str(), up);
      ZtList<int> order, ids;
      for (int code : {1, 2, 3, 6, 5, 4})
        order.append(code);
      for (int k = 0; k < 6; ++k)
        ids.append(6 * (b - 1) + 1 + k);
      mapping.addBodyMap(new ZaUnlockedBodyMap(b, order, ids));
    }
    mapping.recountSysVars();
    const int n = mapping.numSysVars;
    for (int i = 1; i <= frames; ++i) {
      ZaFrame f(i, n);
      for (int k = 0; k < n; ++k)
        f[k] = (k % 6 >= 3 ? 0.8f : 1.5f) *
               std::sin(0.05f * float(i) + 0.7f * float(k));
      motion.appendFrame(f);
    }
    wrappers.resize(model.bodies.count());
    fillBodyMapWrappers(wrappers, mapping);
  }
  const ZaBody &root() const { return *model.bodies[0]; }
  const ZaBody &first() const { return *model.bodies[1]; }
};

const Character &character(int bodies, int frames) {
  static std::map<std::pair<int, int>, std::unique_ptr<Character>> made;
  std::unique_ptr<Character> &slot = made[{bodies, frames}];
  if (!slot)
    slot = std::make_unique<Character>(bodies, frames);
  return *slot;
}

/// Runs op(character) in every iteration, items = frames x bodies.
template <typename Op> void onCharacter(benchmark::State &state, Op op) {
  const Character &c = character(int(state.range(0)), int(state.range(1)));
  for (auto _ : state)
    op(c);
  if (ztStatus.hasMessages())
    state.SkipWithError("an operation pushed a message");
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

/// The same on a fresh copy of the motion, made with the timer paused.
template <typename Op> void onCopy(benchmark::State &state, Op op) {
  const Character &c = character(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = std::make_unique<ZaMotion>(c.motion);
    state.ResumeTiming();
    op(c, *copy);
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
  if (ztStatus.hasMessages())
    state.SkipWithError("an operation pushed a message");
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

//===--- Floors -----------------------------------------------------------===//

void BM_CopyFloor(benchmark::State &state) {
  onCharacter(state, [](const Character &c) {
    ZaMotion copy(c.motion);
    benchmark::DoNotOptimize(copy.frames.data());
  });
}

void BM_PoseFloor(benchmark::State &state) {
  onCharacter(state, [](const Character &c) {
    for (const ZaFrame *frame : c.motion.frames) {
      ZaWorldCoordSystemTable table(c.model.bodies.count());
      posedWorldCoordSystems(table, c.root(), c.wrappers, *frame);
      benchmark::DoNotOptimize(table.systems.data());
    }
  });
}

//===--- Against the copy floor -------------------------------------------===//

void BM_Convert(benchmark::State &state) {
  onCharacter(state, [](const Character &c) {
    ZaMotion out;
    convertMotionByMapping(out, c.motion, c.mapping, c.mapping);
    benchmark::DoNotOptimize(out.frames.data());
  });
}

void BM_Resample(benchmark::State &state) {
  onCharacter(state, [](const Character &c) {
    ZaMotion out;
    resampleMotion(out, c.motion, 1, 1);
    benchmark::DoNotOptimize(out.frames.data());
  });
}

/// A transition over the frames from a to b at speeds 0.5 and 1.5.
void transition(benchmark::State &state, bool wide) {
  onCharacter(state, [&](const Character &c) {
    ZaCharacter ch;
    ch.mapping = const_cast<ZaLockedMapping *>(&c.mapping);
    ch.motion = const_cast<ZaMotion *>(&c.motion);
    const int n = c.motion.frameCount();
    const int a = wide ? n / 4 : n / 2 - n / 200,
              b = wide ? 3 * n / 4 : n / 2 + n / 200;
    ZaMotion out;
    ch.makeTransition(a, b, out, nullptr, nullptr, 0.5f, 1.5f);
    benchmark::DoNotOptimize(out.frames.data());
  });
}

void BM_Transition(benchmark::State &state) { transition(state, false); }

void changeBody(benchmark::State &state, bool byMatch) {
  static const ZtArray<int> all = [] {
    ZtArray<int> dofs;
    for (int i = 0; i < 6; ++i)
      zarig::append(dofs, i);
    return dofs;
  }();
  onCopy(state, [&](const Character &c, ZaMotion &destination) {
    changeBodyMotion(c.first(), c.mapping, destination, c.first(), c.mapping,
                     c.motion, 1, c.motion.frameCount(), 1, true, nullptr, 1,
                     byMatch ? &all : nullptr);
  });
}

void BM_ChangeBodyByMatch(benchmark::State &state) { changeBody(state, true); }

//===--- Against the pose floor -------------------------------------------===//

void BM_ChangeBodyByFit(benchmark::State &state) { changeBody(state, false); }

void BM_TransitionWide(benchmark::State &state) { transition(state, true); }

void BM_Interpolate(benchmark::State &state) {
  onCharacter(state, [](const Character &c) {
    ZaFrame out(0, c.motion.numSysVars);
    for (int i = 0; i + 1 < c.motion.frameCount(); ++i)
      interpolateFrames(out, *c.motion.frames[i], *c.motion.frames[i + 1],
                        c.mapping, false, 0.3f);
    benchmark::DoNotOptimize(out.data());
  });
}

void BM_Fit(benchmark::State &state) {
  onCharacter(state, [](const Character &c) {
    ZaFrame out(0, c.motion.numSysVars);
    const ZaFrame *previous = nullptr;
    for (const ZaFrame *frame : c.motion.frames) {
      zt::forEachIn(c.mapping.bodyMaps, [&](ZaUnlockedBodyMap *bodyMap) {
        ZtCoordSystem system;
        bodyMapCoordSystem(system, *frame, *bodyMap);
        fitBodyDofsToCoordSystem(system, out, {bodyMap, &c.mapping.locks},
                                 previous, ZaFitOptions());
      });
      previous = frame;
    }
    benchmark::DoNotOptimize(out.data());
  });
}

void fillKeys(benchmark::State &state, int spacing) {
  onCopy(state, [&](const Character &c, ZaMotion &motion) {
    // Every spacing-th frame and the last.
    ZtArray<int> keys;
    for (int id = 1; id < motion.frameCount(); id += spacing)
      zarig::append(keys, id);
    zarig::append(keys, motion.frameCount());
    zt::forEachIn(c.mapping.bodyMaps, [&](ZaUnlockedBodyMap *bodyMap) {
      fillBodyMotionBetweenKeys(motion, keys, {bodyMap, &c.mapping.locks});
    });
  });
}

void BM_FillKeys10(benchmark::State &state) { fillKeys(state, 10); }
void BM_FillKeys1000(benchmark::State &state) { fillKeys(state, 1000); }

void BM_Retarget(benchmark::State &state) {
  onCharacter(state, [](const Character &c) {
    ZaMotion out;
    retargetMotion(out, c.model, c.mapping, c.motion, c.model, c.mapping, 1,
                   false, false, ZaFitOptions(), false);
    benchmark::DoNotOptimize(out.frames.data());
  });
}

//===--- Appending frames -------------------------------------------------===//

/// Appends frames of 10 values one by one to an empty motion.
void BM_AppendFrames(benchmark::State &state) {
  const ZaFrame frame(1, 10);
  for (auto _ : state) {
    ZaMotion motion;
    for (int i = 0; i < state.range(0); ++i)
      motion.appendFrame(frame)->frameId = i + 1;
    benchmark::DoNotOptimize(motion.frames.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sizes(benchmark::internal::Benchmark *b) {
  for (int bodies : kBodies)
    for (int frames : frameSizes())
      b->Args({bodies, frames});
  b->Unit(benchmark::kMillisecond);
  b->Iterations(lwbench::smoke() ? 1 : 3)
      ->Repetitions(lwbench::smoke() ? 1 : 3);
}

BENCHMARK(BM_CopyFloor)->Apply(sizes);
BENCHMARK(BM_PoseFloor)->Apply(sizes);
BENCHMARK(BM_Convert)->Apply(sizes);
BENCHMARK(BM_Resample)->Apply(sizes);
BENCHMARK(BM_Transition)->Apply(sizes);
BENCHMARK(BM_ChangeBodyByMatch)->Apply(sizes);
BENCHMARK(BM_ChangeBodyByFit)->Apply(sizes);
BENCHMARK(BM_TransitionWide)->Apply(sizes);
BENCHMARK(BM_Interpolate)->Apply(sizes);
BENCHMARK(BM_Fit)->Apply(sizes);
BENCHMARK(BM_FillKeys10)->Apply(sizes);
BENCHMARK(BM_FillKeys1000)->Apply(sizes);
BENCHMARK(BM_Retarget)->Apply(sizes);
BENCHMARK(BM_AppendFrames)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(lwbench::smoke() ? 1 : 3)
    ->Repetitions(lwbench::smoke() ? 1 : 3);

struct Target {
  const char *name;
  const char *floor;
  double most; // times the floor's time per item
};

const Target kTargets[] = {
    {"BM_Convert", "BM_CopyFloor", 3},
    {"BM_Resample", "BM_CopyFloor", 3},
    {"BM_Transition", "BM_CopyFloor", 3},
    {"BM_ChangeBodyByMatch", "BM_CopyFloor", 3},
    {"BM_ChangeBodyByFit", "BM_PoseFloor", 4},
    {"BM_TransitionWide", "BM_PoseFloor", 4},
    {"BM_Interpolate", "BM_PoseFloor", 4},
    {"BM_Fit", "BM_PoseFloor", 4},
    {"BM_FillKeys10", "BM_PoseFloor", 4},
    {"BM_FillKeys1000", "BM_PoseFloor", 4},
    {"BM_Retarget", "BM_PoseFloor", 6},
};

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  lwbench::MedianReporter r;
  benchmark::RunSpecifiedBenchmarks(&r);
  benchmark::Shutdown();
  std::printf("\nTime per item (frame x body) over the floor's, per bodies/"
              "frames, with the target; spread: the fastest size's items per "
              "second over the slowest's (target 1.5)\n");
  for (const Target &t : kTargets) {
    std::printf("  %-19s", t.name + 3);
    double fastest = 0, slowest = 0, fastestRatio = 0, slowestRatio = 0;
    for (int bodies : kBodies)
      for (int frames : frameSizes()) {
        const std::string args =
            std::to_string(bodies) + "/" + std::to_string(frames);
        const std::string name = std::string(t.name) + "/" + args;
        const double ratio = r.ratio(name, std::string(t.floor) + "/" + args);
        std::printf(" %s x%.2f", args.c_str(), ratio);
        const double perItem = r.seconds[name] / (double(bodies) * frames);
        fastest = fastest == 0 || perItem < fastest ? perItem : fastest;
        slowest = perItem > slowest ? perItem : slowest;
        fastestRatio =
            fastestRatio == 0 || ratio < fastestRatio ? ratio : fastestRatio;
        slowestRatio = ratio > slowestRatio ? ratio : slowestRatio;
      }
    std::printf("  (at most x%.0f)  spread %.2f, against the floor %.2f\n",
                t.most, fastest > 0 ? slowest / fastest : 0.0,
                fastestRatio > 0 ? slowestRatio / fastestRatio : 0.0);
  }
  std::printf("\nAppending frames (amortised constant): time per frame");
  for (int frames : {1000, 10000, 100000})
    std::printf("  %d: %.1f ns", frames,
                r.seconds[lwbench::runName("BM_AppendFrames", frames)] /
                    frames * 1e6); // milliseconds
  std::printf("\n");
  return 0;
}

//===- bench/six_channel_bake.cpp - Six-channel baking --------------------===//
//
// A model of 50 bodies in a tree of depth about 6, every body moved along
// and turned about all three axes by variables of its own (300 in all), is
// baked onto a model of the same bodies resting elsewhere and turned
// otherwise: 10^3 and 10^4 frames of 50 bodies, and 10^4 frames of 25
// bodies (10^2 and 10^3 frames under LW_BENCH_SMOKE).
//
// The floor does the same arithmetic for every frame and body with nothing
// around it: the body's motion system from its six values (three
// translations, three rotations), the products N = inverse(R) * D * R and
// the Euler split of N, into an array of values. The summary, from the
// median CPU times of 5 repetitions, gives baking's time over the floor's
// (target at most 2), and its growth from 10^3 to 10^4 frames (linear: 10)
// and from 25 to 50 bodies (linear: 2).
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "model/ZaModel.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaMotion.h"
#include "rig/retarget/ZaSixChannelBake.h"
#include "toolkit/math/ZtEuler.h"
#include "toolkit/math/ZtRotation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using lwbench::smoke;
int fewFrames() { return smoke() ? 100 : 1000; }
int manyFrames() { return smoke() ? 1000 : 10000; }

/// Body i's rest system: moved, and in the target also turned.
ZtCoordSystem restOf(int i, bool target) {
  ZtCoordSystem l = coordSystemIdentity;
  l.setTranslation(ZtPoint(0.5f * float(i % 3), 1.0f, target ? 0.25f : 0.0f));
  if (target) {
    l.preRotateZ(0.1f * float(i));
    l.preRotateX(0.3f);
  }
  return l;
}

struct Scene {
  ZaModel source, target;
  ZaUnlockedMapping mapping;
  ZaMotion motion;
};

/// bodies bodies (the parent of i is i / 2), their mapping tx ty tz rz ry
/// rx on variables 6(i - 1) + 1 on, and frames of random values.
const Scene &scene(int frames, int bodies) {
  static std::map<std::pair<int, int>, std::unique_ptr<Scene>> built;
  std::unique_ptr<Scene> &slot = built[{frames, bodies}];
  if (slot)
    return *slot;
  slot = std::make_unique<Scene>();
  Scene &s = *slot;
  for (ZaModel *m : {&s.source, &s.target}) {
    m->createRootBody();
    for (int i = 1; i <= bodies; ++i)
      m->createBody(i, i / 2, ("b" + std::to_string(i)).c_str(),
                    restOf(i, m == &s.target));
  }
  for (int i = 1; i <= bodies; ++i) {
    auto *bodyMap = new ZaUnlockedBodyMap();
    bodyMap->bodyId = i;
    for (int code : {1, 2, 3, 6, 5, 4})
      bodyMap->appendSimpleTransform(code, 6 * (i - 1) + code);
    s.mapping.addBodyMap(bodyMap);
  }
  s.mapping.recountSysVars();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> value(-1.2f, 1.2f);
  s.motion = ZaMotion(6 * bodies, frames);
  for (ZaFrame *f : s.motion.frames)
    for (ZaVar &v : *f)
      v = value(random);
  return s;
}

void BM_Bake(benchmark::State &state) {
  const Scene &s = scene(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    ZaUnlockedMapping mapping;
    ZaMotion motion;
    bakeSixChannelMotion(mapping, motion, s.source, s.target, s.mapping,
                         s.motion);
    if (motion.numSysVars != 6 * int(state.range(1)))
      state.SkipWithError("wrong variables");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

/// The rest change R of every body, computed as baking does.
std::vector<ZtCoordSystem> restChanges(const Scene &s, int bodies) {
  std::vector<ZtCoordSystem> out(std::size_t(bodies) + 1);
  for (int i = 1; i <= bodies; ++i) {
    auto world = [](const ZaGenericBody &b) {
      ZtCoordSystem w = coordSystemIdentity;
      for (const ZaGenericBody *p = b.parent(); p && p->id() != 0;
           p = p->parent()) {
        ZtCoordSystem l;
        p->getTransform(l);
        mulCoordSystem(w, w, l);
      }
      return w;
    };
    const ZaBody &a = *s.source.bodyById(i), &b = *s.target.bodyById(i);
    ZtCoordSystem la, lb, pb = world(b);
    a.getTransform(la);
    b.getTransform(lb);
    invertScaledRigid(pb);
    invertScaledRigid(lb);
    mulCoordSystem(out[i], la, world(a));
    mulCoordSystem(out[i], out[i], pb);
    mulCoordSystem(out[i], out[i], lb);
  }
  return out;
}

void BM_Floor(benchmark::State &state) {
  const int frames = int(state.range(0)), bodies = int(state.range(1));
  const Scene &s = scene(frames, bodies);
  const std::vector<ZtCoordSystem> r = restChanges(s, bodies);
  std::vector<ZtCoordSystem> ri(r.size());
  for (std::size_t i = 0; i < r.size(); ++i)
    invertScaledRigid(ri[i], r[i]);
  const ZtRotationOrder order = {3, 2, 1};
  std::vector<float> out(std::size_t(frames) * std::size_t(6 * bodies));
  for (auto _ : state) {
    float *o = out.data();
    for (const ZaFrame *f : s.motion.frames)
      for (int i = 1; i <= bodies; ++i, o += 6) {
        const ZaVar *v = &(*f)[6 * (i - 1)];
        ZtCoordSystem n = coordSystemIdentity;
        n.preTranslateX(v[0]);
        n.preTranslateY(v[1]);
        n.preTranslateZ(v[2]);
        n.preRotateZ(v[5]);
        n.preRotateY(v[4]);
        n.preRotateX(v[3]);
        n.multiplyAffine(r[std::size_t(i)]);
        mulCoordSystem(n, ri[std::size_t(i)], n);
        o[0] = n.m[12];
        o[1] = n.m[13];
        o[2] = n.m[14];
        ZtMatrix3 rotation;
        n.getRotation(rotation);
        matrixToEuler(o + 3, order, rotation);
      }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * frames * bodies);
}

void sizes(benchmark::internal::Benchmark *b) {
  b->Args({fewFrames(), 50})
      ->Args({manyFrames(), 50})
      ->Args({manyFrames(), 25});
  lwbench::repeatedFiveTimes(b);
}

BENCHMARK(BM_Bake)->Apply(sizes);
BENCHMARK(BM_Floor)->Apply(sizes);

std::string run(const char *bench, int frames, int bodies) {
  return std::string(bench) + "/" + std::to_string(frames) + "/" +
         std::to_string(bodies);
}

} // namespace

int main(int argc, char **argv) {
  lwbench::MedianReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  const int few = fewFrames(), many = manyFrames();
  std::printf(
      "\nbaking %d frames of 50 bodies: %.2f times the floor (target 2)\n"
      "from %d to %d frames (linear: 10): %.2f; from 25 to 50 bodies "
      "(linear: 2): %.2f\n",
      many, reporter.ratio(run("BM_Bake", many, 50), run("BM_Floor", many, 50)),
      few, many,
      reporter.ratio(run("BM_Bake", many, 50), run("BM_Bake", few, 50)),
      reporter.ratio(run("BM_Bake", many, 50), run("BM_Bake", many, 25)));
  return 0;
}

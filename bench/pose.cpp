//===- bench/pose.cpp - Posing, localizing, masses and tables -------------===//
//
// Models of 3 * 10^5 and 10^6 vertices (a hundredth under LW_BENCH_SMOKE) in
// triangle strips of 50 on bodies of a thousand vertices each, in a tree of
// depth about log2 of the bodies, each body turned and moved, every body
// mapped (rz, rx by simple transforms, tx by a combination of two
// variables). Half of the vertices are flexed: a quarter 0.5 toward the
// parent, a quarter 0.5 toward another body. Posing (moveVertices) and
// localizing run in place on the same model, over and over; masses
// (variableMasses) only read it. The floor of posing is mulPointCoordSystem
// over the same number of points in a flat array.
//
// The tables (rest and posed world-system tables from the root, and the
// posing tables computeRestFrames and computePosedFrames) and the masses
// run on bodies without geometry, all mapped, in a chain (each body the
// parent of the next) and a fan (all on the root), of 3 * 10^4 and 10^5
// bodies (a hundredth under LW_BENCH_SMOKE).
//
// The summary, from the median CPU times of 5 repetitions, gives posing's
// time over its floor (target at most 10) and each operation's time from
// the smaller to the larger size (linear: about 3.3). The smaller sizes are
// large enough that neither size fits in the caches; a size that does (10^5
// vertices, 10^4 bodies) runs several times faster per item.
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "model/ZaBody.h"
#include "model/ZaModel.h"
#include "model/ZaTMesh.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaFrame.h"
#include "rig/pose/ZaBodyPose.h"
#include "rig/pose/ZaPoseVertices.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kVerticesPerBody = 1000;
constexpr int kStripLength = 50;

using lwbench::smoke;
int smallModel() { return smoke() ? 3000 : 300000; }
int largeModel() { return smoke() ? 10000 : 1000000; }
int smallTree() { return smoke() ? 300 : 30000; }
int largeTree() { return smoke() ? 1000 : 100000; }

/// A body's system: a turn about an axis that changes with the body, and a
/// move.
ZtCoordSystem placement(int body) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  if (body % 2)
    m.preRotateZ(0.5f);
  else
    m.preRotateX(0.25f);
  m.setTranslation(ZtPoint(float(body % 7), 1.0f, float(body % 5)));
  return m;
}

/// rz by 3k - 2, rx by 3k - 1, tx by 0.5 + v(3k) - v(3k - 2), for body k.
ZaUnlockedBodyMap *bodyMapOf(int k) {
  auto *bodyMap = new ZaUnlockedBodyMap();
  bodyMap->bodyId = k;
  const int v = 3 * k;
  ZtDArray<int> ids;
  ZtDArray<float> coefficients;
  ids.resize(2);
  coefficients.resize(2);
  ids[0] = v;
  ids[1] = v - 2;
  coefficients[0] = 1.0f;
  coefficients[1] = -1.0f;
  bodyMap->appendCombTransform(1, ids, coefficients, 0.5f);
  bodyMap->appendSimpleTransform(2, 0);
  bodyMap->appendSimpleTransform(3, 0);
  bodyMap->appendSimpleTransform(6, v - 2);
  bodyMap->appendSimpleTransform(5, 0);
  bodyMap->appendSimpleTransform(4, v - 1);
  return bodyMap;
}

/// A mapping of the bodies 1 to bodies, and a frame for it.
struct Rig {
  ZaUnlockedMapping mapping;
  ZaFrame frame;
};

std::unique_ptr<Rig> makeRig(int bodies) {
  auto rig = std::make_unique<Rig>();
  for (int k = 1; k <= bodies; ++k)
    rig->mapping.addBodyMap(bodyMapOf(k));
  rig->mapping.numSysVars = 3 * bodies;
  rig->frame = ZaFrame(1, 3 * bodies);
  for (int i = 0; i < rig->frame.count(); ++i)
    rig->frame[i] = 0.01f * float(i % 17);
  return rig;
}

struct PosedModel {
  ZaModel model;
  std::unique_ptr<Rig> rig;
};

std::unique_ptr<PosedModel> makeModel(int vertices) {
  const int bodies = std::max(2, vertices / kVerticesPerBody);
  auto m = std::make_unique<PosedModel>();
  ZaModel &model = m->model;
  model.createRootBody();
  for (int k = 1; k <= bodies; ++k)
    model.createBody(k, k / 2, "body", placement(k));
  for (int first = 0; first < vertices; first += kStripLength) {
    const int body = 1 + std::min(first / kVerticesPerBody, bodies - 1);
    ZaTMesh mesh;
    mesh.bodyId = body;
    mesh.materialId = 1;
    mesh.vertices.resize(kStripLength);
    mesh.swapFlags = ZtDArray<int>(kStripLength, 0);
    // The effects are made on the model's own copy, so that they lie in
    // memory in the order of the vertices, as a model read from a file has
    // them.
    ZaTMesh *added = model.addTMesh(body, mesh);
    for (int i = 0; i < kStripLength; ++i) {
      const int n = first + i;
      ZaVertex &v = added->vertices[i];
      v.setPosition(ZtPoint(float(n % 10), float(n / 10 % 10), float(i % 3)));
      if (n % 4 == 1)
        v.addEffect(new ZaVertexFlexEffect(0.5f));
      else if (n % 4 == 3)
        v.addEffect(new ZaVertexFlex2Effect(0.5f, body % bodies + 1));
    }
  }
  m->rig = makeRig(bodies);
  return m;
}

PosedModel &posedModel(int size) {
  static std::map<int, std::unique_ptr<PosedModel>> built;
  std::unique_ptr<PosedModel> &m = built[size];
  if (!m)
    m = makeModel(size);
  return *m;
}

/// Bodies 1 .. bodies without geometry, in a chain or a fan, all mapped.
struct Tree {
  ZaModel model;
  std::unique_ptr<Rig> rig;
};

Tree &tree(int bodies, bool chain) {
  static std::map<std::pair<int, bool>, std::unique_ptr<Tree>> built;
  std::unique_ptr<Tree> &t = built[{bodies, chain}];
  if (!t) {
    t = std::make_unique<Tree>();
    t->model.createRootBody();
    for (int k = 1; k <= bodies; ++k)
      t->model.createBody(k, chain ? k - 1 : 0, "body", placement(k));
    t->rig = makeRig(bodies);
  }
  return *t;
}

//===--- Vertices ---------------------------------------------------------===//

void BM_Pose(benchmark::State &state) {
  PosedModel &m = posedModel(int(state.range(0)));
  for (auto _ : state)
    if (!moveVertices(m.model, &m.rig->mapping, m.rig->frame))
      state.SkipWithError("posing refused");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PoseFloor(benchmark::State &state) {
  std::vector<ZtPoint> points(std::size_t(state.range(0)));
  for (std::size_t i = 0; i < points.size(); ++i)
    points[i] = ZtPoint(float(i % 10), float(i / 10 % 10), float(i % 3));
  const ZtCoordSystem m = placement(3);
  for (auto _ : state) {
    for (ZtPoint &p : points)
      mulPointCoordSystem(p, p, m);
    benchmark::DoNotOptimize(points.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Localize(benchmark::State &state) {
  PosedModel &m = posedModel(int(state.range(0)));
  for (auto _ : state)
    localizeVertices(m.model);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Masses(benchmark::State &state) {
  PosedModel &m = posedModel(int(state.range(0)));
  ZtDArray<float> out;
  for (auto _ : state) {
    out.setSize(0);
    if (!variableMasses(m.model, out, m.rig->mapping))
      state.SkipWithError("masses refused");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

//===--- Trees ------------------------------------------------------------===//

void worldTables(benchmark::State &state, bool chain) {
  Tree &t = tree(int(state.range(0)), chain);
  const int n = t.model.bodies.count();
  zarig::ReadOnlyWrappers wrappers(n, {});
  fillBodyMapWrappers(wrappers, t.rig->mapping);
  for (auto _ : state) {
    ZaWorldCoordSystemTable rest(n), posed(n);
    restWorldCoordSystems(rest, *t.model.bodies[0]);
    posedWorldCoordSystems(posed, *t.model.bodies[0], wrappers, t.rig->frame);
    if (posed.systems.count() != n)
      state.SkipWithError("table incomplete");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void poseTables(benchmark::State &state, bool chain) {
  Tree &t = tree(int(state.range(0)), chain);
  const int n = t.model.bodies.count();
  for (auto _ : state) {
    ZtDArray<ZtCoordSystem> rest(n, coordSystemIdentity), posed = rest;
    computeRestFrames(rest, t.model, 0);
    computePosedFrames(posed, t.model, t.rig->mapping, t.rig->frame, 0);
    benchmark::DoNotOptimize(posed.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void treeMasses(benchmark::State &state, bool chain) {
  Tree &t = tree(int(state.range(0)), chain);
  ZtDArray<float> out;
  for (auto _ : state) {
    out.setSize(0);
    if (!variableMasses(t.model, out, t.rig->mapping))
      state.SkipWithError("masses refused");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WorldTablesChain(benchmark::State &s) { worldTables(s, true); }
void BM_WorldTablesFan(benchmark::State &s) { worldTables(s, false); }
void BM_PoseTablesChain(benchmark::State &s) { poseTables(s, true); }
void BM_PoseTablesFan(benchmark::State &s) { poseTables(s, false); }
void BM_MassesChain(benchmark::State &s) { treeMasses(s, true); }
void BM_MassesFan(benchmark::State &s) { treeMasses(s, false); }

void modelSizes(benchmark::internal::Benchmark *b) {
  lwbench::atTwoSizes(b, smallModel(), largeModel());
}
void treeSizes(benchmark::internal::Benchmark *b) {
  lwbench::atTwoSizes(b, smallTree(), largeTree());
}

BENCHMARK(BM_PoseFloor)->Apply(modelSizes);
BENCHMARK(BM_Pose)->Apply(modelSizes);
BENCHMARK(BM_Localize)->Apply(modelSizes);
BENCHMARK(BM_Masses)->Apply(modelSizes);
BENCHMARK(BM_WorldTablesChain)->Apply(treeSizes);
BENCHMARK(BM_WorldTablesFan)->Apply(treeSizes);
BENCHMARK(BM_PoseTablesChain)->Apply(treeSizes);
BENCHMARK(BM_PoseTablesFan)->Apply(treeSizes);
BENCHMARK(BM_MassesChain)->Apply(treeSizes);
BENCHMARK(BM_MassesFan)->Apply(treeSizes);

} // namespace

int main(int argc, char **argv) {
  lwbench::MedianReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  using lwbench::runName;
  const int large = largeModel(), small = smallModel();
  std::printf("\nmoveVertices: %.2f times mulPointCoordSystem over a flat "
              "array (target 10)\n",
              reporter.ratio(runName("BM_Pose", large),
                             runName("BM_PoseFloor", large)));
  const char *onModels[] = {"BM_Pose", "BM_Localize", "BM_Masses"};
  for (const char *name : onModels)
    std::printf("%s: %.2f times from %d to %d vertices (linear: 3.3)\n", name,
                reporter.ratio(runName(name, large), runName(name, small)),
                small, large);
  const char *onTrees[] = {"BM_WorldTablesChain", "BM_WorldTablesFan",
                           "BM_PoseTablesChain",  "BM_PoseTablesFan",
                           "BM_MassesChain",      "BM_MassesFan"};
  for (const char *name : onTrees)
    std::printf(
        "%s: %.2f times from %d to %d bodies (linear: 3.3)\n", name,
        reporter.ratio(runName(name, largeTree()), runName(name, smallTree())),
        smallTree(), largeTree());
  return 0;
}

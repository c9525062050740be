// The per-body conversions of the description writer and reader (Euler
// angles in the order Z, Y, X), the 4x4 products and inverses of world
// matrices, and the ear-clipping triangulation, which is quadratic in the
// polygon's vertex count.

#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtEuler.h"
#include "toolkit/math/ZtPolygonGeometry.h"
#include "toolkit/math/ZtRotation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

const int kOrderZYX[3] = {3, 2, 1};

void BM_MatrixToEulerZYX(benchmark::State &state) {
  ZtMatrix3 r(1.0f);
  r.preRotateX(0.4f);
  // The middle turn, -1.2 about Y, stays short of -pi/2 (about -1.571), where the X and Z angles
  // could no longer be told apart.
  r.preRotateY(-1.2f);
  r.preRotateZ(2.1f);
  float angles[3];
  for (auto _ : state) {
    matrixToEuler(angles, kOrderZYX, r);
    benchmark::DoNotOptimize(angles);
  }
}

void BM_EulerToMatrixZYX(benchmark::State &state) {
  const float angles[3] = {0.4f, -1.2f, 2.1f};
  ZtMatrix3 r;
  for (auto _ : state) {
    eulerToMatrix(r, angles, kOrderZYX);
    benchmark::DoNotOptimize(r);
  }
}

void BM_MulCoordSystem(benchmark::State &state) {
  ZtCoordSystem a(coordSystemIdentity), b(coordSystemIdentity);
  a.preRotateZ(0.3f);
  b.setTranslation(ZtPoint(1, 2, 3));
  for (auto _ : state) {
    coordSystemProduct(a, a, b);
    benchmark::DoNotOptimize(a);
    // b only translates, so the product keeps a's rotation; clearing the translation gives each
    // iteration the same input instead of a growing offset. The reset is timed too.
    a.setTranslation(ZtPoint(0, 0, 0));
  }
}

using InvertFn = void (*)(ZtCoordSystem &, const ZtCoordSystem &);

void BM_Invert(benchmark::State &state, InvertFn invert) {
  ZtCoordSystem a(coordSystemIdentity), out;
  a.preRotateZ(0.3f);
  a.preScale(2, 3, 4);
  for (auto _ : state) {
    invert(out, a);
    benchmark::DoNotOptimize(out);
  }
}

// A star-shaped polygon: every other vertex is reflex.
ZtArray<ZtPoint> star(int n) {
  ZtArray<ZtPoint> p;
  p.setSize(n);
  for (int i = 0; i < n; ++i) {
    // Odd corners lie at radius 0.6. With n = 8 the chord between their outer neighbours passes
    // the centre at cos(45 degrees), about 0.71, so they are reflex; with n = 6 it passes at 0.5
    // and they are not. An odd n would put two outer corners side by side at the wrap.
    float a = 6.2831855f * float(i) / float(n), r = (i % 2) ? 0.6f : 1.0f;
    p[i] = ZtPoint(r * std::cos(a), r * std::sin(a), 0.0f);
  }
  return p;
}

void BM_TriangulateStar(benchmark::State &state) {
  ZtArray<ZtPoint> p = star(int(state.range(0)));
  ZtArray<ZtArray<int>> triples;
  for (auto _ : state) {
    triangulatePolygon(p, triples);
    benchmark::DoNotOptimize(triples.data());
  }
  state.SetComplexityN(state.range(0));
}

void polygonSizes(benchmark::internal::Benchmark *b) {
  if (std::getenv("LW_BENCH_SMOKE")) {
    b->Arg(8)->Arg(64);
    return;
  }
  // Gives 8, 16, 64, 256, 1024 and 2048: the ends and the powers of four between, all even as
  // star() needs.
  b->RangeMultiplier(4)->Range(8, 2048);
}

} // namespace

BENCHMARK(BM_MatrixToEulerZYX);
BENCHMARK(BM_EulerToMatrixZYX);
BENCHMARK(BM_MulCoordSystem);
BENCHMARK_CAPTURE(BM_Invert, general, invertCoordSystem);
// The cast picks the invertScaledRigid whose signature is InvertFn's.
BENCHMARK_CAPTURE(BM_Invert, scaledRigid,
                  static_cast<InvertFn>(invertScaledRigid));
BENCHMARK(BM_TriangulateStar)
    ->Apply(polygonSizes)
    ->Complexity(benchmark::oNSquared)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

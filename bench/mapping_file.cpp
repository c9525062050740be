//===- bench/mapping_file.cpp - Reading and writing mapping files ---------===//
//
// A mapping of 10^4 body maps (10^3 under LW_BENCH_SMOKE), six DOFs each,
// a quarter of the DOFs combined from three variables, is made in memory
// once, written to a file and read back. Beside each, a baseline does the
// least any writer or reader of the file must: formatting the file's
// numbers with std::to_chars, and parsing them with std::from_chars.
//
// Reading, equality, transformsMatch and merge are then timed at ten times
// the size too; the summary gives each one's growth, which is about 10 when
// the time grows linearly with the body maps.
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int baseSize() { return lwbench::smoke() ? 1000 : 10000; }

/// A mapping of n body maps, bodies 1 to n.
std::unique_ptr<ZaUnlockedMapping> makeMapping(int n) {
  auto m = std::make_unique<ZaUnlockedMapping>();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> value(-2.0f, 2.0f);
  std::uniform_int_distribution<int> variable(1, 6 * n);
  for (int body = 1; body <= n; ++body) {
    auto *bodyMap = new ZaUnlockedBodyMap;
    bodyMap->bodyId = body;
    for (int code : {1, 2, 3, 6, 5, 4}) {
      const int dof = (body - 1) * 6 + code;
      if (dof % 4 != 0) {
        bodyMap->appendSimpleTransform(code, dof);
        continue;
      }
      ZtArray<int> ids;
      ZtArray<float> coefficients;
      ids.setSize(3);
      coefficients.setSize(3);
      for (int k = 0; k < 3; ++k) {
        ids[k] = variable(random);
        coefficients[k] = value(random);
      }
      bodyMap->appendCombTransform(code, ids, coefficients, value(random));
    }
    m->addBodyMap(bodyMap);
  }
  m->recountSysVars();
  return m;
}

const ZaUnlockedMapping &mappingOf(int n) {
  static std::map<int, std::unique_ptr<ZaUnlockedMapping>> made;
  std::unique_ptr<ZaUnlockedMapping> &m = made[n];
  if (!m)
    m = makeMapping(n);
  return *m;
}

lwbench::WorkDirectory work("/tmp/lw-bench-mapping-XXXXXX");

std::string filePath(int n) {
  return work.file("mapping" + std::to_string(n) + ".map");
}

/// The file of n body maps, written once before anything reads it.
const std::string &ensureFile(int n) {
  static std::map<int, std::string> written;
  std::string &path = written[n];
  if (path.empty()) {
    path = filePath(n);
    mappingOf(n).writeFile(path.c_str());
  }
  return path;
}

std::int64_t fileBytes(int n) { return lwbench::fileBytes(filePath(n)); }

/// The numbers of the file, in order: ints, and floats as written.
struct Number {
  bool isFloat;
  int integer;
  float real;
};

const std::vector<Number> &fileNumbers() {
  static std::vector<Number> numbers = [] {
    std::vector<Number> n;
    const ZaUnlockedMapping &m = mappingOf(baseSize());
    n.push_back({false, m.numSysVars, 0});
    n.push_back({false, m.bodyMaps.count(), 0});
    for (ZtListIter<ZaUnlockedBodyMap *> it(m.bodyMaps); !it.atEnd();
         it.next()) {
      const ZaUnlockedBodyMap &b = **it.data();
      n.push_back({false, b.bodyId, 0});
      for (int i = 0; i < 6; ++i)
        n.push_back({false, b.dofCodeAt(i), 0});
      for (int code = 1; code <= 6; ++code) {
        const ZaUnlockedTransform *t = b.findByDofCode(code);
        const ZaSysVarComb *c = t->sysVarComb();
        if (!c) {
          n.push_back({false, t->simpleSysVarId(), 0});
          continue;
        }
        n.push_back({false, -(c->termCount() + 1), 0});
        n.push_back({true, 0, c->constant});
        for (int k = 0; k < c->termCount(); ++k) {
          n.push_back({false, c->sysVarIds[k], 0});
          n.push_back({true, 0, c->coefficients[k]});
        }
      }
    }
    return n;
  }();
  return numbers;
}

//===--- Writing ----------------------------------------------------------===//

void BM_WriteMapping(benchmark::State &state) {
  const int n = baseSize();
  const ZaUnlockedMapping &m = mappingOf(n);
  ensureFile(n);
  for (auto _ : state) {
    m.writeFile(filePath(n).c_str());
    if (ztStatus.hasMessages())
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * fileBytes(n));
}
BENCHMARK(BM_WriteMapping)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteBaseline(benchmark::State &state) {
  const std::vector<Number> &numbers = fileNumbers();
  const std::string path = work.file("baseline.txt");
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    lwbench::FloorWriter out(path, buffer);
    for (const Number &x : numbers) {
      out.makeRoom();
      out.at = x.isFloat ? std::to_chars(out.at, out.end, double(x.real),
                                         std::chars_format::general, 6)
                               .ptr
                         : std::to_chars(out.at, out.end, x.integer).ptr;
      *out.at++ = ' ';
    }
  }
  state.SetBytesProcessed(state.iterations() * fileBytes(baseSize()));
  ::unlink(path.c_str());
}
BENCHMARK(BM_WriteBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

//===--- Reading ----------------------------------------------------------===//

/// Reads the file of n body maps.
void readMapping(benchmark::State &state, int n) {
  const std::string &path = ensureFile(n);
  for (auto _ : state) {
    ZaUnlockedMapping m;
    if (!m.readFile(path.c_str(), true) || m.bodyMaps.count() != n)
      state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(state.iterations() * fileBytes(n));
}

void BM_ReadBaseline(benchmark::State &state) {
  const std::string &path = ensureFile(baseSize());
  const std::int64_t bytes = fileBytes(baseSize());
  for (auto _ : state)
    benchmark::DoNotOptimize(lwbench::sumOfNumbers(path.c_str(), bytes));
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

//===--- Growth -----------------------------------------------------------===//

/// Compares the mapping of n body maps with a copy whose body maps stand in
/// reverse order.
void equalMappings(benchmark::State &state, int n) {
  const ZaUnlockedMapping &m = mappingOf(n);
  ZaUnlockedMapping reversed;
  for (int body = n; body >= 1; --body)
    reversed.addBodyMap(new ZaUnlockedBodyMap(*m.byBodyId(body)));
  for (auto _ : state)
    if (!(m == reversed))
      state.SkipWithError("not equal");
}

void matchMappings(benchmark::State &state, int n) {
  const ZaUnlockedMapping &m = mappingOf(n);
  const ZaUnlockedMapping copy(m);
  for (auto _ : state)
    if (!m.transformsMatch(copy, nullptr))
      state.SkipWithError("no match");
}

/// Merges the mapping of n body maps with itself, shifted past its bodies.
void mergeMappings(benchmark::State &state, int n) {
  const ZaUnlockedMapping &m = mappingOf(n);
  for (auto _ : state) {
    ZaUnlockedMapping out;
    out.merge(m, m, n, -1);
    if (out.bodyMaps.count() != 2 * n)
      state.SkipWithError("merge failed");
  }
}

const char *const kGrowing[] = {"read", "equal", "match", "merge"};

} // namespace

int main(int argc, char **argv) {
  void (*const operations[])(benchmark::State &, int) = {
      readMapping, equalMappings, matchMappings, mergeMappings};
  for (int i = 0; i < 4; ++i)
    for (int n : {baseSize(), 10 * baseSize()})
      benchmark::RegisterBenchmark(
          (std::string(kGrowing[i]) + "/" + std::to_string(n)).c_str(),
          operations[i], n)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  lwbench::RealTimeReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  const std::string small = std::to_string(baseSize()) + "/real_time";
  const std::string large = std::to_string(10 * baseSize()) + "/real_time";
  std::printf(
      "\nwriting: %.2f of the to_chars baseline's speed (target 0.33)\n"
      "reading: %.2f of the from_chars baseline's speed (target 0.20)\n",
      reporter.ratio("BM_WriteBaseline/real_time", "BM_WriteMapping/real_time"),
      reporter.ratio("BM_ReadBaseline/real_time", "read/" + small));
  for (const char *name : kGrowing)
    std::printf("%s: %.1f times the time for ten times the body maps "
                "(linear: about 10)\n",
                name,
                reporter.ratio(std::string(name) + "/" + large,
                               std::string(name) + "/" + small));
  work.remove();
  return 0;
}

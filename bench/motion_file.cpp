//===- bench/motion_file.cpp - Saving and loading motion files ------------===//
//
// A motion of 10^5 frames of 100 variables (10^3 under LW_BENCH_SMOKE), two
// frames per master timecode frame and two tags on every tenth frame, is
// made in memory once per size, saved as a text and as a binary file and
// loaded back; the sizes are a tenth of that and the whole, to show that
// the time is linear in the frames. Beside each, a baseline does the least
// any writer or reader of the file must:
//
//   text    formatting the values and variable ids with std::to_chars (8
//           significant digits) into a buffer written with fwrite, and
//           reading the file with fread and parsing every number with
//           std::from_chars;
//   binary  copying the same records into a buffer with a byte swap per
//           value, written with fwrite, and reading them back with fread
//           and a byte swap into floats.
//
// The summary gives each operation's speed as a share of its baseline's
// (targets: text a third, binary a tenth), the time of the large size over
// the small one (10 when linear), and the peak memory of a load over
// ZaMotion::bytesFor (target: at most 2).
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int variableCount = 100;

int largeSize() { return lwbench::smoke() ? 1000 : 100000; }

lwbench::WorkDirectory work("/tmp/lw-bench-motion-XXXXXX");

std::string pathFor(int frames, bool binary) {
  return work.file("motion" + std::to_string(frames) +
                   (binary ? ".bin" : ".txt"));
}

using lwbench::fileBytes;

/// The motion of a size, built once.
const ZaMotion &sourceMotion(int frames) {
  static std::map<int, std::unique_ptr<ZaMotion>> motions;
  std::unique_ptr<ZaMotion> &slot = motions[frames];
  if (!slot) {
    slot.reset(new ZaMotion());
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-3.2f, 3.2f);
    for (int id = 1; id <= frames; ++id) {
      ZaFrame f(id, variableCount);
      for (ZaVar &v : f)
        v = value(random);
      const int n = (id - 1) / 2; // two frames per timecode frame
      f.setTimecode("master",
                    packTimecodeValues(n / 108000 % 24, n / 1800 % 60,
                                       n / 30 % 60, n % 30, 0),
                    0.0f);
      if (id % 10 == 0) {
        f.setTag("take", "take 12");
        f.setTag("note", "ball \"caught\"");
      }
      slot->appendFrame(f);
    }
    slot->computeTimecodeFractions();
  }
  return *slot;
}

/// The file of a size and kind, saved once before anything loads it.
void ensureFile(int frames, bool binary) {
  static std::map<std::string, bool> saved;
  const std::string path = pathFor(frames, binary);
  if (saved[path])
    return;
  ZaMotion m = sourceMotion(frames);
  m.fileKind = binary ? 2 : 1;
  saveMotion(m, path.c_str());
  saved[path] = !ztStatus.hasError();
}

//===--- The library ------------------------------------------------------===//

void saveBench(benchmark::State &state, bool binary) {
  const int frames = int(state.range(0));
  ZaMotion m = sourceMotion(frames);
  m.fileKind = binary ? 2 : 1;
  const std::string path = pathFor(frames, binary) + ".saved";
  for (auto _ : state) {
    saveMotion(m, path.c_str());
    if (ztStatus.hasMessages())
      state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * fileBytes(path));
  ::unlink(path.c_str());
}

void loadBench(benchmark::State &state, bool binary) {
  const int frames = int(state.range(0));
  ensureFile(frames, binary);
  const std::string path = pathFor(frames, binary);
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t before = lwbench::resetPeak();
    {
      ZaMotion m;
      loadMotion(m, path.c_str());
      if (ztStatus.hasMessages() || m.frameCount() != frames)
        state.SkipWithError("load failed");
      peak = lwbench::statusBytes("VmHWM") - before;
    }
  }
  state.SetBytesProcessed(state.iterations() * fileBytes(path));
  state.counters["peak_per_bytesFor"] =
      double(peak) / double(ZaMotion::bytesFor(variableCount, frames));
}

void BM_SaveText(benchmark::State &state) { saveBench(state, false); }
void BM_LoadText(benchmark::State &state) { loadBench(state, false); }
void BM_SaveBinary(benchmark::State &state) { saveBench(state, true); }
void BM_LoadBinary(benchmark::State &state) { loadBench(state, true); }

//===--- Baselines --------------------------------------------------------===//

void BM_TextWriteBaseline(benchmark::State &state) {
  const int frames = int(state.range(0));
  const ZaMotion &m = sourceMotion(frames);
  const std::string path = pathFor(frames, false) + ".baseline";
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    lwbench::FloorWriter out(path, buffer);
    for (const ZaFrame *f : m.frames)
      for (int k = 0; k < f->count(); ++k) {
        out.makeRoom();
        out.at = std::to_chars(out.at, out.end, double(float((*f)[k])),
                               std::chars_format::general, 8)
                     .ptr;
        *out.at++ = ' ';
        out.at = std::to_chars(out.at, out.end, k + 1).ptr;
        *out.at++ = '\n';
      }
  }
  state.SetBytesProcessed(state.iterations() *
                          fileBytes(pathFor(frames, false)));
  ::unlink(path.c_str());
}

void BM_TextReadBaseline(benchmark::State &state) {
  const int frames = int(state.range(0));
  ensureFile(frames, false);
  const std::string path = pathFor(frames, false);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        lwbench::sumOfNumbers(path.c_str(), fileBytes(path)));
  state.SetBytesProcessed(state.iterations() * fileBytes(path));
}

std::uint32_t swapped(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return __builtin_bswap32(bits);
}

void BM_BinaryWriteBaseline(benchmark::State &state) {
  const int frames = int(state.range(0));
  const ZaMotion &m = sourceMotion(frames);
  const std::string path = pathFor(frames, true) + ".baseline";
  const std::size_t record = 4 * (variableCount + 8) + 40;
  std::vector<std::uint8_t> buffer(record * std::size_t(frames));
  for (auto _ : state) {
    std::uint8_t *p = buffer.data();
    for (const ZaFrame *f : m.frames) {
      const std::uint32_t id = __builtin_bswap32(std::uint32_t(f->frameId));
      std::memcpy(p, &id, 4);
      for (int k = 0; k < f->count(); ++k) {
        const std::uint32_t v = swapped((*f)[k]);
        std::memcpy(p + 10 + 4 * k, &v, 4);
      }
      p += record;
    }
    std::FILE *out = std::fopen(path.c_str(), "w");
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    std::fclose(out);
  }
  state.SetBytesProcessed(state.iterations() *
                          fileBytes(pathFor(frames, true)));
  ::unlink(path.c_str());
}

void BM_BinaryReadBaseline(benchmark::State &state) {
  const int frames = int(state.range(0));
  ensureFile(frames, true);
  const std::string path = pathFor(frames, true);
  const std::size_t record = 4 * (variableCount + 8) + 40;
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes(std::size_t(fileBytes(path)));
    std::FILE *in = std::fopen(path.c_str(), "r");
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    std::vector<float> values(std::size_t(frames) * variableCount);
    float *v = values.data();
    for (std::size_t at = 0; at + record <= n; at += record)
      for (int k = 0; k < variableCount; ++k) {
        std::uint32_t bits;
        std::memcpy(&bits, bytes.data() + at + 10 + 4 * k, 4);
        bits = __builtin_bswap32(bits);
        std::memcpy(v++, &bits, 4);
      }
    benchmark::DoNotOptimize(values.data());
  }
  state.SetBytesProcessed(state.iterations() * fileBytes(path));
}

void sizes(benchmark::internal::Benchmark *b) {
  b->Arg(largeSize() / 10)->Arg(largeSize());
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_SaveText)->Apply(sizes);
BENCHMARK(BM_TextWriteBaseline)->Apply(sizes);
BENCHMARK(BM_LoadText)->Apply(sizes);
BENCHMARK(BM_TextReadBaseline)->Apply(sizes);
BENCHMARK(BM_SaveBinary)->Apply(sizes);
BENCHMARK(BM_BinaryWriteBaseline)->Apply(sizes);
BENCHMARK(BM_LoadBinary)->Apply(sizes);
BENCHMARK(BM_BinaryReadBaseline)->Apply(sizes);

} // namespace

int main(int argc, char **argv) {
  lwbench::RealTimeReporter reporter;
  if (!lwbench::runBenchmarks(argc, argv, reporter))
    return 1;
  // Baseline time over the operation's, at the large size.
  auto share = [&](const char *operation, const char *baseline) {
    const double o = reporter.time(operation, largeSize());
    return o > 0 ? reporter.time(baseline, largeSize()) / o : 0.0;
  };
  // The large size's time over the small one's.
  auto growth = [&](const char *operation) {
    const double small = reporter.time(operation, largeSize() / 10);
    return small > 0 ? reporter.time(operation, largeSize()) / small : 0.0;
  };
  auto peak = [&](const char *operation) {
    return reporter.counter(lwbench::realTimeName(operation, largeSize()),
                            "peak_per_bytesFor");
  };
  std::printf(
      "\n%d frames x %d variables\n"
      "save text:   %.2f of the to_chars baseline's speed (target 0.33), "
      "x%.1f for 10 times the frames\n"
      "load text:   %.2f of the from_chars baseline's speed (target 0.33), "
      "x%.1f, peak %.2f x bytesFor (target 2)\n"
      "save binary: %.2f of the byte-swap baseline's speed (target 0.10), "
      "x%.1f\n"
      "load binary: %.2f of the byte-swap baseline's speed (target 0.10), "
      "x%.1f, peak %.2f x bytesFor (target 2)\n",
      largeSize(), variableCount, share("BM_SaveText", "BM_TextWriteBaseline"),
      growth("BM_SaveText"), share("BM_LoadText", "BM_TextReadBaseline"),
      growth("BM_LoadText"), peak("BM_LoadText"),
      share("BM_SaveBinary", "BM_BinaryWriteBaseline"), growth("BM_SaveBinary"),
      share("BM_LoadBinary", "BM_BinaryReadBaseline"), growth("BM_LoadBinary"),
      peak("BM_LoadBinary"));
  work.remove();
  return 0;
}

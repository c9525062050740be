//===- bench/tool_run.cpp - The whole tool run as a process ---------------===//
//
// The whole run of the tool, as a process: reading a large model, creating
// its bones and writing it as a description. Each model is a tree of bodies
// carrying textured quads of distinct corners, every corner with a flex
// effect, stored both as a version-1 model file and as a description:
// 10^3 bodies with 10^5, 10^6 and 4x10^6 vertices, and 10^4 and 10^5
// bodies of 16 vertices (a few thousand vertices on 50 bodies in the smoke
// run).
//
// "tool" times limbwright on each file and reports the median ratio of a
// tool run to a floor run just before it (time_vs_floor) and of the process's
// peak memory to the input's size (peak_vs_input). The floor ("baseline") only
// parses the numbers of the description of the same geometry with
// std::from_chars and formats them again with std::to_chars; version-1 runs are
// set against that floor too. Targets: at 10^6 vertices at most 1.5x the floor
// from a description and 1.3x from a version-1 file; at 10^5 bodies at
// most 2.5x; peak memory at most 4x a description and 3x a version-1 input at
// 10^6 and 4x10^6 vertices; time and memory linear in the vertices and in the
// bodies.
//
// The benchmark program runs the tool itself: started with "--limbwright"
// and the tool's arguments it is the tool, and it reports its own peak
// resident size to the benchmark when it ends.
//
//===----------------------------------------------------------------------===//

#include "bench/BenchSupport.h"
#include "model/ZaBody.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaVertexEffect.h"
#include "tool/ZaTool.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using lwbench::smoke;

lwbench::WorkDirectory work("/tmp/lw_bench_XXXXXX");

//===--- The model --------------------------------------------------------===//

/// A model of `bodies` bodies (body i's parent is (i - 1) / 4) with about
/// `vertices` vertices: textured quads of distinct corners, each corner
/// flexing toward its body's parent or, every other one, toward body 1.
void buildModel(ZaModel &model, int bodies, int vertices) {
  ZaMaterial skin;
  skin.id = 1;
  skin.name = "skin";
  skin.addAttribute(ZaMatDiffuseAttr(0.9f, 0.7f, 0.6f));
  model.addMaterial(skin);
  ZaMaterial bone;
  bone.id = 2;
  bone.name = "bone_material";
  model.addMaterial(bone);
  model.createRootBody();
  for (int id = 1; id <= bodies; ++id) {
    ZtCoordSystem cs;
    cs.setScalar(1.0f);
    cs.setTranslation(ZtPoint(0.5f * float(id % 7), 1.25f, -0.75f));
    model.createBody(id, (id - 1) / 4, ("body" + std::to_string(id)).c_str(),
                     cs);
  }
  const int quads = vertices / (4 * bodies);
  static const float corner[4][2] = {
      {0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
  for (int id = 1; id <= bodies; ++id) {
    for (int q = 0; q < quads; ++q) {
      ZaTexturedPolygon p;
      p.bodyId = id;
      p.materialId = 1;
      p.vertices.setSize(4);
      p.textureCoords.setSize(4);
      for (int c = 0; c < 4; ++c) {
        const float x = float(q % 64) + corner[c][0];
        const float y = float(q / 64) + corner[c][1];
        ZaVertex *v = new (&p.vertices[c])
            ZaVertex(ZtPoint(x * 0.731f, y * 1.317f, float(id) * 0.0625f));
        if (c % 2 == 0 || id == 1)
          v->addEffect(new ZaVertexFlexEffect(0.5f + 0.01f * float(c)));
        else
          v->addEffect(new ZaVertexFlex2Effect(0.25f, 1));
        new (&p.textureCoords[c]) ZaTextureCoords(x / 64.0f, y / 64.0f);
      }
      p.vertexCount = 4;
      model.addTexturedPolygon(id, p);
    }
  }
}

struct Input {
  std::string path;
  long long bytes = 0;
};

/// A model's size: its bodies and its vertices.
struct Geometry {
  int bodies;
  int vertices;
  bool operator<(const Geometry &o) const {
    return bodies != o.bodies ? bodies < o.bodies : vertices < o.vertices;
  }
};

/// The two files of a geometry, made once.
const Input &inputFile(const Geometry &geometry, bool description) {
  static std::map<std::pair<Geometry, bool>, Input> made;
  Input &input = made[{geometry, description}];
  if (!input.path.empty())
    return input;
  input.path = work.file("model" + std::to_string(geometry.bodies) + "_" +
                         std::to_string(geometry.vertices) +
                         (description ? ".kel" : "_v1.kel"));
  ZaModel model;
  buildModel(model, geometry.bodies, geometry.vertices);
  if (description)
    model.writeFile(input.path.c_str());
  else
    model.writeVersion1File(input.path.c_str());
  if (ztReportStatus())
    std::abort();
  input.bytes = lwbench::fileBytes(input.path);
  return input;
}

//===--- The baseline -----------------------------------------------------===//

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' ||
         c == 'e' || c == 'E';
}

/// Parses every number of the file and formats it again; the seconds taken.
double baselineSeconds(const Input &input) {
  const auto start = std::chrono::steady_clock::now();
  std::ifstream in(input.path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string out;
  out.reserve(text.size());
  const char *p = text.data();
  const char *end = p + text.size();
  char digits[32];
  while (p < end) {
    if (!isNumberChar(*p)) {
      ++p;
      continue;
    }
    double value = 0;
    const std::from_chars_result r = std::from_chars(p, end, value);
    if (r.ec != std::errc() || r.ptr == p) {
      ++p;
      continue;
    }
    p = r.ptr;
    const std::to_chars_result w = std::to_chars(
        digits, digits + sizeof digits, value, std::chars_format::general, 6);
    out.append(digits, w.ptr);
    out.push_back(' ');
  }
  std::ofstream(work.file("baseline.out"), std::ios::binary) << out;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

//===--- The tool as a process --------------------------------------------===//

struct ProcessRun {
  double seconds = 0;
  long long peakBytes = 0;
  int status = -1;
};

/// The tool's process reports its peak resident size on this descriptor.
constexpr int kPeakFd = 3;

/// Runs the tool as a process of its own. Its peak memory is the one it
/// reports itself: the rusage of a forked child also counts the pages it
/// shared with this process before the exec.
ProcessRun runTool(const std::string &input, const std::string &output) {
  int peakPipe[2];
  if (::pipe(peakPipe) != 0)
    peakPipe[0] = peakPipe[1] = -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    if (peakPipe[1] >= 0)
      ::dup2(peakPipe[1], kPeakFd);
    const char *argv[] = {"limbwright-bench", "--limbwright",  input.c_str(),
                          output.c_str(),     "bone_material", nullptr};
    ::execv("/proc/self/exe", const_cast<char *const *>(argv));
    _exit(98);
  }
  if (peakPipe[1] >= 0)
    ::close(peakPipe[1]);
  int status = 0;
  struct rusage usage;
  ::wait4(pid, &status, 0, &usage);
  ProcessRun run;
  run.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  long long reported = 0;
  if (peakPipe[0] >= 0) {
    if (::read(peakPipe[0], &reported, sizeof reported) != sizeof reported)
      reported = 0;
    ::close(peakPipe[0]);
  }
  run.peakBytes = reported > 0 ? reported : (long long)usage.ru_maxrss * 1024;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

/// The geometry of a benchmark's arguments.
Geometry geometryOf(const benchmark::State &state) {
  return {int(state.range(0)), int(state.range(1))};
}

void toolRun(benchmark::State &state, bool description) {
  const Geometry geometry = geometryOf(state);
  const Input &input = inputFile(geometry, description);
  const Input &floorInput = inputFile(geometry, true);
  const std::string output = work.file("out.kel");
  double seconds = 0;
  std::vector<double> ratios;
  long long peak = 0;
  for (auto _ : state) {
    // Each tool run is paired with a floor run just before it, so that a
    // busy machine slows both alike.
    const double floor = baselineSeconds(floorInput);
    const ProcessRun run = runTool(input.path, output);
    if (run.status != 0) {
      state.SkipWithError("the tool failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
    ratios.push_back(run.seconds / floor);
    peak = std::max(peak, run.peakBytes);
  }
  std::sort(ratios.begin(), ratios.end());
  const double perRun = seconds / double(state.iterations());
  state.SetBytesProcessed(input.bytes * state.iterations());
  state.counters["input_MB"] = double(input.bytes) / 1e6;
  state.counters["time_vs_floor"] = ratios[ratios.size() / 2];
  state.counters["peak_vs_input"] = double(peak) / double(input.bytes);
  state.counters["ns_per_vertex"] = perRun * 1e9 / double(geometry.vertices);
}

void baseline(benchmark::State &state) {
  const Input &input = inputFile(geometryOf(state), true);
  for (auto _ : state)
    state.SetIterationTime(baselineSeconds(input));
  state.SetBytesProcessed(input.bytes * state.iterations());
}

/// The geometries of a run: vertices on 10^3 bodies, then bodies of 16
/// vertices.
std::vector<Geometry> geometries() {
  if (smoke())
    return {{50, 4000}, {50, 20000}};
  return {{1000, 100000},
          {1000, 1000000},
          {1000, 4000000},
          {10000, 160000},
          {100000, 1600000}};
}

void registerAll() {
  const int iterations = smoke() ? 1 : 5;
  for (const Geometry &g : geometries()) {
    for (bool description : {false, true}) {
      const char *format = description ? "description" : "version1";
      benchmark::RegisterBenchmark(
          (std::string("tool/") + format).c_str(),
          [description](benchmark::State &s) { toolRun(s, description); })
          ->Args({g.bodies, g.vertices})
          ->UseManualTime()
          ->Iterations(iterations)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("baseline/description", baseline)
        ->Args({g.bodies, g.vertices})
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
  }
}

} // namespace

int main(int argc, char **argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--limbwright") == 0) {
    const int status = zatool::limbwrightMain(argc - 1, argv + 1);
    // The peak resident size of this process, 0 when it cannot be read.
    const long long peak = lwbench::statusBytes("VmHWM");
    // Fails harmlessly when started without the descriptor.
    const bool reported = ::write(kPeakFd, &peak, sizeof peak) == sizeof peak;
    (void)reported;
    return status;
  }
  setenv("KEL_DATA_DIR", work.path().c_str(), 1);
  benchmark::Initialize(&argc, argv);
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  work.remove();
  return 0;
}

// The whole run of the tool, as a process: reading a large model, creating
// its bones and writing it as a description. The model has 10^3 bodies in
// a tree and 10^5 or 10^6 vertices (a few thousand in the smoke run) on
// textured quads, every vertex with a flex effect, and is stored both as a
// version-1 model file and as a description.
//
// "tool" times limbwright on each file and reports the input's throughput,
// its speed relative to the baseline and the peak memory of the process
// relative to the input's size. "baseline" only parses the numbers of the
// same file with std::from_chars and formats them again with
// std::to_chars. Targets: at least a fifth of the baseline's speed, time
// linear in the vertices, peak memory at most 4 times the input.
//
// The benchmark program runs the tool itself: started with "--limbwright"
// and the tool's arguments it is the tool, and it reports its own peak
// resident size to the benchmark when it ends.

#include "model/ZaBody.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaVertexEffect.h"
#include "tool/ZaTool.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool smoke() { return std::getenv("LW_BENCH_SMOKE") != nullptr; }

std::string workDirectory() {
  static std::string dir = [] {
    char name[] = "/tmp/lw_bench_XXXXXX";
    return std::string(mkdtemp(name));
  }();
  return dir;
}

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

/// The two files of a size, made once.
const Input &inputFile(int vertices, bool description) {
  static std::map<std::pair<int, bool>, Input> made;
  Input &input = made[{vertices, description}];
  if (!input.path.empty())
    return input;
  input.path = workDirectory() + "/model" + std::to_string(vertices) +
               (description ? ".kel" : "_v1.kel");
  ZaModel model;
  buildModel(model, smoke() ? 50 : 1000, vertices);
  if (description)
    model.writeFile(input.path.c_str());
  else
    model.writeVersion1File(input.path.c_str());
  if (ztReportStatus())
    std::abort();
  struct stat st;
  ::stat(input.path.c_str(), &st);
  input.bytes = st.st_size;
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
  std::ofstream(workDirectory() + "/baseline.out", std::ios::binary) << out;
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

/// The peak resident size of this process (VmHWM), in bytes; 0 when it
/// cannot be read.
long long ownPeakBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 6, "VmHWM:") == 0)
      return std::atoll(line.c_str() + 6) * 1024;
  return 0;
}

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

void toolRun(benchmark::State &state, bool description) {
  const int vertices = int(state.range(0));
  const Input &input = inputFile(vertices, description);
  const double baseline = baselineSeconds(input);
  const std::string output = workDirectory() + "/out.kel";
  double seconds = 0;
  long long peak = 0;
  for (auto _ : state) {
    const ProcessRun run = runTool(input.path, output);
    if (run.status != 0) {
      state.SkipWithError("the tool failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
    peak = std::max(peak, run.peakBytes);
  }
  const double perRun = seconds / double(state.iterations());
  state.SetBytesProcessed(input.bytes * state.iterations());
  state.counters["input_MB"] = double(input.bytes) / 1e6;
  state.counters["speed_vs_baseline"] = baseline / perRun;
  state.counters["peak_vs_input"] = double(peak) / double(input.bytes);
  state.counters["ns_per_vertex"] = perRun * 1e9 / double(vertices);
}

void baseline(benchmark::State &state, bool description) {
  const Input &input = inputFile(int(state.range(0)), description);
  for (auto _ : state)
    state.SetIterationTime(baselineSeconds(input));
  state.SetBytesProcessed(input.bytes * state.iterations());
}

void registerAll() {
  const std::vector<int> sizes = smoke() ? std::vector<int>{4000, 20000}
                                         : std::vector<int>{100000, 1000000};
  for (bool description : {false, true}) {
    const char *format = description ? "description" : "version1";
    for (int n : sizes) {
      benchmark::RegisterBenchmark(
          (std::string("tool/") + format).c_str(),
          [description](benchmark::State &s) { toolRun(s, description); })
          ->Arg(n)
          ->UseManualTime()
          ->Iterations(smoke() ? 1 : 3)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(
          (std::string("baseline/") + format).c_str(),
          [description](benchmark::State &s) { baseline(s, description); })
          ->Arg(n)
          ->UseManualTime()
          ->Iterations(smoke() ? 1 : 3)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

void removeWorkDirectory() {
  const std::string dir = workDirectory();
  std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace

int main(int argc, char **argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--limbwright") == 0) {
    const int status = zatool::limbwrightMain(argc - 1, argv + 1);
    const long long peak = ownPeakBytes();
    // Fails harmlessly when started without the descriptor.
    const bool reported = ::write(kPeakFd, &peak, sizeof peak) == sizeof peak;
    (void)reported;
    return status;
  }
  setenv("KEL_DATA_DIR", workDirectory().c_str(), 1);
  benchmark::Initialize(&argc, argv);
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  removeWorkDirectory();
  return 0;
}

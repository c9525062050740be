// Converting a large model into a description and writing it. The model
// holds 10^6 vertices (10^4 in the smoke run) on grids of quads that share
// their corners, a flex effect on every vertex and blend effects on some.
//
// "write" reports the throughput of the written text; "baseline" formats
// the same numbers with std::to_chars into a buffer, the bound a writer
// could reach. The writer should reach at least a third of the baseline.

#include "description/ZaMDModel.h"
#include "model/ZaBody.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaVertexEffect.h"
#include "toolkit/text/ZtStatus.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <streambuf>

namespace {

bool smoke() { return std::getenv("LW_BENCH_SMOKE") != nullptr; }

/// A stream buffer that keeps nothing: a buffered stream whose cost is the
/// formatting and the buffer's own plumbing.
class DiscardingBuf : public std::streambuf {
public:
  DiscardingBuf() { setp(buffer_, buffer_ + sizeof buffer_); }
  long long bytes() const { return total_ + (pptr() - pbase()); }

protected:
  int overflow(int c) override {
    total_ += pptr() - pbase();
    setp(buffer_, buffer_ + sizeof buffer_);
    if (c != traits_type::eof())
      sputc(char(c));
    return 0;
  }

private:
  char buffer_[256 * 1024];
  long long total_ = 0;
};

/// Bodies of side x side grids of quads: about `vertices` vertices in all.
std::unique_ptr<ZaModel> makeModel(int vertices) {
  auto model = std::make_unique<ZaModel>();
  model->createRootBody();
  ZaMaterial skin;
  skin.id = 1;
  skin.name = "skin";
  model->addMaterial(skin);
  const int bodies = 10;
  const int side = 1;
  int perBody = vertices / bodies;
  int cells = side;
  while ((cells + 2) * (cells + 2) <= perBody)
    ++cells;
  ZtCoordSystem identity;
  identity.setScalar(1.0f);
  for (int b = 1; b <= bodies; ++b) {
    model->createBody(b, b - 1, "Grid Body", identity);
    auto corner = [&](int i, int j) {
      ZaVertex v(ZtPoint(0.001f * float(i) + float(b), 0.37f * float(j),
                         0.5f / float(1 + i + j)));
      v.addEffect(new ZaVertexFlexEffect(float(i) / float(cells)));
      if ((i + j) % 16 == 0)
        v.addEffect(new ZaVertexBlendEffect(ZtPoint(0.1f, 0.2f, 0.3f),
                                            ZtStr("Face"), ZtStr("smile")));
      return v;
    };
    for (int i = 0; i < cells; ++i)
      for (int j = 0; j < cells; ++j) {
        ZaPolygon quad;
        quad.bodyId = b;
        quad.materialId = 1;
        quad.vertices.resize(4);
        quad.vertices[0] = corner(i, j);
        quad.vertices[1] = corner(i + 1, j);
        quad.vertices[2] = corner(i + 1, j + 1);
        quad.vertices[3] = corner(i, j + 1);
        quad.vertexCount = 4;
        model->addPolygon(b, quad);
      }
  }
  return model;
}

int vertexCount() { return smoke() ? 10000 : 1000000; }

const ZaModel &sharedModel() {
  static std::unique_ptr<ZaModel> model = makeModel(vertexCount());
  return *model;
}

const ZaMDModel &sharedDescription() {
  static std::unique_ptr<ZaMDModel> description = [] {
    auto d = std::make_unique<ZaMDModel>();
    d->fromModel(sharedModel(), true);
    return d;
  }();
  return *description;
}

void convert(benchmark::State &state) {
  const ZaModel &model = sharedModel();
  for (auto _ : state) {
    ZaMDModel description;
    description.fromModel(model, true);
    benchmark::DoNotOptimize(description.vertexSets.count());
  }
}

void write(benchmark::State &state) {
  const ZaMDModel &description = sharedDescription();
  long long bytes = 0;
  for (auto _ : state) {
    DiscardingBuf buf;
    std::ostream out(&buf);
    description.write(out);
    bytes = buf.bytes();
    if (ztStatus.hasError())
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

/// The numbers of the description, formatted as the writer formats them.
void baseline(benchmark::State &state) {
  const ZaMDModel &description = sharedDescription();
  static char buffer[256 * 1024];
  long long bytes = 0;
  for (auto _ : state) {
    char *p = buffer;
    long long total = 0;
    auto room = [&](int n) {
      if (buffer + sizeof buffer - p < n) {
        total += p - buffer;
        p = buffer;
      }
    };
    auto put = [&](float v) {
      room(32);
      p = std::to_chars(p, p + 32, double(v), std::chars_format::general, 6)
              .ptr;
      *p++ = ' ';
    };
    auto putInt = [&](int v) {
      room(16);
      p = std::to_chars(p, p + 16, v).ptr;
      *p++ = ' ';
    };
    auto endLine = [&] { p[-1] = '\n'; };
    for (const ZtDLListNode *n = description.vertexSets.head(); n;
         n = n->next) {
      const ZaMDVertices *v = *static_cast<ZaMDVertices **>(n->data);
      for (const ZtPoint &c : v->coordinates) {
        put(c.x), put(c.y), put(c.z), endLine();
      }
      for (const ZtDLListNode *e = v->effects.head(); e; e = e->next) {
        const ZaMDVEffects *fx = *static_cast<ZaMDVEffects **>(e->data);
        for (const ZtDLListNode *f = fx->flex.head(); f; f = f->next)
          for (const auto &w :
               (*static_cast<ZaMDFlexVEffects **>(f->data))->weights) {
            put(w.weight), putInt(w.vertex), endLine();
          }
        for (const ZtDLListNode *b = fx->blend.head(); b; b = b->next)
          for (const auto &x :
               (*static_cast<ZaMDBlendVEffects **>(b->data))->vectors) {
            put(x.x), put(x.y), put(x.z), putInt(x.vertex), endLine();
          }
      }
    }
    for (const ZtDLListNode *n = description.geometries.head(); n;
         n = n->next) {
      const ZaMDGeometry *g = *static_cast<ZaMDGeometry **>(n->data);
      for (const ZtDLListNode *m = g->materialGroups.head(); m; m = m->next) {
        const ZaMDMaterialGroup *group =
            *static_cast<ZaMDMaterialGroup **>(m->data);
        for (const ZtDLListNode *l = group->polygons.head(); l; l = l->next) {
          for (int index : *static_cast<ZtDArray<int> *>(l->data))
            putInt(index);
          endLine();
        }
      }
    }
    bytes = total + (p - buffer);
    benchmark::DoNotOptimize(buffer[0]);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

void setUp(benchmark::internal::Benchmark *b) {
  b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(convert)->Apply(setUp);
BENCHMARK(write)->Apply(setUp);
BENCHMARK(baseline)->Apply(setUp);

BENCHMARK_MAIN();

//===- tests/description/DescriptionTestSupport.h - Helpers -----*- C++ -*-===//
//
// Small models, written texts and the message list, for the description
// tests.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TESTS_DESCRIPTION_DESCRIPTIONTESTSUPPORT_H
#define LW_TESTS_DESCRIPTION_DESCRIPTIONTESTSUPPORT_H

#include "description/ZaMDModel.h"
#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaMatAttr.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaPolygon.h"
#include "model/ZaSliderGroup.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "model/ZaVertexEffect.h"
#include "toolkit/text/ZtStatus.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace mdtest {

/// The texts of the process-wide messages, newest first.
inline std::vector<std::string> messages() {
  std::vector<std::string> out;
  for (const ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    out.push_back(m->text().cStr());
  return out;
}

/// The description as ZaMDModel::write writes it.
inline std::string written(const ZaMDModel &description) {
  std::ostringstream out;
  description.write(out);
  return out.str();
}

/// The export of the model (merging on), written.
inline std::string exported(const ZaModel &model, bool merge = true) {
  ZaMDModel description;
  description.fromModel(model, merge);
  return written(description);
}

/// The whole content of a file; "" when it cannot be read.
inline std::string fileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The text of a gzip-compressed file, as "gzip -dc" gives it; "" after a
/// failure.
inline std::string decompressedText(const std::string &path) {
  std::string command = "gzip -dc '" + path + "'";
  std::FILE *pipe = ::popen(command.c_str(), "r");
  if (!pipe)
    return "";
  std::string text;
  char chunk[4096];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe))
    text.append(chunk, n);
  return ::pclose(pipe) == 0 ? text : "";
}

/// The golden file of that name below tests/data/description.
inline std::string golden(const std::string &name) {
  return fileText(std::string(LW_TEST_DATA_DIR) + "/description/" + name);
}

/// A coordinate system that translates by (x, y, z).
inline ZtCoordSystem translation(float x, float y, float z) {
  ZtCoordSystem m;
  m.setScalar(1.0f);
  m.setTranslation(ZtPoint(x, y, z));
  return m;
}

/// A model holding only the root body.
inline void addRoot(ZaModel &model) { model.createRootBody(); }

/// Adds body (id, parent id, name) at translation t.
inline ZaBody *addBody(ZaModel &model, int id, int parentId, const char *name,
                       const ZtPoint &t = ZtPoint()) {
  return model.createBody(id, parentId, name, translation(t.x, t.y, t.z));
}

/// A material with a diffuse colour.
inline ZaMaterial material(int id, const char *name, float r, float g,
                           float b) {
  ZaMaterial m;
  m.id = id;
  m.name = name;
  m.addAttribute(ZaMatDiffuseAttr(r, g, b));
  return m;
}

/// A new slider group "Face" with the sliders "smile" and "blink", for the
/// caller's list to own.
inline ZaSliderGroup *faceSliderGroup() {
  ZaSliderGroup *face = new ZaSliderGroup;
  face->name = "Face";
  face->sliderNames.resize(2);
  face->sliderNames[0] = "smile";
  face->sliderNames[1] = "blink";
  return face;
}

/// A vertex at p, without effects.
inline ZaVertex vertex(float x, float y, float z) {
  return ZaVertex(ZtPoint(x, y, z));
}

/// A polygon of the given corners.
inline ZaPolygon polygon(int bodyId, int materialId,
                         std::initializer_list<ZaVertex> corners) {
  ZaPolygon p;
  p.bodyId = bodyId;
  p.materialId = materialId;
  ZtDArray<ZaVertex> vs;
  for (const ZaVertex &v : corners) {
    int n = vs.count();
    vs.resize(n + 1);
    vs[n] = v;
  }
  p.setVertices(vs);
  return p;
}

/// A triangle strip of the given vertices, without swap flags.
inline ZaTMesh strip(int bodyId, int materialId,
                     std::initializer_list<ZaVertex> corners) {
  ZaTMesh m;
  m.bodyId = bodyId;
  m.materialId = materialId;
  for (const ZaVertex &v : corners) {
    int n = m.vertices.count();
    m.vertices.resize(n + 1);
    m.vertices[n] = v;
    m.swapFlags.resize(n + 1);
    m.swapFlags[n] = 0;
  }
  return m;
}

/// A bone of a body from a to b.
inline ZaBone bone(int bodyId, int materialId, const ZtPoint &a,
                   const ZtPoint &b) {
  ZaBone bone;
  bone.bodyId = bodyId;
  bone.materialId = materialId;
  bone.first = a;
  bone.second = b;
  return bone;
}

/// A stream buffer that takes `limit` characters and refuses the rest.
class LimitedBuf : public std::streambuf {
public:
  explicit LimitedBuf(std::size_t limit) : limit_(limit) {}
  std::string text;

protected:
  int overflow(int c) override {
    if (c == traits_type::eof() || text.size() >= limit_)
      return traits_type::eof();
    text += char(c);
    return c;
  }
  std::streamsize xsputn(const char *s, std::streamsize n) override {
    std::streamsize room = std::streamsize(limit_ - text.size());
    std::streamsize taken = n < room ? n : room;
    text.append(s, std::size_t(taken));
    return taken;
  }

private:
  std::size_t limit_;
};

} // namespace mdtest

#endif // LW_TESTS_DESCRIPTION_DESCRIPTIONTESTSUPPORT_H

//===- tests/model/ModelFileTestSupport.h - File helpers --------*- C++ -*-===//

#ifndef LW_TESTS_MODEL_MODELFILETESTSUPPORT_H
#define LW_TESTS_MODEL_MODELFILETESTSUPPORT_H

#include "model/ZaModel.h"
#include "model/ZaModelFile.h"
#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/text/ZtStatus.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace v1 {

/// The path of a fixture below tests/data/model.
inline std::string fixturePath(const std::string &name) {
  return std::string(LW_TEST_DATA_DIR) + "/model/" + name;
}

/// The text of a fixture.
inline std::string fixture(const std::string &name) {
  std::ifstream in(fixturePath(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Reads a model file from \p is as the model file entry point does: the
/// header check, the version, then the records. True when no error is
/// pending afterwards.
inline bool readStream(ZaModel &model, std::istream &is) {
  float version = 0.0f;
  if (!readModelHeader(is, &version))
    return false;
  model.fileVersion = version;
  model.readVersion1(is);
  return !ztStatus.hasError();
}

inline bool readText(ZaModel &model, const std::string &text) {
  std::istringstream is(text);
  return readStream(model, is);
}

/// Reads a fixture through the stream the tool reads files with.
inline bool readFixture(ZaModel &model, const std::string &name) {
  ZtCompIFStream is;
  is.open(ZtStr(fixturePath(name).c_str()));
  return is && readStream(model, is);
}

/// The whole file that the writer makes of \p model.
inline std::string written(const ZaModel &model) {
  std::ostringstream os;
  model.writeVersion1(os);
  return os.str();
}

/// The first line of every message, newest first.
inline std::vector<std::string> messageHeads() {
  std::vector<std::string> heads;
  for (const ZtStatusMessage *m = ztStatus.head(); m; m = m->next()) {
    std::string text = m->text().cStr();
    heads.push_back(text.substr(0, text.find('\n')));
  }
  return heads;
}

/// The entry \p index of a list (which must have one there).
template <typename T> T entry(const ZtList<T> &list, int index = 0) {
  ZtListIter<T> it(list);
  for (int i = 0; i < index; ++i)
    it.next();
  return *it.data();
}

/// The newest message in full.
inline std::string newestText() {
  return ztStatus.head() ? ztStatus.head()->text().cStr() : "";
}

} // namespace v1

#endif // LW_TESTS_MODEL_MODELFILETESTSUPPORT_H

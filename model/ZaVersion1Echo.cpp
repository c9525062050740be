//===- model/ZaVersion1Echo.cpp - The last good record below an error -----===//
//
// When a record fails, the record read before it is written out again,
// with its own writer, below the error: the reader of the message sees
// where in the file reading stopped. Long records show their first five
// lines.
//
//===----------------------------------------------------------------------===//

#include "model/ZaVersion1Reader.h"

#include "model/ZaBody.h"
#include "model/ZaBone.h"
#include "model/ZaFlexiblePolygon.h"
#include "model/ZaLight.h"
#include "model/ZaLightingModel.h"
#include "model/ZaMaterial.h"
#include "model/ZaModel.h"
#include "model/ZaMuscle.h"
#include "model/ZaPolygon.h"
#include "model/ZaTMesh.h"
#include "model/ZaTexturedPolygon.h"
#include "model/ZaTexturedTMesh.h"
#include "toolkit/containers/ZtOwnedList.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"

#include <cstring>

namespace {

constexpr int echoedLines = 5;

/// Writes \p element with its record writer; nothing for null.
template <typename T> void writeRecord(std::ostream &os, const T *element) {
  if (element)
    element->write(os);
}

/// \p text cut after its fifth line when more follows.
ZtStr firstLines(const char *text) {
  const char *p = text;
  for (int line = 0; line < echoedLines; ++line) {
    p = std::strchr(p, '\n');
    if (!p)
      return ZtStr(text);
    ++p;
  }
  if (*p == '\0')
    return ZtStr(text);
  return ZtStr(text, int(p - text)) + "(subsequent lines omitted)\n";
}

} // namespace

void ZaVersion1Reader::writeLastRecord(std::ostream &os) const {
  switch (lastTag_) {
  case 'X':
    return writeRecord(os, lastBody_);
  case 'M':
    return writeRecord(os, zt::lastOwned(model_.materials));
  case 'G':
    return writeRecord(os, zt::lastOwned(model_.lightingModels));
  case 'I':
    return writeRecord(os, zt::lastOwned(model_.lights));
  case 'm':
    return writeRecord(os, zt::lastOwned(model_.muscles));
  case 'B':
    return writeRecord(os, bones_.last());
  case 'F':
    return writeRecord(os, polygons_.last());
  case 'P':
    return writeRecord(os, texturedPolygons_.last());
  case 'f':
    return writeRecord(os, flexiblePolygons_.last());
  case 'T':
    return writeRecord(os, tMeshes_.last());
  case 't':
    return writeRecord(os, texturedTMeshes_.last());
  default: // "#", "V" and "S" leave nothing to show
    return;
  }
}

void ZaVersion1Reader::echoLastRecord() {
  if (lastTag_ == 0) {
    ztError("Unable to read first object from file.");
    return;
  }
  ZtStatus saved(ztStatus);
  ztStatus.clear();
  ZtOSStream os;
  writeLastRecord(os);
  ztStatus = saved;
  ZtStr text = firstLines(os.text());
  if (ZtStatusMessage *newest = ztStatus.head())
    newest->appendLine(ZtStr("\nThe last successfully read object was:\n") +
                       text);
}

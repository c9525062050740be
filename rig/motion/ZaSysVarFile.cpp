//===- rig/motion/ZaSysVarFile.cpp - System-variable files by path --------===//

#include "rig/motion/ZaSysVarFile.h"

#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarKeywords.h"
#include "rig/motion/ZaSysVarRecords.h"
#include "toolkit/containers/ZtIntArray.h"
#include "toolkit/streams/ZtCompIFStream.h"
#include "toolkit/streams/ZtCompOFStream.h"
#include "toolkit/streams/ZtTargetFile.h"
#include "toolkit/system/ZtFileServices.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <limits>

namespace {

const char *orEmpty(const char *path) { return path ? path : ""; }

/// Reads what is left, so that a decompressor finishes before the close.
void discardRest(std::istream &is) {
  is.ignore(std::numeric_limits<std::streamsize>::max());
}

/// Opens path for reading; false after "Unable to open file '%s'.".
bool openInput(ZtCompIFStream &is, const char *path) {
  is.open(ZtStr(orEmpty(path)));
  if (is)
    return true;
  ztError(ZtStr("Unable to open file '") + orEmpty(path) + "'.");
  return false;
}

/// Opens path and reads the header of a motion file into kind; false after
/// the messages, a rejected header's ending in rejected.
bool openWithHeader(ZtCompIFStream &is, const char *path, const char *rejected,
                    int *kind) {
  if (!openInput(is, path))
    return false;
  if (readSysVarHeader(is, nullptr, kind))
    return true;
  ztError("Unable to validate datafile header.");
  ztError("%s", rejected);
  return false;
}

/// Passes the ids of the file's frames in file order to visit until it
/// answers false or an error ends the scan. The frame count is given to
/// start first.
template <typename Start, typename Visit>
void scanFrameIds(const char *path, Start start, Visit visit) {
  ZtCompIFStream is;
  int kind = 0;
  if (!openWithHeader(is, path, "Invalid Kel System Variable File.", &kind))
    return;
  int count = 0, n = 0, hasTimecode = 0, frameSize = 0;
  if (!readCounts(is, &count, &n, kind))
    return;
  if (count < 0 || n < 0) {
    if (count < 0)
      ztError("Invalid number of frames (%d) in the motion.", count);
    else
      ztError("Invalid variable count");
    return;
  }
  if (kind == zarig::kBinaryKind &&
      !readBinaryFrameLayout(is, &hasTimecode, &frameSize))
    return;
  start(count);
  const ZtStatusMark mark;
  for (int j = 0; j < count; ++j) {
    const int id = kind == zarig::kBinaryKind ? readBinaryFrameId(is, frameSize)
                                              : readTextFrameId(is, n);
    if (mark.errorSince() || !visit(id))
      return;
  }
}

} // namespace

void saveMotion(const ZaMotion &motion, const char *path) {
  path = orEmpty(path);
  if (!zarig::checkWritableMotion(motion, motion.fileKind))
    return;
  ZtTargetFile target(path);
  if (!target.prepare())
    return;
  const ZtStatusMark mark;
  ZtCompOFStream os;
  os.open(target.writePath(), std::ios_base::out, ZtStr(path));
  if (!os || mark.errorSince()) {
    ztError("Unable to save file \"%s\".", path);
    return;
  }
  motion.write(os);
  if (mark.errorSince())
    return; // the writer's messages say what failed
  os.flush();
  bool failed = os.fail();
  // Closing waits for a compressor, which has written the file only then.
  os.close();
  failed = failed || os.fail() || mark.errorSince() || !target.commit();
  if (failed)
    ztError("Unable to save file \"%s\".", path);
}

void loadMotion(ZaMotion &motion, const char *path) {
  const ZtStatusMark mark;
  ZtCompIFStream is;
  is.open(ZtStr(orEmpty(path)));
  if (mark.errorSince())
    return; // opening said why
  if (!is) {
    ztError("Unable to open file '%s'.", orEmpty(path));
    return;
  }
  motion.read(is);
  // A decompressor that fails shows only when it is waited for, so the
  // stream is closed before the read is judged.
  const bool readFailed = mark.errorSince();
  is.close();
  if (!readFailed && mark.errorSince())
    motion.clear();
  if (mark.errorSince())
    ztError("Unable to read file '%s'.", orEmpty(path));
}

void loadPrediction(ZaMotion &motion, const char *path) {
  ZtCompIFStream is;
  if (openInput(is, path))
    motion.readPrediction(is);
}

void inspectSysVarFile(const char *path, int *frameCount, int *varCount) {
  if (!path || !fileExists(path)) {
    ztError("Unable to open file '%s'.", orEmpty(path));
    return;
  }
  ZtCompIFStream is;
  int kind = 0;
  if (!openWithHeader(is, path, "Not a valid Kel System Variable File.",
                      &kind)) {
    if (is.is_open()) // the header was rejected
      ztError("Unable to read file '%s'.", path);
    return;
  }
  if (readCounts(is, frameCount, varCount, kind))
    discardRest(is);
}

bool readSysVarFileHeader(const char *path, float *version, int *kind) {
  ZtCompIFStream is;
  if (!openInput(is, path))
    return false;
  const bool accepted = readSysVarHeader(is, version, kind);
  if (is.compressed())
    discardRest(is);
  return accepted;
}

bool isPredictionFile(const char *path) {
  ZtCompIFStream is;
  return openInput(is, path) && readPredictionHeader(is, nullptr);
}

void sysVarFileFrameIds(const char *path, ZtIntArray &out) {
  out.setSize(0);
  int padTo = 0;
  scanFrameIds(
      path,
      [&](int count) {
        padTo = count < zarig::kLastFrameId ? count : zarig::kLastFrameId;
      },
      [&](int id) {
        out.setSize(out.count() + 1);
        out[out.count() - 1] = id;
        return true;
      });
  for (int i = out.count(); i < padTo; ++i) {
    out.setSize(i + 1);
    out[i] = 0;
  }
}

bool sysVarFileHasFrame(const char *path, int id) {
  bool found = false;
  scanFrameIds(
      path, [](int) {},
      [&](int read) {
        found = read == id;
        return read < id;
      });
  return found;
}

//===- tests/driver/MotionCommands.cpp - Motion commands ------------------===//
//
//   motion-copy IN OUT [text|binary]
//   prediction-read IN OUT
//   motion-info IN
//   motion-has IN ID
//   motion-dump IN
//   motion-query IN OP ARGS
//   motion-edit IN OUT OP ARGS
//
// Motions are loaded with loadMotion and saved with saveMotion. A command
// whose load fails stops there: it prints nothing and writes no file.
// motion-dump prints "kind K", "variables M", then per frame "frame ID",
// "master hh:mm:ss:ff F" when it has one, "tag NAME VALUE" per tag and
// "values V1 ... Vn"; motion-edit prints those lines instead of saving
// when OUT is "-".
//
//===----------------------------------------------------------------------===//

#include "DriverCommands.h"

#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "toolkit/containers/ZtIntArray.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cstring>
#include <string>

namespace {

void dump(const ZaMotion &motion) {
  ResultLine("kind") << motion.fileKind;
  ResultLine("variables") << motion.numSysVars;
  for (const ZaFrame *frame : motion.frames) {
    ResultLine("frame") << frame->frameId;
    if (!frame->masterTimecode.isNull())
      ResultLine("master")
          << timecodeToPlainText(frame->masterTimecode.value(), false).cStr()
          << double(frame->masterFraction);
    if (frame->tags)
      for (ZtListIter<ZaFrameTag> it(*frame->tags); !it.atEnd(); it.next())
        ResultLine("tag") << it.data()->name.cStr() << it.data()->value.cStr();
    ResultLine values("values");
    for (const ZaVar &value : *frame)
      values << double(float(value));
  }
}

/// The 0 or 1 of argument i.
bool flag(const DriverArgs &args, int i, bool *value) {
  int v = 0;
  if (!args.integer(i, &v) || (v != 0 && v != 1))
    return false;
  *value = v == 1;
  return true;
}

/// n int arguments from first on.
bool ints(const DriverArgs &args, int first, int n, int *values) {
  for (int i = 0; i < n; ++i)
    if (!args.integer(first + i, &values[i]))
      return false;
  return true;
}

/// Exactly n int arguments from first on, and no more.
bool exactly(const DriverArgs &args, int first, int n, int *values) {
  return args.count() == first + n && ints(args, first, n, values);
}

/// An operation of motion-edit with its arguments (from argument 3 on).
struct EditOp {
  std::string name;
  int v[3] = {0, 0, 0};
  bool close = false;
  ZtIntArray ids;
  const char *text = nullptr; // the other motion, or the timecode name
};

/// The operations whose arguments are n ints, then with closes a 0 or 1.
struct IntOp {
  const char *name;
  int ints;
  bool closes;
};
constexpr IntOp kIntOps[] = {
    {"delete-odd", 2, true},   {"delete-outside", 2, true},
    {"delete-every", 3, true}, {"reverse", 2, false},
    {"shift", 3, false},       {"move", 2, false},
    {"copy-range", 2, false},
};

bool parseEdit(const DriverArgs &args, EditOp &op) {
  op.name = args[2];
  for (const IntOp &form : kIntOps)
    if (op.name == form.name)
      return form.closes ? args.count() == 4 + form.ints &&
                               ints(args, 3, form.ints, op.v) &&
                               flag(args, 3 + form.ints, &op.close)
                         : exactly(args, 3, form.ints, op.v);
  if (op.name == "delete") {
    if (args.count() < 4 || !flag(args, 3, &op.close))
      return false;
    for (int i = 4; i < args.count(); ++i) {
      int id = 0;
      if (!args.integer(i, &id))
        return false;
      op.ids.setSize(op.ids.count() + 1);
      op.ids[op.ids.count() - 1] = id;
    }
    return true;
  }
  if (op.name == "merge" || op.name == "append-after")
    return args.count() == 4 && (op.text = args[3]) != nullptr;
  if (op.name == "fractions") {
    op.text = args.count() == 4 ? args[3] : nullptr;
    return args.count() == 3 || args.count() == 4;
  }
  return false;
}

/// Runs the operation on m; false when it could not (its messages
/// pushed). copy-range makes output the motion to save.
bool runEdit(const EditOp &op, ZaMotion &m, ZaMotion &output, bool *useOutput) {
  const int *v = op.v;
  if (op.name.rfind("delete", 0) == 0) {
    int passed = 0;
    if (op.name == "delete")
      passed = m.deleteFrames(op.ids, op.close);
    else if (op.name == "delete-odd")
      passed = m.deleteOddFrames(v[0], v[1], op.close);
    else if (op.name == "delete-outside")
      passed = m.deleteFramesOutside(v[0], v[1], op.close);
    else
      passed = m.deleteEveryNthFrame(v[0], v[1], v[2], op.close);
    ResultLine("passed") << passed;
  } else if (op.name == "reverse") {
    m.reverseRange(v[0], v[1]);
  } else if (op.name == "shift") {
    m.shiftIds(v[0], v[1], v[2]);
  } else if (op.name == "move") {
    m.moveFrame(v[0], v[1]);
  } else if (op.name == "merge" || op.name == "append-after") {
    ZaMotion other;
    if (!readMotion(other, op.text))
      return false;
    if (op.name == "merge")
      m.merge(other);
    else
      ResultLine("first") << m.appendAfterLast(other);
  } else if (op.name == "copy-range") {
    output.fileKind = m.fileKind;
    m.copyRangeTo(output, v[0], v[1]);
    *useOutput = true;
  } else if (!op.text) { // fractions
    m.computeTimecodeFractions();
  } else {
    const ZtStr name(op.text);
    m.computeTimecodeFractions(name);
    for (const ZaFrame *frame : m.frames)
      if (frame->hasTimecode(name))
        ResultLine("fraction")
            << frame->frameId << double(frame->timecodeFraction(name));
  }
  return true;
}

} // namespace

DriverStatus motionCopy(const DriverArgs &args) {
  int kind = 0;
  if (args.count() == 3)
    kind = !std::strcmp(args[2], "text")     ? 1
           : !std::strcmp(args[2], "binary") ? 2
                                             : -1;
  if ((args.count() != 2 && args.count() != 3) || kind < 0)
    return DriverStatus::Usage;
  ZaMotion motion;
  if (!readMotion(motion, args[0]))
    return DriverStatus::Done;
  if (kind != 0)
    motion.fileKind = kind;
  saveMotion(motion, args[1]);
  return DriverStatus::Done;
}

DriverStatus predictionRead(const DriverArgs &args) {
  if (args.count() != 2)
    return DriverStatus::Usage;
  ZaMotion motion;
  const ZtStatusMark mark;
  loadPrediction(motion, args[0]);
  if (mark.errorSince())
    return DriverStatus::Done;
  motion.fileKind = 1;
  saveMotion(motion, args[1]);
  return DriverStatus::Done;
}

DriverStatus motionInfo(const DriverArgs &args) {
  if (args.count() != 1)
    return DriverStatus::Usage;
  const ZtStatusMark mark;
  int frames = 0, variables = 0;
  inspectSysVarFile(args[0], &frames, &variables);
  ZtIntArray ids;
  if (!mark.errorSince())
    sysVarFileFrameIds(args[0], ids);
  if (mark.errorSince())
    return DriverStatus::Done;
  ResultLine("frames") << frames;
  ResultLine("variables") << variables;
  ResultLine("ids") << ids;
  return DriverStatus::Done;
}

DriverStatus motionHas(const DriverArgs &args) {
  int id = 0;
  if (args.count() != 2 || !args.integer(1, &id))
    return DriverStatus::Usage;
  const ZtStatusMark mark;
  const bool has = sysVarFileHasFrame(args[0], id);
  if (!mark.errorSince())
    ResultLine("has") << int(has);
  return DriverStatus::Done;
}

DriverStatus motionDump(const DriverArgs &args) {
  if (args.count() != 1)
    return DriverStatus::Usage;
  ZaMotion motion;
  if (readMotion(motion, args[0]))
    dump(motion);
  return DriverStatus::Done;
}

DriverStatus motionQuery(const DriverArgs &args) {
  if (args.count() < 2)
    return DriverStatus::Usage;
  const char *op = args[1];
  int v[2] = {0, 0};
  const bool one = exactly(args, 2, 1, v), two = exactly(args, 2, 2, v);
  struct Query {
    const char *name;
    bool twoArgs;
    int (*run)(const ZaMotion &, const int *);
  };
  static const Query queries[] = {
      {"lower-bound", false,
       [](const ZaMotion &m, const int *a) { return m.lowerBound(a[0]); }},
      {"find", false,
       [](const ZaMotion &m, const int *a) {
         const ZaFrame *f = m.findFrame(a[0]);
         return f ? m.lowerBound(a[0]) : -1;
       }},
      {"count", true,
       [](const ZaMotion &m, const int *a) {
         return m.countFramesInRange(a[0], a[1]);
       }},
      {"after", true,
       [](const ZaMotion &m, const int *a) { return m.idAfter(a[0], a[1]); }},
      {"before", true,
       [](const ZaMotion &m, const int *a) { return m.idBefore(a[0], a[1]); }},
      {"nearest", true,
       [](const ZaMotion &m, const int *a) {
         return m.nearestFrame(a[0], a[1]);
       }},
      {"last-consecutive", false,
       [](const ZaMotion &m, const int *a) {
         return m.lastConsecutiveId(a[0]);
       }},
      {"next-free", false,
       [](const ZaMotion &m, const int *a) { return m.nextFreeId(a[0]); }},
  };
  const Query *query = nullptr;
  for (const Query &q : queries)
    if (!std::strcmp(q.name, op) && (q.twoArgs ? two : one))
      query = &q;
  const bool missing = !std::strcmp(op, "missing") && two;
  if (!query && !missing)
    return DriverStatus::Usage;
  ZaMotion motion;
  if (!readMotion(motion, args[0]))
    return DriverStatus::Done;
  if (query) {
    ResultLine("result") << query->run(motion, v);
    return DriverStatus::Done;
  }
  ZtIntArray ids;
  motion.missingIds(v[0], v[1], ids);
  ResultLine("ids") << ids;
  return DriverStatus::Done;
}

DriverStatus motionEdit(const DriverArgs &args) {
  EditOp op;
  if (args.count() < 3 || !parseEdit(args, op))
    return DriverStatus::Usage;
  ZaMotion motion, output;
  bool useOutput = false;
  if (!readMotion(motion, args[0]) || !runEdit(op, motion, output, &useOutput))
    return DriverStatus::Done;
  const ZaMotion &result = useOutput ? output : motion;
  if (std::strcmp(args[1], "-") == 0)
    dump(result);
  else
    saveMotion(result, args[1]);
  return DriverStatus::Done;
}

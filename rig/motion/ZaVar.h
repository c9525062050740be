//===- rig/motion/ZaVar.h - System-variable values --------------*- C++ -*-===//
//
// A character is driven by system variables: numbered values, one float
// each. Ids count from 1, the value of variable k being element k - 1 of a
// frame's values; id 0 means no variable. ZaVar is one such value, a plain
// 32-bit float that arrays hold and copy without cost.
//
// ZaAnalyzedFrame is the form in which an analysis hands a frame over: one
// record per variable, in id order, each with the value it found.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_MOTION_ZAVAR_H
#define LW_RIG_MOTION_ZAVAR_H

#include <cstdint>
#include <iosfwd>

/// One variable of an analyzed frame: a field these operations do not
/// read, then the value.
struct ZaAnalyzedVar {
  std::int32_t reserved = 0;
  float value = 0.0f;
};

/// An analyzed frame: records[0 .. count - 1] point to the records of the
/// variables 1 to count. The frame does not own the records.
struct ZaAnalyzedFrame {
  ZaAnalyzedVar **records = nullptr;
  int count = 0;
  int frameId = 0;
};

/// One system-variable value.
class ZaVar {
public:
  ZaVar() = default;
  ZaVar(float value) : value_(value) {}
  explicit ZaVar(const ZaAnalyzedVar &record) : value_(record.value) {}

  ZaVar &operator=(float value) {
    value_ = value;
    return *this;
  }

  operator float() const { return value_; }
  float value() const { return value_; }

  /// Reads one value line of a text frame: the value, the variable id,
  /// which must be id, and the rest of the line. False after pushing the
  /// error; the value is set unless the line does not read.
  static bool readLine(ZaVar &value, std::istream &is, int id);
  /// Writes one value line: the value in 8 significant digits, then id.
  static void writeLine(ZaVar value, std::ostream &os, int id);

private:
  float value_ = 0.0f;
};

#endif // LW_RIG_MOTION_ZAVAR_H

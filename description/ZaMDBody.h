//===- description/ZaMDBody.h - BODY records --------------------*- C++ -*-===//
//
// ZaMDBody is one BODY section of a model description: the body's name, its
// optional id, its coordinate system relative to its parent (a translation
// and Euler angles with their rotation order) and the name of its parent,
// "GLOBAL" for a top-level body.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDBODY_H
#define LW_DESCRIPTION_ZAMDBODY_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtOptional.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/text/ZtStr.h"

#include <iosfwd>

/// The COORDINATE_SYSTEM block of a BODY section.
class ZaMDCoordSystem {
public:
  /// A zero translation and rotation; the three order entries are -1 until
  /// whoever fills the record sets them.
  ZaMDCoordSystem();

  /// Writes the COORDINATE_SYSTEM block, indented for a BODY section.
  void write(std::ostream &out) const;

  /// Reads the COORDINATE_SYSTEM block; a failure leaves an error pending.
  void read(const ZtStr &block);

  /// TRANSLATION x y z.
  ZtPoint translation;
  /// The angles about X, Y and Z, stored by axis.
  ZtPoint rotation;
  /// Three axis codes (1 X, 2 Y, 3 Z) in the order the rotations apply.
  ZtArray<int> rotationOrder;
};

/// One BODY section.
class ZaMDBody {
public:
  ZaMDBody() = default;

  /// The body's coordinate system relative to its parent: the rotation of
  /// the angles in their order, then the translation.
  void toCoordSystem(ZtCoordSystem &out) const;

  /// Pushes an error about this record: the message and "." for a nameless
  /// record, else the message, " for body \"", the name and "\".". The text
  /// is pushed as it is, never used as a format.
  void reportError(const char *message) const;

  /// Writes the BODY section.
  void write(std::ostream &out) const;

  /// Reads the BODY section's block; a failure leaves an error pending.
  void read(const ZtStr &block);

  /// NAME; null until set.
  ZtStr name;
  /// ID, set only when the section gives one.
  ZtOptional<int> id;
  /// COORDINATE_SYSTEM.
  ZaMDCoordSystem coordSystem;
  /// PARENT_NAME; "GLOBAL" stands for the root of the body tree.
  ZtStr parentName;
};

#endif // LW_DESCRIPTION_ZAMDBODY_H

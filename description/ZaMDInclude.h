//===- description/ZaMDInclude.h - INCLUDE records --------------*- C++ -*-===//
//
// ZaMDInclude is one INCLUDE section of a model description: another
// description to read and merge in, with the offset added to its body ids
// and the suffix appended to its body names.
//
//===----------------------------------------------------------------------===//

#ifndef LW_DESCRIPTION_ZAMDINCLUDE_H
#define LW_DESCRIPTION_ZAMDINCLUDE_H

#include "toolkit/text/ZtStr.h"

#include <iosfwd>

class ZaMDInclude {
public:
  ZaMDInclude() : bodyNameSuffix("") {}

  /// Writes the INCLUDE section nested in another section (indented by
  /// two blanks), with the path in its stored form. ZaMDModel::write uses
  /// the top-level form instead.
  void write(std::ostream &out) const;

  /// Writes the INCLUDE section at the top level.
  void writeTopLevel(std::ostream &out) const;

  /// Reads the INCLUDE section's block, starting from a null file name,
  /// offset 0 and the empty suffix; a failure leaves an error pending.
  void read(const ZtStr &block);

  /// FILE_NAME: the path of the included description; null until set.
  ZtStr fileName;
  /// BODY_ID_OFFSET: added to the ids of the included bodies.
  int bodyIdOffset = 0;
  /// BODY_NAME_SUFFIX: appended to the included body names; "" by default.
  ZtStr bodyNameSuffix;
};

#endif // LW_DESCRIPTION_ZAMDINCLUDE_H

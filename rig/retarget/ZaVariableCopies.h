//===- rig/retarget/ZaVariableCopies.h - Copies between frames --*- C++ -*-===//
//
// zarig::VariableCopies holds a list of copies of one frame's variables
// into another's, made once and applied to many frame pairs: each copy
// writes the value of a source variable (0 when the source frame lacks it)
// into a destination variable (nothing when the destination frame lacks
// it), in the order the copies were added. Neighbouring copies from
// neighbouring variables are kept as one run, so that applying the list
// to frames of many variables costs about a plain copy of the values.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_RETARGET_ZAVARIABLECOPIES_H
#define LW_RIG_RETARGET_ZAVARIABLECOPIES_H

#include "rig/motion/ZaFrame.h"

#include <vector>

namespace zarig {

class VariableCopies {
public:
  /// Adds the copy of variable source into variable destination (ids from
  /// 1; a source id below 1 reads 0).
  void add(int source, int destination);
  /// Applies the copies in the order added.
  void apply(ZaFrame &to, const ZaFrame &from) const;

private:
  /// Destination indices from first on take the source values from
  /// source on (an index: -1 reads 0).
  struct Run {
    int source;
    int first;
    int length;
  };

  static void applyRun(ZaFrame &to, const ZaFrame &from, const Run &run);

  std::vector<Run> runs_;
};

} // namespace zarig

#endif // LW_RIG_RETARGET_ZAVARIABLECOPIES_H

//===- rig/transform/ZaSysVarComb.h - Combinations of variables -*- C++ -*-===//
//
// A combination drives a degree of freedom from several system variables:
// its value is the constant plus the sum over its terms of coefficient
// times the value of the term's variable. Setting a combination to a value
// makes the smallest change of its variables (in the sum of squares) that
// gives it that value. Terms whose variable lies beyond the frame neither
// contribute nor change. Each operation costs one pass over the terms.
//
//===----------------------------------------------------------------------===//

#ifndef LW_RIG_TRANSFORM_ZASYSVARCOMB_H
#define LW_RIG_TRANSFORM_ZASYSVARCOMB_H

#include "toolkit/containers/ZtArray.h"

#include <iosfwd>

class ZaFrame;
struct ZaLockSet;

class ZaSysVarComb {
public:
  /// The constant 0 and no terms.
  ZaSysVarComb() = default;
  /// Term i is (sysVarIds[i], coefficients[i]); arrays of different
  /// lengths give as many terms as the shorter has.
  ZaSysVarComb(const ZtArray<float> &coefficients,
               const ZtArray<int> &sysVarIds, float constant);
  ZaSysVarComb(const ZaSysVarComb &other) = default;
  /// Replaces constant, coefficients and ids.
  ZaSysVarComb &operator=(const ZaSysVarComb &other) = default;

  int termCount() const { return sysVarIds.count(); }

  /// The value in the frame, in float arithmetic.
  float value(const ZaFrame &frame) const;
  /// Spreads target - value over the variables in proportion to their
  /// coefficients; nothing changes without a usable term.
  void setValue(ZaFrame &frame, float target) const;
  /// The same constant and the same terms in the same order.
  bool operator==(const ZaSysVarComb &other) const;
  bool operator!=(const ZaSysVarComb &other) const { return !(*this == other); }

  void addTerm(int sysVarId, float coefficient);
  /// Removes the terms at the given 0-based positions; others and repeats
  /// have no effect.
  void removeTerms(const ZtArray<int> &positions);
  void removeTerm(int position);
  /// The combination with every locked term folded into the constant at
  /// its value in the frame (0 beyond the frame); the same value there.
  ZaSysVarComb reduceLocked(const ZaLockSet *locks, const ZaFrame &frame) const;

  /// The ids and the coefficients, one per line (debugging text).
  void print(std::ostream &out) const;

  float constant = 0.0f;
  ZtDArray<float> coefficients;
  ZtDArray<int> sysVarIds;
};

#endif // LW_RIG_TRANSFORM_ZASYSVARCOMB_H

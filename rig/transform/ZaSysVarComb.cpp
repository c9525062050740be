//===- rig/transform/ZaSysVarComb.cpp - Combinations of variables ---------===//

#include "rig/transform/ZaSysVarComb.h"

#include "rig/motion/ZaFrame.h"
#include "rig/transform/ZaArrayAppend.h"
#include "rig/transform/ZaLockSet.h"

#include <ostream>
#include <vector>

using zarig::append;

namespace {

// Variable ids count from 1 while the frame is indexed from 0, so variable id sits at frame[id -
// 1]. Every frame access in this class tests the id here first; 0 and negative ids fail as well.
bool withinFrame(int id, const ZaFrame &frame) {
  return id >= 1 && id <= frame.count();
}

} // namespace

ZaSysVarComb::ZaSysVarComb(const ZtArray<float> &coefficientArray,
                           const ZtArray<int> &idArray, float constantValue)
    : constant(constantValue) {
  // Both lists must end up equally long, because the other methods index them with one shared
  // counter.
  const int n = coefficientArray.count() < idArray.count()
                    ? coefficientArray.count()
                    : idArray.count();
  coefficients.setSize(n);
  sysVarIds.setSize(n);
  for (int i = 0; i < n; ++i) {
    coefficients[i] = coefficientArray[i];
    sysVarIds[i] = idArray[i];
  }
}

float ZaSysVarComb::value(const ZaFrame &frame) const {
  float s = constant;
  for (int i = 0; i < coefficients.count(); ++i)
    if (withinFrame(sysVarIds[i], frame))
      s = s + coefficients[i] * frame[sysVarIds[i] - 1];
  return s;
}

void ZaSysVarComb::setValue(ZaFrame &frame, float target) const {
  // Each variable moves by change * coefficient / n, where n is the sum of the squared
  // coefficients. With constant 1, coefficients 2 and 1, both variables 0 and target 11: change is
  // 10 and n is 5, so the variables become 4 and 2, and the value is 1 + 8 + 2 = 11.
  const float d = target - constant;
  float s = constant;
  float n = 0.0f;
  for (int i = 0; i < coefficients.count(); ++i) {
    if (!withinFrame(sysVarIds[i], frame))
      continue;
    s = s + coefficients[i] * frame[sysVarIds[i] - 1];
    n = n + coefficients[i] * coefficients[i];
  }
  s = s - constant;
  // Guards the division below: n is 0 without terms inside the frame or when their coefficients
  // are all 0. The negated form also catches NaN.
  if (!(n > 0.0f))
    return;
  const float change = d - s;
  // A second pass is needed because the change is known only after all terms have been summed.
  for (int i = 0; i < coefficients.count(); ++i) {
    if (!withinFrame(sysVarIds[i], frame))
      continue;
    ZaVar &v = frame[sysVarIds[i] - 1];
    v = (change * coefficients[i]) / n + v;
  }
}

bool ZaSysVarComb::operator==(const ZaSysVarComb &other) const {
  // Written as a negated equality, like the coefficient test below, so a NaN makes two
  // combinations differ, even one compared with itself.
  if (!(constant == other.constant) || termCount() != other.termCount())
    return false;
  for (int i = 0; i < termCount(); ++i)
    if (sysVarIds[i] != other.sysVarIds[i] ||
        !(coefficients[i] == other.coefficients[i]))
      return false;
  return true;
}

void ZaSysVarComb::addTerm(int sysVarId, float coefficient) {
  append(sysVarIds, sysVarId);
  append(coefficients, coefficient);
}

void ZaSysVarComb::removeTerms(const ZtArray<int> &positions) {
  // Positions are marked before anything is removed, so they all refer to the original numbering:
  // removing 0 and 2 from four terms leaves the old terms 1 and 3.
  std::vector<bool> removed(size_t(termCount()), false);
  for (int p : positions)
    if (p >= 0 && p < termCount())
      removed[size_t(p)] = true;
  ZaSysVarComb kept;
  kept.constant = constant;
  for (int i = 0; i < termCount(); ++i)
    if (!removed[size_t(i)])
      kept.addTerm(sysVarIds[i], coefficients[i]);
  coefficients = kept.coefficients;
  sysVarIds = kept.sysVarIds;
}

void ZaSysVarComb::removeTerm(int position) {
  ZtArray<int> positions(1, position);
  removeTerms(positions);
}

ZaSysVarComb ZaSysVarComb::reduceLocked(const ZaLockSet *locks,
                                        const ZaFrame &frame) const {
  ZaSysVarComb reduced;
  float sum = 0.0f;
  for (int i = 0; i < termCount(); ++i) {
    const int id = sysVarIds[i];
    // With constant 1, terms 2 * v3 and 4 * v5, v5 = 0.5 and only 5 locked, the result keeps 2 *
    // v3 and gets the constant 4 * 0.5 + 1 = 3. Null or inactive locks keep every term.
    if (!zarig::isLocked(locks, id)) {
      reduced.addTerm(id, coefficients[i]);
      continue;
    }
    // Reading 0 beyond the frame matches value(), which skips such terms.
    const float v = withinFrame(id, frame) ? float(frame[id - 1]) : 0.0f;
    sum = coefficients[i] * v + sum;
  }
  reduced.constant = sum + constant;
  return reduced;
}

void ZaSysVarComb::print(std::ostream &out) const {
  out << "  System Variables:" << '\n';
  for (int id : sysVarIds)
    out << "  " << id << '\n';
  out << "  Coefficients:" << '\n';
  for (int i = 0; i < coefficients.count(); ++i) {
    out << "  " << coefficients[i];
    // The last coefficient gets no line break, so the caller has to end the line. The constant is
    // not printed.
    if (i + 1 < coefficients.count())
      out << '\n';
  }
}

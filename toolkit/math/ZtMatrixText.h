//===- toolkit/math/ZtMatrixText.h - Text forms of matrices -----*- C++ -*-===//
//
// The two text layouts shared by ZtMatrix3 and ZtCoordSystem, for square
// row-major float matrices of any size.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_MATH_ZTMATRIXTEXT_H
#define LW_TOOLKIT_MATH_ZTMATRIXTEXT_H

#include <iosfwd>

namespace zt {

/// The dump layout: "[\n", rows "[" + each value in width 14 + "  " + "]"
/// joined by "\n ", then "\n]"; flushes after every row and at the end.
void writeMatrixDump(std::ostream &os, const float *m, int n);

/// The print layout: "[\n", rows "  [ " + each value + " " + "]\n", then
/// "\n]"; no field widths and no flush.
std::ostream &printMatrix(std::ostream &os, const float *m, int n);

} // namespace zt

#endif // LW_TOOLKIT_MATH_ZTMATRIXTEXT_H

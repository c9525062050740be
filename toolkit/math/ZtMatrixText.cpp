//===- toolkit/math/ZtMatrixText.cpp - Text forms of matrices -------------===//

#include "toolkit/math/ZtMatrixText.h"

#include <ostream>

namespace zt {

// Formats n by n row-major floats in two bracketed layouts, leaving precision and notation to the
// stream's current settings.
void writeMatrixDump(std::ostream &os, const float *m, int n) {
  os << "[\n";
  for (int r = 0; r < n; ++r) {
    if (r > 0)
      os << "\n ";
    os << "[";
    for (int c = 0; c < n; ++c) {
      // Set again for each value, because inserting a number resets the width to 0.
      os.width(14);
      os << m[n * r + c] << "  ";
    }
    os << "]";
    os.flush();
  }
  os << "\n]";
  os.flush();
}

std::ostream &printMatrix(std::ostream &os, const float *m, int n) {
  os << "[\n";
  for (int r = 0; r < n; ++r) {
    os << "  [ ";
    for (int c = 0; c < n; ++c)
      os << m[n * r + c] << " ";
    os << "]\n";
  }
  return os << "\n]";
}

} // namespace zt

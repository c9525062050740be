//===- toolkit/containers/ZtFloatArray.cpp - Float array arithmetic -------===//

#include "toolkit/containers/ZtFloatArray.h"

// Adds the step into a separate offset rather than multiplying by the index, so rounding error can
// build up along the run.
ZtFloatArray::ZtFloatArray(int count, float start, float step) {
  setSize(count);
  float offset = 0.0f;
  for (float &e : *this) {
    e = start + offset;
    offset += step;
  }
}

ZtFloatArray::~ZtFloatArray() {}

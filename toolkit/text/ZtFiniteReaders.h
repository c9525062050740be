//===- toolkit/text/ZtFiniteReaders.h - Finite number readers ---*- C++ -*-===//
//
// The value readers of ZtStr accept whatever strtof gives, infinity and NaN
// included, and a number beyond a float's range as infinity. A format whose
// values must be written back and read again refuses those: these readers
// take the number as ZtStr::readFloat does and then refuse what is not a
// finite float, with the messages of the plain readers.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTFINITEREADERS_H
#define LW_TOOLKIT_TEXT_ZTFINITEREADERS_H

#include "toolkit/math/ZtFColor.h"
#include "toolkit/math/ZtPoint.h"
#include "toolkit/text/ZtStr.h"

namespace zt {

/// ZtStr::readFloat, refusing a value that is not a finite float with
/// "Invalid floating point value.". The value is written only on success.
bool readFiniteFloat(ZtStr &text, float *value);
/// Three finite floats, with "Invalid X component" (Y, Z) above the
/// number's message for the one that failed.
bool readFinitePoint(ZtStr &text, ZtPoint *point);
/// readFinitePoint into a colour.
bool readFiniteColor(ZtStr &text, ZtFColor *color);

} // namespace zt

#endif // LW_TOOLKIT_TEXT_ZTFINITEREADERS_H

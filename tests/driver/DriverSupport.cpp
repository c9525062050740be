//===- tests/driver/DriverSupport.cpp - Driver arguments, results ---------===//

#include "DriverSupport.h"

#include "model/ZaModel.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaSysVarFile.h"
#include "toolkit/math/ZtCoordSystem.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Stricter than strtoll alone: the whole text must be a number. "12x", "+" and an empty text are
// refused, and value is left untouched on failure.
bool parseInt(const char *text, int *value) {
  if (!text || !*text)
    return false;
  char *end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  // strtoll skips leading blanks, so " 5" has to be refused by its first character. ERANGE and the
  // int limits together refuse 2147483648 whatever the width of long long.
  if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX ||
      std::strchr(" \t\n\r\f\v", text[0]))
    return false;
  *value = int(v);
  return true;
}

} // namespace

bool DriverArgs::integer(int i, int *value) const {
  return i < argc_ && parseInt(argv_[i], value);
}

bool DriverArgs::integers(int i, ZtArray<int> *values) const {
  if (i >= argc_)
    return false;
  // Earlier contents are dropped first, so "-" gives an empty array. After a bad item the array
  // keeps the items before it.
  values->setSize(0);
  const std::string list = argv_[i];
  if (list == "-")
    return true;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type comma = list.find(',', start);
    // At the last item comma is npos, and substr cuts the oversized length at the end of the text.
    // "1,,2" and "1," yield an empty item, which parseInt refuses.
    const std::string item = list.substr(start, comma - start);
    int value = 0;
    if (!parseInt(item.c_str(), &value))
      return false;
    values->resize(values->count() + 1);
    (*values)[values->count() - 1] = value;
    if (comma == std::string::npos)
      return true;
    start = comma + 1;
  }
}

bool readModel(ZaModel &model, const char *path) {
  // Set before the read, so that errors already on the list do not count against this file.
  const ZtStatusMark mark;
  model.readFile(path);
  return !mark.errorSince();
}

bool readMapping(ZaUnlockedMapping &mapping, const char *path,
                 bool resolveIncludes) {
  const ZtStatusMark mark;
  mapping.readFile(ZtStr(path), resolveIncludes);
  return !mark.errorSince();
}

bool readMotion(ZaMotion &motion, const char *path) {
  const ZtStatusMark mark;
  loadMotion(motion, path);
  return !mark.errorSince();
}

// The line appears when the object is destroyed, at the end of the statement for a temporary, so
// values streamed in one expression stay on one line.
ResultLine::~ResultLine() { std::cout << text_ << '\n'; }

ResultLine &ResultLine::operator<<(int value) {
  text_ += ' ';
  text_ += std::to_string(value);
  return *this;
}

ResultLine &ResultLine::operator<<(double value) {
  char buffer[32];
  // Nine significant digits are enough to tell any two floats apart.
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  text_ += ' ';
  text_ += buffer;
  return *this;
}

ResultLine &ResultLine::operator<<(const char *text) {
  text_ += ' ';
  text_ += text;
  return *this;
}

ResultLine &ResultLine::operator<<(const ZtArray<int> &values) {
  for (int v : values)
    *this << v;
  return *this;
}

ResultLine &ResultLine::operator<<(const ZtCoordSystem &system) {
  // Rows are four elements apart in m, so row 1 is m[4] to m[6]; the fourth element of each row is
  // not printed.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      *this << double(system.m[row * 4 + column]);
  // The translation is in m[12] to m[14], which makes twelve values in all.
  for (int i = 12; i < 15; ++i)
    *this << double(system.m[i]);
  return *this;
}

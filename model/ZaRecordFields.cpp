//===- model/ZaRecordFields.cpp - Fields of version-1 records -------------===//

#include "model/ZaRecordFields.h"

#include "toolkit/math/ZtPoint.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStr.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

namespace {

/// True when the stream is good; otherwise pushes \p message.
bool tested(std::istream &is, const char *message) {
  if (is)
    return true;
  // Passing the message as an argument keeps a percent sign in it from being taken as a format.
  ztError("%s", message);
  return false;
}

} // namespace

namespace za {

std::istream &readFloat(std::istream &is, float &value) {
  double d = 0.0;
  // On failure value keeps what it held, as it does for a number out of range.
  if (!zt::extractNumber(is, d))
    return is;
  // A number beyond the range of a float is as malformed as one beyond the
  // range of a double, which the stream refuses.
  if (std::fabs(d) > double(std::numeric_limits<float>::max()))
    is.setstate(std::ios_base::failbit);
  else
    value = float(d);
  return is;
}

bool readField(std::istream &is, int &value, const char *message) {
  return tested(zt::extractNumber(is, value), message);
}

bool readField(std::istream &is, float &value, const char *message) {
  return tested(readFloat(is, value), message);
}

bool readField(std::istream &is, ZtPoint &value, const char *message) {
  // The numbers go through a local array, so a failure part way leaves the point unchanged.
  float v[3] = {value.x, value.y, value.z};
  if (!readField(is, v, 3, message))
    return false;
  value = ZtPoint(v[0], v[1], v[2]);
  return true;
}

bool readField(std::istream &is, bool &value, const char *message) {
  return tested(is >> value, message);
}

bool readCount(std::istream &is, int &count, const char *message) {
  if (!readField(is, count, message))
    return false;
  // A negative count is already stored in count when false is returned, so the caller must not use
  // it then.
  if (count >= 0)
    return true;
  ztError("Invalid number of vertices (%d).", count);
  return false;
}

bool readField(std::istream &is, float *values, int n, const char *message) {
  // One test after the loop serves the group, because a failed stream stays failed. With "1 2 x"
  // and n = 3, the first two values are already stored when false is returned.
  for (int i = 0; i < n; ++i)
    readFloat(is, values[i]);
  return tested(is, message);
}

bool readNameLine(std::istream &is, ZtStr &name, const char *message) {
  // Reading starts where the stream stands. Right after a number that is the rest of the number's
  // own line, so a name on the following line needs skipLine first.
  if (!name.readLine(is)) {
    ztError("%s", message);
    return false;
  }
  name.trimLeft();
  name.trimRight();
  return true;
}

bool readElementHead(std::istream &is, int &bodyId, int &materialId, int &count,
                     const char *countMessage) {
  // The && chain stops at the first failure, so one message is pushed and the later fields stay
  // untouched.
  return readField(is, bodyId, "Unable to read body id.") &&
         readField(is, materialId, "Unable to read material id.") &&
         readCount(is, count, countMessage);
}

void skipLine(std::istream &is) {
  // The largest streamsize means no limit to ignore. A last line without a line feed sets only
  // eofbit, so the stream still tests good until the next read.
  is.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

} // namespace za

ZaRecordOut &ZaRecordOut::operator<<(double value) {
  if (std::isfinite(value))
    zt::insertNumber(os_, value);
  else
    os_.setstate(std::ios_base::failbit);
  return *this;
}

ZaRecordOut &ZaRecordOut::operator<<(int value) {
  zt::insertNumber(os_, value);
  return *this;
}

ZaRecordOut &ZaRecordOut::operator<<(char c) {
  zt::insertChar(os_, c);
  return *this;
}

ZaRecordOut &ZaRecordOut::operator<<(const char *text) {
  zt::insertText(os_, text);
  return *this;
}

ZaRecordOut &ZaRecordOut::operator<<(const ZtStr &text) {
  if (!text.isNull())
    zt::insertText(os_, text.cStr());
  return *this;
}

bool ZaRecordOut::failed() const { return !os_; }

bool ZaRecordOut::written(const char *failure) const {
  // The stream's state is not cleared, so each later call on a failed stream pushes its own
  // message too.
  if (os_)
    return true;
  ztError("%s", failure);
  return false;
}

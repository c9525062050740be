//===- model/ZaRecordFields.h - Fields of version-1 records -----*- C++ -*-===//
//
// The conventions every record of the version-1 model file follows. A
// reader takes white-space separated tokens as the stream's extraction
// operators do: integers into 32-bit fields, floating-point numbers read as
// double and stored as float, on/off statuses as 0 or 1. After a field, or a
// group of fields, the stream is tested and a failure pushes that field's
// message. A writer writes through ZaRecordOut: numbers in the stream's
// current notation and precision, a line feed for every line end (the
// stream is tested where the record says, and flushed by whoever owns it).
//
//===----------------------------------------------------------------------===//

#ifndef LW_MODEL_ZARECORDFIELDS_H
#define LW_MODEL_ZARECORDFIELDS_H

#include "toolkit/containers/ZtArray.h"
#include "toolkit/containers/ZtList.h"

#include <iosfwd>

class ZtPoint;
class ZtStr;

/// One kind of entry of an attribute list (materials, lights, lighting
/// models): its code, how many numbers follow it (at most four), the
/// message when they cannot be read, and the new attribute made from them
/// for the element of id \p owner.
template <typename T> struct ZaAttributeEntry {
  int code;
  int values;
  const char *failure;
  T *(*make)(const float *values, int owner);
};

namespace za {

/// Reads one number as double and stores it as float; the stream's state
/// tells whether it was read. A number beyond the range of a float fails
/// the stream.
std::istream &readFloat(std::istream &is, float &value);

/// Each reads its field (a point as its three numbers) and
/// returns true; when the stream fails it pushes \p message and returns
/// false.
bool readField(std::istream &is, int &value, const char *message);
bool readField(std::istream &is, float &value, const char *message);
bool readField(std::istream &is, ZtPoint &value, const char *message);
/// An on/off status by boolean extraction: the digit 0 or 1.
bool readField(std::istream &is, bool &value, const char *message);
/// \p n numbers, as one group.
bool readField(std::istream &is, float *values, int n, const char *message);
/// The whole next line with the white space at both ends removed; fails
/// only at the end of the input.
bool readNameLine(std::istream &is, ZtStr &name, const char *message);

/// The entry of \p code among the \p n \p entries, or null.
template <typename T>
const ZaAttributeEntry<T> *findEntry(const ZaAttributeEntry<T> *entries, int n,
                                     int code) {
  for (int i = 0; i < n; ++i)
    if (entries[i].code == code)
      return &entries[i];
  return nullptr;
}

/// Reads the numbers of \p entry and appends the attribute made from them
/// to \p list; false after pushing the entry's message.
template <typename T>
bool readAttribute(std::istream &is, ZtList<T *> &list,
                   const ZaAttributeEntry<T> &entry, int owner) {
  float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int n = entry.values < 4 ? entry.values : 4;
  if (!readField(is, values, n, entry.failure))
    return false;
  list.append(entry.make(values, owner));
  return true;
}

/// Reads the fields that open the records of polygons and meshes: body id,
/// material id and vertex count (\p countMessage naming the count).
bool readElementHead(std::istream &is, int &bodyId, int &materialId, int &count,
                     const char *countMessage);

/// Reads the number of entries that follow; a failure pushes \p message, a
/// negative count "Invalid number of vertices (%d).".
bool readCount(std::istream &is, int &count, const char *message);

/// The slots an array gets from a count read from a file before its entries
/// arrive: a damaged count costs no more than that.
constexpr int recordPresizeLimit = 64;

/// Empties \p entries, then gives it the first slots of \p count entries
/// about to be read, default-constructed.
template <typename T> void presizeForRead(ZtArray<T> &entries, int count) {
  entries.setSize(0);
  entries.resize(count < recordPresizeLimit ? count : recordPresizeLimit);
}

/// Entry \p index of an array being read, which grows by the entry when it
/// is not yet there.
template <typename T> T &slotForRead(ZtArray<T> &entries, int index) {
  if (index >= entries.count())
    entries.resize(index + 1);
  return entries[index];
}

/// Skips the rest of the current line, its line feed included, however long
/// the line is.
void skipLine(std::istream &is);

} // namespace za

/// The output side of a record: values go to the stream as its insertion
/// operators write them. A number that is not finite, which no record can
/// carry, fails the stream instead, so the record's next test reports it.
class ZaRecordOut {
public:
  explicit ZaRecordOut(std::ostream &os) : os_(os) {}

  ZaRecordOut &operator<<(double value);
  ZaRecordOut &operator<<(int value);
  ZaRecordOut &operator<<(char c);
  ZaRecordOut &operator<<(const char *text);
  /// The text of \p text; nothing for a null string.
  ZaRecordOut &operator<<(const ZtStr &text);

  /// True when the stream has failed.
  bool failed() const;
  /// True while the stream is good; otherwise pushes \p failure, the
  /// message of the group just written, and returns false.
  bool written(const char *failure) const;
  std::ostream &stream() const { return os_; }

private:
  std::ostream &os_;
};

#endif // LW_MODEL_ZARECORDFIELDS_H

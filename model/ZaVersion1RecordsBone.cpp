//===- model/ZaVersion1RecordsBone.cpp - The records "B" and "m" ----------===//
//
//   B body-id material-id
//     x y z  x y z                     first and second point
//
//   m material-id name                 (up to 79 characters of the line)
//     body-id ...                      (the next line, to its end)
//
//===----------------------------------------------------------------------===//

#include "model/ZaBone.h"
#include "model/ZaMuscle.h"

#include "model/ZaRecordFields.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/text/ZtStatus.h"

#include <istream>
#include <ostream>

//===--- Bone -------------------------------------------------------------===//

void ZaBone::read(std::istream &is) {
  if (za::readField(is, bodyId, "Unable to read body id.") &&
      za::readField(is, materialId, "Unable to read material id.") &&
      za::readField(is, first, "Unable to read first bone coordinate."))
    za::readField(is, second, "Unable to read second bone coordinate.");
}

void ZaBone::write(std::ostream &os) const {
  ZaRecordOut out(os);
  out << "B  " << bodyId;
  if (!out.written("Unable to write body id."))
    return;
  out << "  " << materialId << '\n';
  if (!out.written("Unable to write material id."))
    return;
  out << first.x << "  " << first.y << "  " << first.z << "  ";
  if (!out.written("Unable to write first bone coordinate."))
    return;
  out << second.x << "  " << second.y << "  " << second.z << '\n';
  out.written("Unable to write second bone coordinate.");
}

//===--- Muscle -----------------------------------------------------------===//

namespace {

/// The body ids up to the end of the line (or of the input); blanks, tabs
/// and carriage returns separate them.
void readBodyIds(std::istream &is, ZtList<int> &ids) {
  for (;;) {
    int c = is.get();
    if (c == std::char_traits<char>::eof()) {
      if (!is.eof() || is.bad())
        ztError("Error reading muscle data.");
      return;
    }
    if (c == '\n')
      return;
    if (c == ' ' || c == '\t' || c == '\r')
      continue;
    is.unget();
    int id = 0;
    if (!zt::extractNumber(is, id)) {
      ztError("Error reading body id for muscle.");
      return;
    }
    ids.append(id);
  }
}

} // namespace

void ZaMuscle::read(std::istream &is) {
  if (!za::readField(is, materialId,
                     "Unable to read material id for muscle data."))
    return;
  int next = is.peek();
  if (next == std::char_traits<char>::eof() || next == '\n') {
    ztError("Unable to read name for muscle data.");
    return;
  }
  ZtStr text;
  text.readChars(is, 80, '\n');
  za::skipLine(is);
  text.trimLeft();
  text.trimRight();
  name = text;
  readBodyIds(is, bodyIds);
}

void ZaMuscle::write(std::ostream &os) const {
  ZaRecordOut out(os);
  out << "m " << materialId << ' ' << name << '\n';
  for (ZtListIter<int> it(bodyIds); !it.atEnd(); it.next())
    out << "  " << *it.data();
  out << '\n';
}

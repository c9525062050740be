//===- model/ZaVersion1RecordsBody.cpp - The body record "X" --------------===//
//
//   X <rest of the tag line>          (skipped by the model reader)
//    name                             (the whole line, trimmed)
//    id <rest of the line>
//    parent name                      (for people; skipped)
//    parent id
//     m0 m1 m2                        (x axis row)
//     m4 m5 m6                        (y axis row)
//     m8 m9 m10                       (z axis row)
//     m12 m13 m14                     (translation row)
//
//===----------------------------------------------------------------------===//

#include "model/ZaBody.h"

#include "model/ZaRecordFields.h"
#include "toolkit/text/ZtStatus.h"

#include <istream>
#include <ostream>

void ZaBody::read(std::istream &is) {
  ZtStr text;
  if (!za::readNameLine(is, text, "Unable to read name."))
    return;
  setName(text);

  int bodyId = 0;
  if (!za::readField(is, bodyId, "Unable to read id."))
    return;
  setId(bodyId);
  za::skipLine(is);
  za::skipLine(is);

  int parent = 0;
  if (!za::readField(is, parent, "Unable to read parent id."))
    return;
  setParentId(parent);

  ZtCoordSystem m = coordSystemIdentity;
  for (int row = 0; row < 4; ++row) {
    za::readFloat(is, m.m[4 * row]);
    za::readFloat(is, m.m[4 * row + 1]);
    za::readFloat(is, m.m[4 * row + 2]);
    if (!is) {
      ztError("Unable to read matrix.");
      return;
    }
    setTransform(m);
  }
}

void ZaBody::write(std::ostream &os) const {
  ZaRecordOut out(os);
  out << "   X\n" << ' ' << name() << '\n' << ' ' << id() << '\n';
  if (!out.written("Unable to write name and id."))
    return;
  if (const ZaBody *p = parent()) {
    out << ' ' << p->name() << '\n';
    if (!out.written("Unable to write parent name."))
      return;
    out << ' ' << p->id() << '\n';
    if (!out.written("Unable to write parent id."))
      return;
  } else {
    out << " <NOT_YET_ASSIGNED>\n" << ' ' << parentId() << '\n';
  }

  std::streamsize precision = os.precision();
  os.setf(std::ios_base::fixed, std::ios_base::floatfield);
  os.precision(6);
  static const char *const rowFailures[4] = {
      "Unable to write transformation row 1.",
      "Unable to write transformation row 2.",
      "Unable to write transformation row 3.",
      "Unable to write transformation row 4."};
  const float *m = transform().m;
  for (int row = 0; row < 4; ++row) {
    out << "  " << m[4 * row] << "  " << m[4 * row + 1] << "  "
        << m[4 * row + 2] << '\n';
    if (!out.written(rowFailures[row]))
      break;
  }
  os.precision(precision);
}

void ZaBody::onRead() {}

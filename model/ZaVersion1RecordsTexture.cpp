//===- model/ZaVersion1RecordsTexture.cpp - The texture entry -------------===//
//
// The texture entry of a material record, after its code 100:
//
//   texture := 1 name { parameter } -1
//            | 2 ...                      (explicit images: not implemented)
//   name    := blanks delimiter { character | \ character } delimiter
//
// The first character after the blanks delimits the name; a backslash takes
// the character after it as it is; a line end inside the name leaves it
// unterminated. The parameters are read and dropped.
//
//===----------------------------------------------------------------------===//

#include "model/ZaTexture.h"

#include "model/ZaRecordFields.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStatusMark.h"

#include <cctype>
#include <istream>
#include <ostream>
#include <string>

namespace {

/// The next character, or -1 after pushing "Unable to read character.".
int nextChar(std::istream &is) {
  int c = is.get();
  if (c == std::char_traits<char>::eof())
    ztError("Unable to read character.");
  return c;
}

/// The delimited name; null when it is unterminated or a character could
/// not be read.
ZtStr readDelimitedName(std::istream &is) {
  int delimiter;
  do {
    delimiter = nextChar(is);
  } while (delimiter >= 0 && std::isspace(delimiter));
  std::string name;
  for (int c = delimiter; c >= 0;) {
    c = nextChar(is);
    if (c == '\\')
      c = nextChar(is);
    else if (c == delimiter)
      return ZtStr(name.data(), int(name.size()));
    else if (c == '\n')
      break;
    if (c >= 0)
      name.push_back(char(c));
  }
  return ZtStr();
}

} // namespace

void ZaTexture::read(std::istream &is) {
  int imageForm = 0;
  if (!za::readField(is, imageForm, "Unable to read texture data type."))
    return;
  if (imageForm == 2) {
    kind = ExplicitImage;
    ztError("Explicit texture images not implemented.");
    return;
  }
  if (imageForm != 1) {
    ztError("Unknown texture image specification.");
    return;
  }
  kind = FileImage;

  ZtStatusMark mark;
  ZtStr name = readDelimitedName(is);
  if (mark.errorSince()) {
    ztError("Unable to read texture file name.");
    return;
  }
  if (name.isNull()) {
    ztError("Unterminated texture file name.");
    return;
  }
  fileName = name;

  for (int parameter = 0; parameter != -1;)
    if (!za::readField(is, parameter, "Unable to read texture parameter type."))
      return;
}

namespace {

/// The name with a backslash before every backslash, double quote and line
/// feed, as the reader takes them back; a null name is empty.
std::string escapedName(const ZtStr &name) {
  std::string text;
  for (const char *p = name.isNull() ? "" : name.cStr(); *p; ++p) {
    if (*p == '\\' || *p == '"' || *p == '\n')
      text.push_back('\\');
    text.push_back(*p);
  }
  return text;
}

} // namespace

void ZaTexture::write(std::ostream &os) const {
  ZaRecordOut out(os);
  out << "100 ";
  if (!out.written("Unable to write texture type id."))
    return;
  if (kind == FileImage) {
    out << "1 \"" << escapedName(fileName).c_str() << "\"\n";
    if (!out.written("Unable to write texture file name."))
      return;
  } else if (kind == ExplicitImage) {
    out << "2\n[\n  EXPLICIT IMAGE OUTPUT NOT IMPLEMENTED\n]\n";
    if (!out.written("Unable to write explicit texture image data."))
      return;
  }
  out << "-1\n";
}

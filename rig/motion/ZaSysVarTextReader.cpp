//===- rig/motion/ZaSysVarTextReader.cpp - Text motion reader -------------===//
//
//   body        := frame-count var-count rest-of-line { frame }
//   frame       := frame-line second-line { value-line }   (var-count of them)
//   frame-line  := 19 characters, id [ timecode ] LF
//   second-line := tag-line | any other line (the column header)
//   tag-line    := ":" name [ value ] { ":" name [ value ] } LF
//   value       := double-quoted text | token
//   value-line  := number id rest-of-line                 (id counts from 1)
//
// Fields are read positionally: the frame line's first 19 characters
// (" Results for frame ") are skipped whatever they are. A tag without a
// value is dropped; a quoted value may not hold a carriage return. Reading
// stops at the first error; the messages stack from the line at fault up to the
// frame and the motion.
//
//===----------------------------------------------------------------------===//

#include "rig/motion/ZaFrameIdSet.h"
#include "rig/motion/ZaMotion.h"
#include "rig/motion/ZaSysVarFile.h"
#include "rig/motion/ZaSysVarKeywords.h"
#include "rig/motion/ZaSysVarTextLines.h"
#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/streams/ZtTextOut.h"
#include "toolkit/text/ZtStatus.h"

#include <cmath>
#include <istream>
#include <limits>
#include <string>
#include <vector>

//===--- Lines ------------------------------------------------------------===//

namespace zarig {

bool readFrameIdField(std::istream &is, int *id) {
  is.ignore(kFrameLineStartLength);
  return bool(zt::extractNumber(is, *id));
}

bool skipRestOfLine(std::istream &is, int limit) {
  if (!is.good()) {
    is.setstate(std::ios_base::failbit);
    return false;
  }
  std::streambuf *buffer = is.rdbuf();
  for (int taken = 0; taken < limit; ++taken) {
    const int c = buffer->sbumpc();
    if (c == '\n')
      return true;
    if (c == std::char_traits<char>::eof()) {
      is.setstate(std::ios_base::eofbit | std::ios_base::failbit);
      return false;
    }
  }
  is.setstate(std::ios_base::failbit);
  return false;
}

bool skipLine(std::istream &is) {
  if (!is.good()) {
    is.setstate(std::ios_base::failbit);
    return false;
  }
  is.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  if (is.eof())
    is.setstate(std::ios_base::failbit);
  return !is.fail();
}

ValueLine readValueLine(std::istream &is, int id, float *value) {
  double number = 0.0;
  int readId = 0;
  if (!zt::extractNumber(is, number))
    return is.eof() ? ValueLine::End : ValueLine::Unreadable;
  if (!zt::extractNumber(is, readId))
    return ValueLine::Unreadable;
  const bool wrongId = readId != id;
  if (wrongId)
    ztError(ZtStr("Invalid id for system variable ") +
            std::to_string(id).c_str() + ".");
  if (!skipRestOfLine(is, kRestOfLineLimit)) {
    if (!wrongId)
      return ValueLine::Unreadable;
    ztError("Error reading file");
    return ValueLine::Refused;
  }
  const float narrowed = float(number);
  if (std::isinf(narrowed)) {
    ztError("Error reading file");
    return ValueLine::Refused;
  }
  *value = narrowed;
  return wrongId ? ValueLine::Refused : ValueLine::Read;
}

void pushValueLineFailure(int id) {
  if (id == 1)
    ztError("Unable to read first system variable.");
  else
    ztError("Unable to the read system variable after system variable id %d.",
            id - 1);
}

void setFrameValues(ZaFrame &frame, const std::vector<float> &values) {
  frame.setSize(int(values.size()));
  for (int i = 0; i < frame.count(); ++i)
    new (frame.data() + i) ZaVar(values[std::size_t(i)]);
}

} // namespace zarig

bool ZaVar::readLine(ZaVar &value, std::istream &is, int id) {
  float v = value;
  const zarig::ValueLine read = zarig::readValueLine(is, id, &v);
  value = v;
  if (read == zarig::ValueLine::End || read == zarig::ValueLine::Unreadable)
    ztError("Error reading file");
  return read == zarig::ValueLine::Read;
}

//===--- Frames -----------------------------------------------------------===//

namespace {

bool validFrameId(int id) {
  return id >= zarig::kFirstFrameId && id <= zarig::kLastFrameId;
}

/// The tags of a tag line, stored with setTag; false after an error.
bool readTags(ZtStr rest, ZaFrame &frame) {
  while (rest.length() > 0) {
    rest.trimLeft();
    if (rest.cStr()[0] != zarig::kTagMark) {
      ztError("Invalid tag.");
      return false;
    }
    rest = rest.dropLeft(1);
    ZtStr name;
    if (!rest.readToken(zarig::kTagDelimiters, name)) {
      ztError("Unable to read tag.");
      return false;
    }
    rest.trimLeft();
    if (rest.length() == 0 || rest.cStr()[0] == zarig::kTagMark)
      continue; // a tag without a value
    ZtStr value;
    const bool read = rest.cStr()[0] == '"'
                          ? rest.readDoubleQuoted(value)
                          : rest.readToken(zarig::kTagDelimiters, value);
    // A carriage return inside a quoted value would not survive a line
    // read again (nor the writer's check): refused here already.
    if (!read || !zt::checkWritableValue(name.cStr(), value)) {
      ztError(ZtStr("Unable to read value for tag \"") + name + "\".");
      return false;
    }
    frame.setTag(name, value);
  }
  return true;
}

/// The frame line after the id: nothing but blanks, or a master timecode.
bool readFrameLineRest(std::istream &is, ZaFrame &frame) {
  ZtStr rest;
  if (!rest.readLine(is)) {
    ztError("Error reading file.");
    return false;
  }
  rest.trimLeft();
  rest.trimRight();
  if (rest.length() == 0)
    return true;
  ZtTimecode timecode = 0;
  if (!parseTimecode(rest, &timecode, false)) {
    ztError(ZtStr("Unable to convert \"") + rest + "\" to timecode.");
    return false;
  }
  frame.masterTimecode.set(timecode);
  return true;
}

} // namespace

bool ZaFrame::readText(std::istream &is, int n) {
  clear();
  int id = 0;
  if (!zarig::readFrameIdField(is, &id)) {
    ztError("Error reading file.");
    return false;
  }
  if (!validFrameId(id)) {
    ztError("Invalid frame id %d.", id);
    return false;
  }
  frameId = id;
  if (!readFrameLineRest(is, *this))
    return false;
  ZtStr second;
  if (!second.readLine(is)) {
    ztError("Unexpected end of file encountered.");
    clear();
    return false;
  }
  if (second.cStr()[0] == zarig::kTagMark && !readTags(second, *this)) {
    ztError("Unable to read tag value pair.");
    clear();
    return false;
  }
  if (is.fail()) {
    ztError("Error reading file.");
    clear();
    return false;
  }
  // The values grow line by line: a count from the file sizes nothing.
  std::vector<float> values;
  values.reserve(std::size_t(n < 4096 ? (n < 0 ? 0 : n) : 4096));
  for (int k = 1; k <= n; ++k) {
    ZaVar value;
    if (!ZaVar::readLine(value, is, k)) {
      zarig::pushValueLineFailure(k);
      clear();
      return false;
    }
    values.push_back(value);
  }
  zarig::setFrameValues(*this, values);
  return true;
}

//===--- Counts, frame ids and the body -----------------------------------===//

bool readTextCounts(std::istream &is, int *frameCount, int *varCount) {
  int frames = 0, vars = 0;
  if (!zt::extractNumber(is, frames)) {
    ztError("Unable to read number of frames.");
    return false;
  }
  if (!zt::extractNumber(is, vars)) {
    ztError("Unable to read number of variables.");
    return false;
  }
  zarig::skipRestOfLine(is, zarig::kRestOfLineLimit);
  *frameCount = frames;
  *varCount = vars;
  return true;
}

int readTextFrameId(std::istream &is, int varCount) {
  int id = 0;
  if (!zarig::readFrameIdField(is, &id)) {
    ztError("Unable to read frame number.");
    return 0;
  }
  // The rest of the frame line, the second line and the value lines.
  for (std::int64_t i = 0; i < varCount + 2LL; ++i)
    if (!zarig::skipLine(is)) {
      ztError("File read error.");
      return 0;
    }
  return id;
}

void ZaMotion::readText(std::istream &is) {
  clear();
  int count = 0, n = 0;
  if (!readTextCounts(is, &count, &n))
    return;
  if (count < 0 || n < 0) {
    ztError(count < 0 ? "Invalid frame count" : "Invalid variable count");
    return;
  }
  numSysVars = n;
  readFrames(is, zarig::kTextKind, count, false, 0);
}

// Helpers of the description reader tests: reading description texts and
// looking at the messages they leave.

#ifndef LW_TESTS_DESCRIPTION_READERTESTSUPPORT_H
#define LW_TESTS_DESCRIPTION_READERTESTSUPPORT_H

#include "description/ZaMDModel.h"
#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStatus.h"

#include <fstream>
#include <string>
#include <vector>

/// The messages of the process-wide list, newest first, errors as written
/// and warnings with "W: " in front; the list is cleared.
inline std::vector<std::string> takeMessages() {
  std::vector<std::string> out;
  for (ZtStatusMessage *m = ztStatus.head(); m; m = m->next())
    out.push_back((m->isWarning() ? "W: " : "") +
                  std::string(m->text().isNull() ? "" : m->text().cStr()));
  ztStatus.clear();
  return out;
}

/// The header of a description.
inline const char *const kHeader = "Kel Graphic Model File\nv2.00\n";

/// Reads the text (header included) into the description, with the base
/// directory "/base" and without INCLUDE resolution unless asked.
inline void readText(ZaMDModel &md, const std::string &text,
                     bool resolve = false) {
  ZtISStream in(text.c_str());
  md.readStream(in, ZtStr("/base"), resolve);
}

/// Writes text to a file.
inline void writeTextFile(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

/// The whole text of a file.
inline std::string readTextFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The description as the writer writes it.
inline std::string writtenText(const ZaMDModel &md) {
  ZtOSStream out;
  md.write(out);
  return out.text();
}

#endif // LW_TESTS_DESCRIPTION_READERTESTSUPPORT_H

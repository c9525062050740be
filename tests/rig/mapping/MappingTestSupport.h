// Helpers of the mapping tests: body maps from record text and their DOF
// order as text; frames of given values and the message list come from
// rig/RigTestSupport.h.

#ifndef LW_TESTS_RIG_MAPPING_MAPPINGTESTSUPPORT_H
#define LW_TESTS_RIG_MAPPING_MAPPINGTESTSUPPORT_H

#include "rig/RigTestSupport.h"
#include "rig/mapping/ZaUnlockedMapping.h"
#include "rig/motion/ZaFrame.h"
#include "toolkit/text/ZtStatus.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

/// A body map read from record text; null when the read failed.
inline std::unique_ptr<ZaUnlockedBodyMap> bodyMapOf(const std::string &text) {
  std::istringstream in(text);
  return std::unique_ptr<ZaUnlockedBodyMap>(readBodyMap(in));
}

/// A body map of body id with the six DOFs in order, each driven by the
/// variable given for its code (1 to 6).
inline std::unique_ptr<ZaUnlockedBodyMap>
sixDofs(int id, const std::string &codes, std::vector<int> idsByCode) {
  std::string text = std::to_string(id) + " " + codes;
  for (int v : idsByCode)
    text += " " + std::to_string(v);
  return bodyMapOf(text);
}

/// The DOF codes of the transforms in list order, blank-separated.
inline std::string codesOf(const ZaUnlockedBodyMap &m) {
  std::string s;
  for (int i = 0; i < m.transforms.count(); ++i)
    s += (i ? " " : "") + std::to_string(m.dofCodeAt(i));
  return s;
}

/// The record text the writer makes of the body map.
inline std::string recordOf(const ZaUnlockedBodyMap &m) {
  std::ostringstream out;
  ZaUnlockedMapping::writeBodyMap(out, m);
  return out.str();
}

/// The text of a fixture file of tests/data/rig/mapping.
inline std::string mappingFixture(const std::string &name) {
  std::ifstream in(std::string(LW_TEST_DATA_DIR "/rig/mapping/") + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// One case of a failure table: its name, its text and the messages it
/// leaves, newest first.
struct FailureCase {
  std::string name;
  std::string text;
  std::vector<std::string> messages;
};

/// The cases of a failure table: "== name", the lines of the text, then
/// "-- message" lines, newest first ("\n" in a message stands for a line
/// feed). Lines starting with "#" outside a case are comments.
inline std::vector<FailureCase> failureCases(const std::string &name) {
  std::istringstream in(mappingFixture(name));
  std::vector<FailureCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("== ", 0) == 0) {
      cases.push_back({line.substr(3), "", {}});
    } else if (cases.empty()) {
      continue;
    } else if (line.rfind("-- ", 0) == 0) {
      std::string message = line.substr(3);
      for (size_t at; (at = message.find("\\n")) != std::string::npos;)
        message.replace(at, 2, "\n");
      cases.back().messages.push_back(message);
    } else if (cases.back().messages.empty()) {
      cases.back().text += line + "\n";
    }
  }
  return cases;
}

#endif // LW_TESTS_RIG_MAPPING_MAPPINGTESTSUPPORT_H

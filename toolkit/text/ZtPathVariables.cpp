//===- toolkit/text/ZtPathVariables.cpp - Stored path variables -----------===//

#include "toolkit/text/ZtPathVariables.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Converts paths between a full form and one that starts with a "$" reference to an environment
// variable. Expansion copies the text once from left to right and replaces the references whose
// names are on a fixed list; folding replaces a matching directory at the front. The ZtStr members
// at the end apply the free functions to the string itself.
bool endsReference(char c) {
  return c == '\0' || c == '/' || c == ' ' || c == '\t' || c == '\f' ||
         c == '\n';
}

/// The environment value of a variable as a string; false when unset.
bool environmentValue(const char *name, std::string *value) {
  const char *text = name != nullptr ? std::getenv(name) : nullptr;
  if (text == nullptr)
    return false;
  *value = text;
  return true;
}

} // namespace

namespace zt {

bool isPathVariableName(const char *name) {
  static const char *const names[] = {"MORLE_DATA_DIR", "KEL_DATA_DIR",
                                      "OV_DATA_DIR",    "MORLE_DIR",
                                      "KEL_DIR",        "OV_DIR",
                                      "HOME",           "M_CONFIG_DIR",
                                      "M_VOLUME_DIR",   "MORLE_TESSORA_DIR",
                                      "KEL_TESSORA_DIR"};
  for (const char *known : names)
    if (std::strcmp(name, known) == 0)
      return true;
  return false;
}

} // namespace zt

ZtStr expandVariables(const ZtStr &text) {
  if (text.isNull())
    return text;
  const char *p = text.cStr();
  if (std::strchr(p, '$') == nullptr)
    return text;
  std::string out;
  while (*p != '\0') {
    if (*p != '$') {
      out += *p++;
      continue;
    }
    const char *end = p + 1;
    // A "$" does not end a name: in "$X$HOME/a" the first name is "X$HOME", which is not listed,
    // so that "$" is copied and the scan reaches "$HOME" later.
    while (!endsReference(*end))
      ++end;
    std::string name(p + 1, end);
    std::string value;
    // The list is checked first, so the environment is not read for other names.
    if (zt::isPathVariableName(name.c_str()) &&
        environmentValue(name.c_str(), &value)) {
      out += value;
      p = end;
    } else {
      // Not expanded: the "$" stays and the scan goes on after it, so a
      // reference inside the rest is still found.
      out += *p++;
    }
  }
  return ZtStr(out.c_str());
}

ZtStr unexpandVariable(const ZtStr &text, const char *name, bool *done) {
  if (done != nullptr)
    *done = false;
  std::string value;
  if (text.isNull() || name == nullptr || !environmentValue(name, &value) ||
      value.empty())
    return text;
  // Trailing slashes are dropped so that "/data/" also matches "/data/x"; a lone "/" is kept.
  while (value.size() > 1 && value.back() == '/')
    value.pop_back();
  const char *path = text.cStr();
  size_t n = value.size();
  if (std::strncmp(path, value.c_str(), n) != 0)
    return text;
  // The match must end at a component boundary: "/data" does not fold "/database/x", where path[5]
  // is 'b'. The root "/" already ends in a slash and needs no further check.
  if (value.back() != '/' && path[n] != '/' && path[n] != '\0')
    return text;
  // With HOME set to "/data", "/data/x" first becomes "$HOME//x" and the replacement below makes
  // it "$HOME/x"; "/data" alone becomes "$HOME/".
  ZtStr result = ZtStr("$") + name + "/" + (path + n);
  result.replaceAll("//", "/");
  if (done != nullptr)
    *done = true;
  return result;
}

ZtStr &ZtStr::expandVariables() { return *this = ::expandVariables(*this); }

bool ZtStr::unexpandVariable(const char *name) {
  bool done = false;
  ZtStr folded = ::unexpandVariable(*this, name, &done);
  if (done)
    *this = folded;
  return done;
}

//===- toolkit/system/ZtSearchPath.cpp - The search path ------------------===//

#include "toolkit/system/ZtSearchPath.h"

#include "toolkit/system/ZtFileServices.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

/// A regular file that the caller may execute.
bool isRunnableFile(const char *path) {
  struct stat st;
  // Directories can carry execute permission too, hence the test for a regular file. stat follows
  // symbolic links, so a link to a program counts.
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode) && isExecutable(path);
}

/// Calls visit(component) for every non-empty component of PATH until it
/// answers true; true when one did.
template <typename Visit> bool forEachPathComponent(Visit visit) {
  const char *value = std::getenv("PATH");
  if (value == nullptr)
    return false;
  while (*value != '\0') {
    const char *end = std::strchr(value, ':');
    size_t n =
        end != nullptr ? static_cast<size_t>(end - value) : std::strlen(value);
    // For "/usr/bin::/bin" n is 8, then 0, then 4; the empty middle component is skipped. The
    // visitor gets its own terminated string, since the text inside PATH ends at a ':'.
    if (n > 0 && visit(std::string(value, n)))
      return true;
    value += n;
    if (*value == ':')
      ++value;
  }
  return false;
}

} // namespace

bool findInPath(const char *name, ZtStr *path) {
  if (name == nullptr || *name == '\0')
    return false;
  return forEachPathComponent([&](std::string candidate) {
    // Reading the first character needs no length check, because empty components are never passed
    // on. A relative component would make the result depend on the working directory.
    if (candidate[0] != '/')
      return false;
    if (candidate.back() != '/')
      candidate += '/';
    candidate += name;
    if (!isRunnableFile(candidate.c_str()))
      return false;
    if (path != nullptr)
      *path = candidate.c_str();
    return true;
  });
}

ZtStr whichCommand(const char *name) {
  ZtStr found;
  if (name == nullptr)
    return found;
  // Differs from findInPath in two ways: relative components are accepted, and the owner-execute
  // bit decides rather than the caller's own permission. A component "bin" can thus give
  // "bin/tool".
  forEachPathComponent([&](const std::string &component) {
    std::string candidate = component + "/" + name;
    if (!fileExists(candidate.c_str()) || !isExecutableFile(candidate.c_str()))
      return false;
    found = candidate.c_str();
    return true;
  });
  return found;
}

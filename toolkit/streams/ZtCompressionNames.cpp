//===- toolkit/streams/ZtCompressionNames.cpp - Compressed names ----------===//

#include "toolkit/streams/ZtCompressionNames.h"

#include "toolkit/system/ZtFileChecks.h"
#include "toolkit/system/ZtFileServices.h"

#include <cstdio>
#include <initializer_list>
#include <sys/stat.h>

namespace {

/// True when name ends in suffix and is longer than it.
bool endsWithSuffix(const ZtStr &name, const char *suffix) {
  ZtStr tail(suffix);
  // The length test keeps a bare suffix from counting as a compressed name: ".gz" is 3 long, and 3
  // > 3 fails.
  return name.length() > tail.length() && name.endsWith(tail);
}

} // namespace

bool compressionKind(const ZtStr &name, ZtStr *kind) {
  if (name.isNull())
    return false;
  static const char *const kinds[][2] = {
      {".Z", "Z"}, {".gz", "gz"}, {".jpeg", "jpeg"}};
  for (const auto &entry : kinds) {
    if (endsWithSuffix(name, entry[0])) {
      if (kind != nullptr)
        *kind = entry[1];
      return true;
    }
  }
  return false;
}

ZtStr resolveCompressedName(const ZtStr &path) {
  if (path.isNull() || fileExists(path.cStr()))
    return path;
  for (const char *suffix : {".gz", ".Z"}) {
    // The order of the list settles ties: with "a.gz" and "a.Z" both present and no "a", the
    // result is "a.gz".
    ZtStr candidate = path + suffix;
    if (fileExists(candidate.cStr()))
      return candidate;
  }
  return path;
}

ZtStr stripCompressionSuffix(const ZtStr &name, ZtStr *suffix) {
  if (name.isNull() || name.length() < 3)
    return name;
  for (const char *known : {".gz", ".Z"}) {
    ZtStr tail(known);
    // Unlike compressionKind this also accepts a bare suffix: ".gz" passes the length test and
    // leaves nothing before the suffix, while ".Z" is too short and has already come back whole.
    if (name.endsWith(tail)) {
      if (suffix != nullptr)
        *suffix = tail;
      return name.dropRight(tail.length());
    }
  }
  if (suffix != nullptr)
    suffix->release();
  return name;
}

bool checkReadableResolved(const ZtStr &name) {
  return checkReadableFile(resolveCompressedName(name).cStr());
}

std::int64_t modificationTime(const ZtStr &name, bool resolve) {
  ZtStr path = resolve ? resolveCompressedName(name) : name;
  // The open tests read permission, which stat does not need; a file that exists but cannot be
  // read therefore gives 0.
  std::FILE *file = openCFile(path.cStr(), "r");
  if (file == nullptr)
    return 0;
  std::fclose(file);
  struct stat st;
  if (::stat(path.cStr(), &st) != 0)
    return 0;
  return static_cast<std::int64_t>(st.st_mtime);
}

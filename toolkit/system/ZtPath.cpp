//===- toolkit/system/ZtPath.cpp - Path texts -----------------------------===//

#include "toolkit/system/ZtPath.h"

#include "toolkit/system/ZtFileServices.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Computes its answers from path text alone, without checking that anything exists on disk.
// baseName and dirName share one separator search, and splitPath relies on dirName to find where
// the name starts before cutting it at its last dot. absolutePath takes another route: it rebuilds
// the path component by component, and it can reach the system through currentDirectory.
bool isSeparator(char c) { return c == '/' || c == '\\'; }

/// The index of the last c among the first n characters, or -1.
long lastIndexOf(const char *text, long n, char c) {
  for (long i = n - 1; i >= 0; --i)
    if (text[i] == c)
      return i;
  return -1;
}

/// The length of the path without one trailing separator.
long lengthWithoutTrailingSeparator(const char *path) {
  long n = static_cast<long>(std::strlen(path));
  if (n > 0 && isSeparator(path[n - 1]))
    --n;
  return n;
}

/// The last '/' among the first n characters, or else the last '\\'.
long lastSeparator(const char *path, long n) {
  // A '/' wins wherever it stands, even with a later '\' behind it: for "a/b\c" the index is 1, so
  // baseName gives "b\c" and dirName gives "a".
  long sep = lastIndexOf(path, n, '/');
  return sep >= 0 ? sep : lastIndexOf(path, n, '\\');
}

} // namespace

bool isAbsolutePath(const ZtStr &path) {
  return !path.isNull() && path.cStr()[0] == '/';
}

ZtStr joinPath(const ZtStr &directory, const ZtStr &name) {
  const char *dir = directory.isNull() ? "" : directory.cStr();
  const char *leaf = name.isNull() ? "" : name.cStr();
  size_t n = std::strlen(dir);
  ZtStr result(dir);
  // Only a '/' at the end of the directory is noticed. "/a/" and "b" give "/a/b", but a '/' that
  // begins the name is kept, so "/a" and "/b" give "/a//b".
  if (n == 0 || dir[n - 1] != '/')
    result.append("/");
  result.append(leaf);
  return result;
}

ZtStr joinPathExtension(const ZtStr &directory, const ZtStr &name,
                        const ZtStr &extension) {
  ZtStr result = joinPath(directory, name);
  result.append(".");
  if (!extension.isNull())
    result.append(extension.cStr());
  return result;
}

ZtStr baseName(const char *path) {
  if (path == nullptr || *path == '\0')
    return ZtStr();
  long n = lengthWithoutTrailingSeparator(path);
  long sep = lastSeparator(path, n);
  // For "/" the shortened length is 0 and no separator is found, so the whole text "/" comes back.
  if (sep < 0)
    return ZtStr(path);
  return ZtStr(path + sep + 1, static_cast<int>(n - sep - 1));
}

ZtStr dirName(const char *path) {
  if (path == nullptr || *path == '\0' || std::strcmp(path, "/") == 0)
    return ZtStr();
  long n = lengthWithoutTrailingSeparator(path);
  long sep = lastSeparator(path, n);
  if (sep < 0)
    return ZtStr();
  // In "/usr" the separator has index 0; cutting there would leave an empty text instead of the
  // root.
  if (sep == 0)
    return ZtStr("/");
  return ZtStr(path, static_cast<int>(sep));
}

void splitPath(const char *path, ZtStr *directory, ZtStr *base,
               ZtStr *extension) {
  for (ZtStr *out : {directory, base, extension})
    if (out != nullptr)
      out->release();
  ZtStr dir = dirName(path);
  if (directory != nullptr)
    *directory = dir;
  ZtStr name(path);
  if (name.isNull())
    return;
  if (!dir.isNull()) {
    // dirName returned a prefix of the path, so the first match is that prefix. "/usr/a.tar.gz"
    // becomes "/a.tar.gz" and then "a.tar.gz", whose last dot at index 5 gives "a.tar" and "gz".
    // When the directory is "/", this removal already takes the separator.
    name.removeFirst(dir.cStr());
    if (name.cStr()[0] == '/')
      name.erase(0, 1);
  }
  int dot = 0;
  if (name.findLastChar('.', &dot)) {
    if (base != nullptr)
      *base = ZtStr(name.cStr(), dot);
    if (extension != nullptr)
      *extension = name.dropLeft(dot + 1);
  } else if (base != nullptr && name.length() > 0) {
    *base = name;
  }
}

ZtStr absolutePath(const char *name, const char *baseDirectory) {
  if (name == nullptr)
    name = "";
  std::string full;
  // An absolute name ignores baseDirectory. The working directory is read only when it is needed,
  // because currentDirectory ends the process when it fails.
  if (name[0] != '/') {
    ZtStr current;
    if (baseDirectory == nullptr)
      current = currentDirectory();
    full = baseDirectory != nullptr ? baseDirectory : current.cStr();
    full += '/';
  }
  full += name;

  // Walk the components, dropping empty ones and ".", and letting ".." take
  // back the component before it.
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= full.size()) {
    size_t end = full.find('/', pos);
    if (end == std::string::npos)
      end = full.size();
    std::string part = full.substr(pos, end - pos);
    // The step back is purely textual and does not follow symbolic links. With the base "/a/b",
    // the name "../c/./d" drops "b" and gives "/a/c/d".
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    // After the last component end equals full.size(), so pos passes the size and the loop ends.
    pos = end + 1;
  }
  if (parts.empty())
    return ZtStr("/");
  std::string result;
  for (const std::string &part : parts)
    result += "/" + part;
  return ZtStr(result.c_str());
}

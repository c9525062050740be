//===- fuzz/path_text.cpp - Path texts, names and stored paths ------------===//
//
// Feeds arbitrary text to the path functions, the numbered-name and natural
// comparison helpers, the compressed-name rules and the stored-path fold and
// expansion, and checks that an absolute path comes out normalised.
//
//===----------------------------------------------------------------------===//

#include "toolkit/streams/ZtCompressionNames.h"
#include "toolkit/system/ZtPath.h"
#include "toolkit/text/ZtPathVariables.h"
#include "toolkit/text/ZtStrUtil.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void checkNormalised(const ZtStr &path) {
  std::string p = path.cStr();
  bool ok = !p.empty() && p[0] == '/' && (p == "/" || p.back() != '/') &&
            p.find("//") == std::string::npos &&
            p.find("/./") == std::string::npos &&
            p.find("/../") == std::string::npos &&
            (p.size() < 3 || p.compare(p.size() - 3, 3, "/..") != 0) &&
            (p.size() < 2 || p.compare(p.size() - 2, 2, "/.") != 0);
  if (!ok)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
  static bool once = [] {
    ::setenv("MORLE_DATA_DIR", "/data/ws", 1);
    ::setenv("HOME", "/home/u", 1);
    return true;
  }();
  (void)once;
  std::string text(reinterpret_cast<const char *>(data), size);
  text = text.c_str(); // up to the first NUL, as every C-string path
  const char *path = text.c_str();

  dirName(path);
  baseName(path);
  ZtStr dir, base, ext;
  splitPath(path, &dir, &base, &ext);
  checkNormalised(absolutePath(path, "/base/dir"));
  joinPathExtension(dir, base, ext);

  ZtStr name(path);
  nextNumberedName(name);
  int number = 0;
  ZtStr stripped;
  stripped.splitTrailingNumber(&number, name);
  size_t half = text.size() / 2;
  naturalCompare(ZtStr(text.substr(0, half).c_str()),
                 ZtStr(text.substr(half).c_str()));

  ZtStr kind;
  compressionKind(name, &kind);
  ZtStr suffix;
  stripCompressionSuffix(name, &suffix);

  ZtStr expanded = expandVariables(name);
  bool done = false;
  unexpandVariable(expanded, "MORLE_DATA_DIR", &done);
  return 0;
}

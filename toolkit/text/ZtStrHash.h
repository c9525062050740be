//===- toolkit/text/ZtStrHash.h - Hash containers of strings ----*- C++ -*-===//
//
// Hash sets and maps keyed by ZtStr that match keys as std::set<ZtStr> does
// (the text's bytes, a null string as ""), for the name look-ups of large
// models: one hash of the name's text per look-up instead of a comparison
// per level of a tree, and no copy of the text.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTSTRHASH_H
#define LW_TOOLKIT_TEXT_ZTSTRHASH_H

#include "toolkit/text/ZtStr.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace zt {

/// The hash of a string's text up to its first NUL; null hashes as "".
/// Deliberately not noexcept: the standard library then keeps each key's
/// hash in its node, so that a look-up and a rehash compare stored hashes
/// instead of reading (from cold memory) the text of every key they pass.
struct StrTextHash {
  std::size_t operator()(const ZtStr &s) const {
    const char *text = s.cStr();
    return std::hash<std::string_view>()(
        std::string_view(text, std::strlen(text)));
  }
};

/// Equal texts, as std::set<ZtStr> takes them: null equals "".
struct StrTextEqual {
  bool operator()(const ZtStr &a, const ZtStr &b) const noexcept {
    return std::strcmp(a.cStr(), b.cStr()) == 0;
  }
};

using StrTextSet = std::unordered_set<ZtStr, StrTextHash, StrTextEqual>;
template <typename V>
using StrTextMap = std::unordered_map<ZtStr, V, StrTextHash, StrTextEqual>;

} // namespace zt

#endif // LW_TOOLKIT_TEXT_ZTSTRHASH_H

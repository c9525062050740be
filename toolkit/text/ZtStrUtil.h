//===- toolkit/text/ZtStrUtil.h - Name sets and numbered names --*- C++ -*-===//
//
// Text operations on names: the common prefix and suffix of a set of names,
// trailing-number handling for generating numbered names, and a natural
// (number-aware) comparison of names. Sets are ordered sets of ZtStr,
// walked in ascending byte order.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTSTRUTIL_H
#define LW_TOOLKIT_TEXT_ZTSTRUTIL_H

#include "toolkit/text/ZtStr.h"

#include <set>

// The members of ZtStr among these (commonPrefix, commonSuffix,
// findFirstDigit, splitTrailingNumber, leadingNumber) are declared with
// ZtStr and defined here.

/// Sets prefix and suffix to the common prefix and suffix of the set, cut so
/// that no member that begins with the one and ends with the other is
/// covered twice.
void commonPrefixAndSuffix(ZtStr &prefix, ZtStr &suffix,
                           const std::set<ZtStr> &names);

/// The name without its trailing number, followed by that number plus one
/// (2 for a name without one): "a12" gives "a13", "a007" gives "a8".
ZtStr nextNumberedName(const ZtStr &name);

/// Compares two names so that runs of digits compare as numbers: negative, 0
/// or positive. Names that differ only in their numbers order by value.
int naturalCompare(const ZtStr &a, const ZtStr &b);

#endif // LW_TOOLKIT_TEXT_ZTSTRUTIL_H

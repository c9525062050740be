//===- toolkit/text/ZtStrUtil.cpp - Name sets and numbered names ----------===//

#include "toolkit/text/ZtStrUtil.h"

#include "toolkit/containers/ZtList.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

/// How many characters a and b share from the start (fromEnd false) or
/// from the end (fromEnd true).
int sharedCount(const ZtStr &a, const ZtStr &b, bool fromEnd) {
  int na = a.length(), nb = b.length();
  int limit = na < nb ? na : nb;
  const char *pa = a.cStr(), *pb = b.cStr();
  int n = 0;
  // The limit is the shorter length, so neither index leaves its text, even when counting back
  // from the two ends.
  while (n < limit &&
         (fromEnd ? pa[na - 1 - n] == pb[nb - 1 - n] : pa[n] == pb[n]))
    ++n;
  return n;
}

/// The common prefix or suffix of the members.
ZtStr commonPart(const std::set<ZtStr> &names, bool fromEnd) {
  ZtStr result("");
  if (names.size() < 2)
    return result;
  for (const ZtStr &name : names) {
    // An empty result means that no name has been taken yet; it cannot mean that nothing is
    // shared, because a shared count of 0 returns at once below.
    if (result.length() == 0) {
      result = name;
      continue;
    }
    int n = sharedCount(result, name, fromEnd);
    if (n == 0)
      return ZtStr("");
    result = fromEnd ? result.right(n) : ZtStr(result.cStr(), n);
  }
  return result;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The length of the name without its trailing run of digits.
int baseLength(const ZtStr &name) {
  int n = name.length();
  const char *text = name.cStr();
  while (n > 0 && isDigit(text[n - 1]))
    --n;
  return n;
}

/// The decimal text of digits plus one, without leading zeros.
std::string incrementDecimal(const char *digits) {
  // Works on the text rather than on an integer, so a digit run of any length can be incremented.
  // Trailing nines turn to zeros and the digit before them goes up: "199" gives "200", "99" gives
  // "100", and "000" is first cut to "0" and gives "1".
  while (*digits == '0')
    ++digits;
  std::string number = *digits != '\0' ? digits : "0";
  int i = static_cast<int>(number.size()) - 1;
  for (; i >= 0 && number[i] == '9'; --i)
    number[i] = '0';
  if (i < 0)
    number.insert(number.begin(), '1');
  else
    ++number[i];
  return number;
}

} // namespace

ZtStr &ZtStr::commonPrefix(const std::set<ZtStr> &names) {
  return *this = commonPart(names, false);
}

ZtStr &ZtStr::commonSuffix(const std::set<ZtStr> &names) {
  return *this = commonPart(names, true);
}

ZtStr &ZtStr::commonSuffix(const ZtList<ZtStr *> &names) {
  std::set<ZtStr> set;
  for (ZtListIter<ZtStr *> it(names); !it.atEnd(); it.next())
    if (ZtStr *name = *it.data())
      set.insert(*name);
  return commonSuffix(set);
}

void commonPrefixAndSuffix(ZtStr &prefix, ZtStr &suffix,
                           const std::set<ZtStr> &names) {
  prefix.commonPrefix(names);
  suffix.commonSuffix(names);
  int np = prefix.length(), ns = suffix.length();
  int overlap = 0;
  for (const ZtStr &name : names) {
    int n = name.length();
    // A member that holds both parts is at least as long as either, so the overlap never exceeds
    // np or ns and the cuts below stay in range. For "a1" and "a11" the parts are "a1" and "1";
    // "a1" has 2 characters, so the overlap is 1 and "a" and "" remain.
    if (n > np + ns || name.comparePrefix(prefix.cStr()) != 0 ||
        !name.endsWith(suffix))
      continue;
    if (np + ns - n > overlap)
      overlap = np + ns - n;
  }
  if (overlap > 0) {
    prefix = ZtStr(prefix.cStr(), np - overlap);
    suffix = suffix.dropLeft(overlap);
  }
}

bool ZtStr::findFirstDigit(int *index) const {
  const char *s = cStr();
  for (int i = 0; s[i] != '\0'; ++i) {
    if (isDigit(s[i])) {
      if (index != nullptr)
        *index = i;
      return true;
    }
  }
  return false;
}

ZtStr &ZtStr::splitTrailingNumber(int *number, const ZtStr &name) {
  int n = baseLength(name);
  // A name without a trailing number counts as number 1, which is why nextNumberedName continues
  // it with 2.
  if (n == name.length()) {
    if (number != nullptr)
      *number = 1;
    return *this = name;
  }
  // The number is read before *this is assigned, so the call also works when name is *this. A
  // number too large for int arrives as INT_MAX, because leadingNumber clamps it.
  if (number != nullptr)
    name.dropLeft(n).leadingNumber(number, nullptr);
  return *this = ZtStr(name.cStr(), n);
}

ZtStr nextNumberedName(const ZtStr &name) {
  int n = baseLength(name);
  ZtStr result(name.cStr(), n);
  if (n == name.length())
    return result.append("2");
  return result.append(incrementDecimal(name.cStr() + n).c_str());
}

bool ZtStr::leadingNumber(int *value, int *used) const {
  const char *start = cStr();
  char *end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would make a
  // good number look out of range.
  errno = 0;
  long number = std::strtol(start, &end, 10);
  // Where long is wider than int, the two comparisons catch what strtol accepts: 3000000000 is
  // stored as INT_MAX and the result is false. Text without a number gives 0, uses 0 characters
  // and still returns true, so callers tell that case by *used.
  bool inRange = errno != ERANGE && number >= INT_MIN && number <= INT_MAX;
  if (number > INT_MAX)
    number = INT_MAX;
  if (number < INT_MIN)
    number = INT_MIN;
  if (value != nullptr)
    *value = static_cast<int>(number);
  if (used != nullptr)
    *used = static_cast<int>(end - start);
  return inRange;
}

// Each round compares the text before the first digits, then the digits as numbers, then drops
// both: "a2" comes before "a10" because 2 < 10. A result of 0 does not mean equal text, as "a07"
// and "a7" also give 0.
int naturalCompare(const ZtStr &a, const ZtStr &b) {
  if (a == b)
    return 0;
  ZtStr x = a, y = b;
  for (;;) {
    int ix = 0, iy = 0;
    if (!x.findFirstDigit(&ix) || !y.findFirstDigit(&iy) || ix != iy)
      return std::strcmp(x.cStr(), y.cStr());
    if (int c = std::strncmp(x.cStr(), y.cStr(), static_cast<size_t>(ix)))
      return c;
    x = x.dropLeft(ix);
    y = y.dropLeft(iy);
    int nx = 0, ny = 0, ux = 0, uy = 0;
    // A number that does not fit an int has been clamped, so its value cannot be compared; the
    // rest is ordered by bytes instead.
    if (!x.leadingNumber(&nx, &ux) || !y.leadingNumber(&ny, &uy))
      return std::strcmp(x.cStr(), y.cStr());
    if (nx != ny)
      return nx < ny ? -1 : 1;
    x = x.dropLeft(ux);
    y = y.dropLeft(uy);
    if (x.length() == 0 || y.length() == 0)
      return x.length() == y.length() ? 0 : (x.length() == 0 ? -1 : 1);
  }
}

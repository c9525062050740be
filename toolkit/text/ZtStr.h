//===- toolkit/text/ZtStr.h - The shared string -----------------*- C++ -*-===//
//
// ZtStr is the one string type of the system: names, messages, paths, file
// lines and whole keyword blocks. A ZtStr is a small handle onto a shared,
// reference-counted text plus a start offset into that text. Copies share the
// text, every change first makes the text private (copy-on-write), and
// removing characters from the front usually only moves the offset.
//
// A null string (no text at all) is distinct from the empty string "".
// Texts are byte strings ended by a NUL byte; a NUL ends a text for every
// operation. Positions and counts are 32-bit signed integers.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTSTR_H
#define LW_TOOLKIT_TEXT_ZTSTR_H

#include <cstdint>
#include <iosfwd>
#include <set>

class ZtStrRep; // The shared text; see toolkit/text/ZtStrRep.h.
template <typename T> class ZtList;

class ZtStr {
public:
  //===--- Lifetime and assignment ----------------------------------------===//

  /// The null string.
  ZtStr() : rep_(nullptr), offset_(0) {}
  /// A private copy of a C string; a null pointer gives the null string.
  ZtStr(const char *text);
  /// A private copy of the first n characters (up to a NUL among them).
  ZtStr(const char *chars, int n);
  /// Shares the other's text and offset.
  ZtStr(const ZtStr &other);
  /// Takes over the other's text; the other becomes null.
  ZtStr(ZtStr &&other) noexcept;
  ~ZtStr();

  /// Shares the other's text; assigning a string to itself does nothing.
  ZtStr &operator=(const ZtStr &other);
  ZtStr &operator=(ZtStr &&other) noexcept;
  /// Assigns a copy of a C string (a pointer into the own text is allowed);
  /// a null pointer gives the null string.
  ZtStr &operator=(const char *text);
  /// Assigns n characters; an exact tail of the own text only moves the
  /// offset, a null pointer makes the string null.
  ZtStr &assign(const char *chars, int n);

  /// Drops the reference and makes the string null.
  void release();
  /// Releases, then references the other's text and offset.
  void share(const ZtStr &other);
  /// Makes the text private before a change.
  void detach();

  //===--- Access ---------------------------------------------------------===//

  bool isNull() const { return rep_ == nullptr; }
  int length() const;
  const char *cStr() const;
  /// The length plus one (room for the terminating NUL).
  int bufferSize() const { return length() + 1; }
  bool isValidIndex(int i) const { return i >= 0 && i < length(); }
  /// Writes character c at valid index i; a NUL cuts the text there.
  void setChar(int i, char c);
  /// A new character array holding a copy of the text; the caller deletes
  /// it with delete[].
  char *dup() const;

  //===--- Comparison -----------------------------------------------------===//

  /// A null string equals only a null string.
  bool operator==(const ZtStr &other) const;
  bool operator!=(const ZtStr &other) const { return !(*this == other); }
  /// A null string equals only a null pointer.
  bool operator==(const char *text) const;
  bool operator!=(const char *text) const { return !(*this == text); }

  /// Byte order, as strcmp gives it.
  bool operator<(const ZtStr &other) const;
  bool operator<=(const ZtStr &other) const;
  bool operator>(const ZtStr &other) const;
  bool operator>=(const ZtStr &other) const;
  bool operator<(const char *text) const;
  bool operator<=(const char *text) const;
  bool operator>(const char *text) const;
  bool operator>=(const char *text) const;

  /// The strcmp result against text.
  int compare(const char *text) const;
  /// The strncmp result over the first n characters.
  int compareN(const char *text, int n) const;
  /// 0 when the string begins with text.
  int comparePrefix(const char *text) const;
  /// -1, 0 or 1 over at most n characters, ignoring case.
  int compareNoCaseN(const char *text, int n) const;
  /// 0 when the whole texts are equal ignoring case.
  int compareNoCase(const char *text) const;
  /// 0 when the string begins with text, ignoring case.
  int compareNoCasePrefix(const char *text) const;
  /// The strcoll result in the process locale (set up once, from LANG).
  int collate(const char *text) const;
  /// Whether the last other.length() characters equal other's text.
  bool endsWith(const ZtStr &other) const;

  //===--- Search ---------------------------------------------------------===//
  // Positions are 0-based; *index is written only when found.

  bool find(const char *pattern, int *index = nullptr) const;
  /// Searching for NUL finds the terminator at index length().
  bool findChar(char c, int *index = nullptr) const;
  bool findLastChar(char c, int *index = nullptr) const;
  /// The n-th occurrence, counting from 1.
  bool findNthChar(char c, int n, int *index = nullptr) const;
  int countChar(char c) const;
  /// The span [*start, *end) of the first token: leading characters found in
  /// delims are skipped, the token runs to the next delimiter or the end.
  /// False when the text holds only delimiters.
  bool findTokenSpan(const char *delims, int *start, int *end) const;

  //===--- Cutting --------------------------------------------------------===//
  // Each returns a new string; the source is unchanged unless stated.

  /// The first n characters, blank-padded to n.
  ZtStr left(int n) const;
  /// The last n characters, sharing the text; empty when n < 1.
  ZtStr right(int n) const;
  /// All but the first n characters; empty when n >= length().
  ZtStr dropLeft(int n) const;
  /// All but the last n characters.
  ZtStr dropRight(int n) const;
  /// For n > 0, dropLeft(pos) cut or blank-padded to n characters; for
  /// n <= 0 the whole text.
  ZtStr substr(int pos, int n) const;
  /// The first token; null when the source is null or holds only delimiters.
  ZtStr token(const char *delims) const;
  /// As token(), and removes the token and the one delimiter after it; the
  /// source becomes null when the token ends it or no token is left.
  ZtStr takeToken(const char *delims);
  /// The text before the first line feed, removed with the line feed; the
  /// whole text without one (the source then becomes null).
  ZtStr takeLine();
  /// A copy with erase(pos, n) applied.
  ZtStr erased(int pos, int n) const;
  /// A longer n appends blanks, a shorter n cuts the text.
  void setLength(int n);

  //===--- Changing -------------------------------------------------------===//
  // Each changes the string in place and returns it.

  /// Inserts n characters (up to a NUL among them) before pos; the source
  /// may lie inside the string's own text.
  ZtStr &insert(int pos, const char *chars, int n);
  ZtStr &insert(int pos, const char *text);
  /// Inserts n bytes (up to a NUL among them) taken from outside the own
  /// text before pos.
  ZtStr &insertBytes(int pos, const char *bytes, int n);
  ZtStr &append(const char *text);
  /// Appends text cut or blank-padded to exactly n characters.
  ZtStr &appendPadded(const char *text, int n);
  /// Appends n copies of c; nothing when n <= 0.
  ZtStr &padRight(int n, char c);
  /// Inserts n copies of c at the front; nothing when n <= 0.
  ZtStr &padLeft(int n, char c);
  /// Removes n characters at pos; at the front this usually only moves the
  /// offset.
  ZtStr &erase(int pos, int n);
  ZtStr &eraseChar(int pos);
  /// Replaces the n characters at pos by text.
  ZtStr &replace(int pos, int n, const char *text);
  /// Replaces the first occurrence of pattern; an empty pattern changes
  /// nothing.
  ZtStr &replaceFirst(const char *pattern, const char *text);
  /// Replaces every occurrence of pattern, searching on after each inserted
  /// text; an empty pattern changes nothing.
  ZtStr &replaceAll(const char *pattern, const char *text);
  /// Erases the first occurrence of text.
  ZtStr &removeFirst(const char *text);
  /// Erases every whitespace character.
  ZtStr &removeWhitespace();
  /// Erases leading whitespace; with stopAtLineEnd, stops at a CR or LF.
  ZtStr &trimLeft(bool stopAtLineEnd = false);
  ZtStr &trimRight();
  ZtStr &toLower();
  ZtStr &toUpper();

  //===--- Formatting -----------------------------------------------------===//

  /// Assigns printf-style text of at most 1023 characters (longer is cut).
  ZtStr &format(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
  /// Appends printf-style text of at most 1023 characters.
  ZtStr &appendFormat(const char *fmt, ...)
      __attribute__((format(printf, 2, 3)));

  //===--- Conversions ----------------------------------------------------===//
  // The whole text must be used.

  /// strtol base 10; *value is always written.
  bool toLong(long *value) const;
  /// toLong() within the 32-bit range: *value is written as toLong()
  /// writes it, except that a value outside the range is refused unwritten.
  bool toInt(int *value) const;
  /// strtol base 16, with the rule of toInt().
  bool toHexInt(int *value) const;
  /// strtod; an empty text or one beginning with a letter is refused
  /// without touching *value.
  bool toDouble(double *value) const;
  bool toFloat(float *value) const;
  /// "1", TRUE, ON, YES give true; "0", FALSE, OFF, NO give false (words in
  /// any case); anything else is refused without touching *value.
  bool toBool(bool *value) const;

  //===--- Names, numbers and stored paths --------------------------------===//
  // Defined with the string utilities (toolkit/text/ZtStrUtil.h and
  // toolkit/text/ZtPathVariables.h).

  /// Sets the string to the longest prefix shared by the members; empty for
  /// fewer than two members and when there is none. An empty member (which
  /// sorts first) takes no part.
  ZtStr &commonPrefix(const std::set<ZtStr> &names);
  /// Sets the string to the longest suffix shared by the members, by the
  /// same rules.
  ZtStr &commonSuffix(const std::set<ZtStr> &names);
  /// The same for a list of strings; equal strings count once.
  ZtStr &commonSuffix(const ZtList<ZtStr *> &names);
  /// The index of the first decimal digit; false when there is none.
  bool findFirstDigit(int *index) const;
  /// Sets the string to name without its trailing run of decimal digits and
  /// *number to the run's value (1 when name does not end in a digit).
  ZtStr &splitTrailingNumber(int *number, const ZtStr &name);
  /// Reads a decimal number at the start (leading whitespace and a sign
  /// allowed) into *value and the count of characters it took into *used;
  /// no number gives 0 and 0. False only when the number lies outside the
  /// range of an int (*value then holds the nearest limit).
  bool leadingNumber(int *value, int *used) const;
  /// Replaces the "$" references to the system's directory variables by
  /// their values, in one pass (see expandVariables(const ZtStr &)).
  ZtStr &expandVariables();
  /// Folds the value of the variable at the front of the path into "$",
  /// the name and "/"; true when it did (see unexpandVariable(const ZtStr &,
  /// const char *, bool *)).
  bool unexpandVariable(const char *name);

  //===--- Stream input ---------------------------------------------------===//

  /// Reads one line without its line end (a CR before the LF is dropped);
  /// at the end of the input the string becomes null. A line longer than a
  /// string holds makes it null too and sets the stream's fail bit.
  /// Returns !isNull().
  bool readLine(std::istream &in);
  /// Reads one whitespace-delimited word, putting the ending whitespace
  /// back; true when a word was read. A stream that fails before the word
  /// leaves the string unchanged; the end of the input gives "", and so
  /// does a word longer than a string holds, which sets the fail bit.
  bool readWord(std::istream &in);
  /// Reads at most n - 1 characters, stopping before delim (which stays in
  /// the stream); nothing read gives the empty string.
  void readChars(std::istream &in, int n, char delim = '\n');
  /// Removes the common leading whitespace of the lines.
  ZtStr &dedent();

  // Value readers: each takes a value from the front of the string.
  // On success what was read is removed; on failure (after pushing the
  // message named) only the leading whitespace skipped is, unless stated.

  /// The text before the first c (leading whitespace kept); c stays at the
  /// front. Fails with "'%c' expected.".
  bool readUntil(char c, ZtStr &out);
  /// Removes leading whitespace, then literal, which must follow. Fails
  /// with "'%s' expected.".
  bool expect(const char *literal);
  /// A text between two q characters, a backslash protecting the character
  /// after it; backslash-q and double backslashes are unescaped. Fails with
  /// "'%s' expected." or (the opening quote removed) "No closing '%c' found.".
  bool readQuoted(char q, ZtStr &out);
  bool readSingleQuoted(ZtStr &out);
  bool readDoubleQuoted(ZtStr &out);
  /// The first token (takeToken); fails with "Expecting token." and out "",
  /// the string then null.
  bool readToken(const char *delims, ZtStr &out);
  /// A letter or "_" followed by letters, digits and "_"; the null string
  /// after "Expecting identifier." or "Invalid identifier.".
  ZtStr readIdentifier();
  /// A number as strtod reads it (not beginning with a letter); when report
  /// is set a failure pushes "No value given." or "Invalid floating point
  /// value.". *value is written only on success.
  bool readDouble(double *value, bool report);
  /// readDouble with report set, narrowed to float.
  bool readFloat(float *value);
  /// Three readFloat for x, y and z, stored only when all three are read;
  /// a failure adds "Invalid X component" (Y, Z) above the number's message.
  bool readPoint(class ZtPoint *point);
  /// Points until the string is empty, each appended to the list as a new
  /// heap ZtPoint that the caller owns; false at the first bad point, the
  /// points read so far staying in the list.
  bool readPointList(class ZtDoubleLinkedList &list);
  /// The longest run of letters and digits, read with toBool: 1 or 0.
  /// Fails with "Invalid boolean value.".
  bool readBool(int *value);
  /// An unsigned number in C notation (decimal, 0x hexadecimal, 0 octal).
  /// Fails with "Invalid integer value."; *value written only on success.
  bool readULong(unsigned long *value);
  /// readULong within 32 bits; fails outside that range.
  bool readUInt(unsigned *value);
  /// readULong in 64 bits.
  bool readUInt(std::uint64_t *value);
  /// A decimal number; *value is always written (0 when there is none).
  /// Fails with "Invalid integer value.".
  bool readLong(long *value);
  /// readLong within 32 bits, written only on success; fails outside that
  /// range.
  bool readInt(int *value);
  /// A timecode rate name ("29.97df" before "29.97"), as its code. Fails
  /// with "Unsupported timecode rate.".
  bool readTimecodeRate(int *code);

  /// trimLeft(stopAtLineEnd), then with dropComments every line that begins
  /// with "#" is dropped, trimming again after each.
  ZtStr &skipComments(bool dropComments, bool stopAtLineEnd = false);
  /// Removes everything up to and including the first line feed; without
  /// one the string becomes empty.
  ZtStr &dropFirstLine();
  /// Not null, not empty, begins with "-" and is not a whole number.
  bool isDashedWord() const;
  /// The length of the identifier at the very start of the text; 0 when
  /// there is none.
  int identifierLength() const;
  /// Makes the text private and inserts the buffer's bytes before pos (a
  /// null string becomes the buffer's text).
  ZtStr &insertChunks(int pos, const class ZtChunkBuffer &buffer);

private:
  /// Gives a null string an empty text, then makes the text private.
  void makeWritable();
  /// Makes the text private and n characters longer, opening a gap of n
  /// characters before pos (clamped to the text); returns the gap.
  char *openGap(int pos, int n);
  /// Inserts n copies of c before pos; a NUL cuts the text at pos.
  ZtStr &insertFill(int pos, int n, char c);
  /// The text of a string being read from a stream (see ZtStrIO.cpp).
  class StreamText;

  ZtStrRep *rep_;
  std::int64_t offset_;
};

//===--- Free operators ---------------------------------------------------===//

ZtStr operator+(const ZtStr &a, const ZtStr &b);
ZtStr operator+(const ZtStr &a, const char *b);
ZtStr operator+(const char *a, const ZtStr &b);

bool operator==(const char *text, const ZtStr &s);
bool operator!=(const char *text, const ZtStr &s);
bool operator<(const char *text, const ZtStr &s);
bool operator<=(const char *text, const ZtStr &s);
bool operator>(const char *text, const ZtStr &s);
bool operator>=(const char *text, const ZtStr &s);

/// Writes the text of a non-null string.
std::ostream &operator<<(std::ostream &out, const ZtStr &s);
/// Reads one word (ZtStr::readWord).
std::istream &operator>>(std::istream &in, ZtStr &s);

#endif // LW_TOOLKIT_TEXT_ZTSTR_H

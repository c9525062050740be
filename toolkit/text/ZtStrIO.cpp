//===- toolkit/text/ZtStrIO.cpp - Stream input and output of ZtStr --------===//

#include "toolkit/text/ZtStr.h"

#include "toolkit/text/ZtCharReader.h"
#include "toolkit/text/ZtStrRep.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

std::ostream &operator<<(std::ostream &out, const ZtStr &s) {
  return out << s.cStr();
}

std::istream &operator>>(std::istream &in, ZtStr &s) {
  s.readWord(in);
  return in;
}

namespace {

constexpr int Eof = std::char_traits<char>::eof();
/// The longest text a ZtStr holds.
constexpr std::int64_t MaxText = INT32_MAX;

/// What ended a run of characters taken from a stream.
enum class RunEnd { Stop, Full, Input };

/// Takes characters from a good stream into text until firstStop(begin,
/// end) finds one in [begin, end) (that one stays in the stream), room
/// characters are taken or the input ends. The characters are taken a run
/// at a time straight from the stream's buffer; a buffer that keeps none
/// hands them out one at a time.
template <typename Text, typename FirstStop>
RunEnd takeRun(std::istream &in, Text &text, std::int64_t room,
               FirstStop firstStop) {
  std::streambuf &buffer = *in.rdbuf();
  ZtCharReader chars(in);
  while (room > 0) {
    const char *begin = chars.buffered();
    const char *end = chars.bufferedEnd();
    if (begin == end) {
      const int c = buffer.sgetc();
      if (c == Eof)
        return RunEnd::Input;
      if (chars.buffered() != chars.bufferedEnd())
        continue;
      const char one = char(c);
      if (firstStop(&one, &one + 1) == &one)
        return RunEnd::Stop;
      buffer.sbumpc();
      text.append(&one, 1);
      --room;
      continue;
    }
    if (end - begin > room)
      end = begin + room;
    const char *stop = firstStop(begin, end);
    text.append(begin, stop - begin);
    chars.advance(stop - begin);
    room -= stop - begin;
    if (stop < end)
      return RunEnd::Stop;
  }
  return RunEnd::Full;
}

/// Records a failure of the stream buffer (an exception) as the standard
/// input functions do: the bad bit and more, or, when the stream's
/// exception mask asks for it, the bad bit alone and the exception goes on.
/// Called from a handler.
void bufferFailed(std::istream &in, std::ios::iostate more) {
  if (!(in.exceptions() & std::ios::badbit)) {
    in.setstate(std::ios::badbit | more);
    return;
  }
  try {
    in.setstate(std::ios::badbit);
  } catch (const std::ios::failure &) {
  }
  throw;
}

/// The first c in [p, end), or end.
struct FirstOf {
  char c;
  const char *operator()(const char *p, const char *end) const {
    const void *at = std::memchr(p, c, size_t(end - p));
    return at ? static_cast<const char *>(at) : end;
  }
};

const char *firstSpace(const char *p, const char *end) {
  while (p < end && !std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  return p;
}

} // namespace

/// The text of a string being read from a stream: collected straight into
/// the string's own buffer when no other string shares it (the string then
/// holds the characters collected so far), else into a new text that
/// replaces the string's on commit(). A stream that throws on failure gets
/// a new text too, so that the string stays unchanged when it does. The
/// text ends at the first NUL byte; the characters after it are counted but
/// not kept.
class ZtStr::StreamText {
public:
  StreamText(ZtStr &s, const std::istream &in)
      : s(s), rep(reusableText(s, in)), inPlace(rep != nullptr) {
    if (inPlace) {
      s.offset_ = 0;
      rep->setTextLength(0);
    }
  }
  ~StreamText() {
    if (!inPlace)
      delete rep;
  }
  StreamText(const StreamText &) = delete;
  StreamText &operator=(const StreamText &) = delete;

  void append(const char *chars, std::int64_t n) {
    if (n <= 0)
      return;
    count_ += n;
    last_ = chars[n - 1];
    if (cut)
      return;
    if (const void *nul = std::memchr(chars, '\0', size_t(n))) {
      n = static_cast<const char *>(nul) - chars;
      cut = true;
    }
    if (!rep) {
      rep = new ZtStrRep(chars, n);
      return;
    }
    const std::int64_t at = rep->textLength();
    rep->setTextLength(at + n);
    std::memcpy(rep->data() + at, chars, size_t(n));
  }

  /// Drops the last character collected, a CR.
  void dropLastCR() {
    --count_;
    if (!cut)
      rep->setTextLength(rep->textLength() - 1);
  }

  /// The characters collected, with those after a NUL.
  std::int64_t count() const { return count_; }
  /// The last character collected.
  char last() const { return last_; }

  /// Makes the text the string's own (the empty text when nothing was
  /// kept).
  void commit() {
    if (inPlace)
      return;
    if (!rep)
      rep = new ZtStrRep("", 0);
    rep->addRef();
    s.release();
    s.rep_ = rep;
    s.offset_ = 0;
    rep = nullptr;
  }

private:
  static ZtStrRep *reusableText(const ZtStr &s, const std::istream &in) {
    const bool throws = in.exceptions() & std::ios::badbit;
    return s.rep_ && s.rep_->refCount() == 1 && !throws ? s.rep_ : nullptr;
  }

  ZtStr &s;
  ZtStrRep *rep;
  const bool inPlace;
  std::int64_t count_ = 0;
  char last_ = '\0';
  bool cut = false;
};

//===--- Lines ------------------------------------------------------------===//
//
// A line is read in chunks of at most 255 characters, each ending at a line
// feed (left in the stream), at the end of the input or when full:
//
//   line   := chunk* end
//   chunk  := up to 255 characters, one CR at its end dropped
//   end    := LF | CR LF? | end of input
//
// A CR ends the line only after a full chunk. The end of the input before
// any character (or a bad stream) gives the null string.

namespace {

constexpr std::int64_t ChunkSize = 255;

enum class LineRead { Line, End, TooLong };

/// Reads the rest of a line from a good stream into text; with atChunkEnd
/// the first chunk is taken as read and empty. A line longer than a string
/// holds is given up where its length passes the limit.
template <typename Text>
LineRead collectLine(std::istream &in, Text &text, bool atChunkEnd) {
  std::streambuf &buffer = *in.rdbuf();
  bool haveText = false;
  // Where the chunk being read began; a chunk that fails before its first
  // character leaves the fail bit as well.
  std::int64_t chunkStart = -1;
  try {
    for (;; atChunkEnd = false) {
      if (!atChunkEnd) {
        chunkStart = text.count();
        const RunEnd end = takeRun(in, text, ChunkSize, FirstOf{'\n'});
        if (text.count() > chunkStart) {
          haveText = true;
          if (text.last() == '\r')
            text.dropLastCR();
        }
        chunkStart = -1;
        if (text.count() > MaxText)
          return LineRead::TooLong;
        if (end == RunEnd::Input) {
          if (!haveText)
            in.setstate(std::ios::eofbit | std::ios::failbit);
          return haveText ? LineRead::Line : LineRead::End;
        }
      }
      const int c = buffer.sgetc();
      if (c == Eof) {
        if (!haveText)
          in.setstate(std::ios::eofbit);
        return haveText ? LineRead::Line : LineRead::End;
      }
      if (c == '\n' || c == '\r') {
        buffer.sbumpc();
        if (c == '\r' && buffer.sgetc() == '\n')
          buffer.sbumpc();
        return LineRead::Line;
      }
      // The chunk was full and the line goes on.
    }
  } catch (...) {
    bufferFailed(in, chunkStart == text.count() ? std::ios::failbit
                                                : std::ios::goodbit);
  }
  return LineRead::End;
}

} // namespace

bool ZtStr::readLine(std::istream &in) {
  const std::istream::sentry ready(in, true);
  if (!ready) {
    if (in.bad() || in.eof()) {
      release();
      return false;
    }
    // A stream that only failed reads on, from a line end test as after an
    // empty chunk.
    in.clear();
  }
  StreamText text(*this, in);
  const LineRead read = collectLine(in, text, !ready);
  if (read == LineRead::TooLong)
    in.setstate(std::ios::failbit);
  if (read != LineRead::Line) {
    release();
    return false;
  }
  // A last line without a line feed comes back like any other line: the
  // end of the input shows only with the null string of the next call.
  text.commit();
  return true;
}

//===--- Words and counted characters -------------------------------------===//

bool ZtStr::readWord(std::istream &in) {
  in >> std::ws;
  if (in.fail() || in.bad())
    return false;
  StreamText text(*this, in);
  RunEnd end = RunEnd::Input;
  if (in.good()) {
    try {
      end = takeRun(in, text, MaxText + 1, firstSpace);
    } catch (...) {
      bufferFailed(in, std::ios::failbit);
      end = RunEnd::Stop;
    }
  }
  if (end == RunEnd::Input)
    in.setstate(std::ios::eofbit | std::ios::failbit);
  if (end == RunEnd::Full) {
    // Longer than a string holds: nothing is kept.
    in.setstate(std::ios::failbit);
    assign("", 0);
    return false;
  }
  if (text.count() > 0 && !in.bad())
    in.clear();
  text.commit();
  return text.count() > 0;
}

void ZtStr::readChars(std::istream &in, int n, char delim) {
  StreamText text(*this, in);
  if (n > 1) {
    const std::istream::sentry ready(in, true);
    try {
      if (ready && takeRun(in, text, n - 1, FirstOf{delim}) == RunEnd::Input)
        in.setstate(std::ios::eofbit);
    } catch (...) {
      bufferFailed(in, std::ios::goodbit);
    }
  }
  text.commit();
}

//===--- Dedent -----------------------------------------------------------===//

namespace {

// The first whitespace character that begins a non-empty line; 0 when none.
char indentChar(const std::vector<ZtStr> &lines) {
  for (const ZtStr &line : lines) {
    unsigned char c = static_cast<unsigned char>(line.cStr()[0]);
    if (c != '\0' && std::isspace(c))
      return char(c);
  }
  return '\0';
}

// The smallest count of leading c over the non-empty lines.
int commonIndent(const std::vector<ZtStr> &lines, char c) {
  int smallest = -1;
  for (const ZtStr &line : lines) {
    if (line.length() == 0)
      continue;
    const char *text = line.cStr();
    int count = 0;
    while (text[count] == c)
      ++count;
    if (smallest < 0 || count < smallest)
      smallest = count;
  }
  return smallest < 0 ? 0 : smallest;
}

} // namespace

ZtStr &ZtStr::dedent() {
  if (isNull())
    return *this;
  std::vector<ZtStr> lines;
  for (ZtStr rest(*this); !rest.isNull();)
    lines.push_back(rest.takeLine());
  // One pass per indentation character: a tab pass, then a blank pass.
  for (;;) {
    char c = indentChar(lines);
    int count = c ? commonIndent(lines, c) : 0;
    if (count == 0)
      break;
    for (ZtStr &line : lines)
      if (line.length() > 0)
        line.erase(0, count);
  }
  ZtStr result("");
  for (const ZtStr &line : lines) {
    if (result.length() > 0)
      result.append("\n");
    result.append(line.cStr());
  }
  return *this = result;
}

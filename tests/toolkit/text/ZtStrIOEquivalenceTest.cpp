// The stream input of ZtStr (readLine, readWord, readChars) against the
// plain implementation it replaced, kept here as the reference: the same
// results, strings, stream positions and stream states after every call, on
// generated and mutated inputs, through every kind of stream buffer.

#include "TrickleBuf.h"

#include "toolkit/streams/ZtSStream.h"
#include "toolkit/text/ZtStr.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

//===--- The reference ----------------------------------------------------===//

bool referenceReadLine(ZtStr &s, std::istream &in) {
  // Gathers the line in chunks of up to 255 characters until a line end, the end of the input or a
  // failure. The return value is false, and the string null, only when there was nothing to read
  // or the stream went bad.
  std::string line;
  bool haveText = false;
  char chunk[256];
  for (;;) {
    // get stops before the line feed and leaves it in the stream. It stores at most 255
    // characters, as the last place is for the NUL.
    in.get(chunk, sizeof chunk, '\n');
    std::streamsize n = in.gcount();
    if (in.bad())
      break;
    // Set before the CR is dropped, so a lone "\r" at the end of the input still counts as an
    // empty line.
    haveText = haveText || n > 0;
    // Drops a CR at the end of any chunk, even a full one that no line feed follows: 254
    // characters, a CR and "next" lose the CR. A CR inside a chunk stays, as in "a\rb".
    if (n > 0 && chunk[n - 1] == '\r')
      --n;
    line.append(chunk, size_t(n));
    if (in.eof())
      break;
    // get sets the fail bit when it stores nothing, as on an empty line. The bit must go, or peek
    // would not see the line feed.
    if (in.fail())
      in.clear();
    int next = in.peek();
    if (next == std::char_traits<char>::eof())
      break;
    // A CR is found here only after a full chunk. It ends the line, together with a line feed if
    // one follows.
    if (next == '\n' || next == '\r') {
      in.get();
      if (next == '\r' && in.peek() == '\n')
        in.get();
      haveText = true;
      break;
    }
  }
  // Text read before the stream went bad is thrown away.
  if (!haveText || in.bad()) {
    s.release();
    return false;
  }
  // The end was met but a line was found, so the state is reset; the next call reports the end.
  if (in.eof())
    in.clear();
  s.assign(line.data(), int(line.size()));
  return true;
}

bool referenceReadWord(ZtStr &s, std::istream &in) {
  in >> std::ws;
  // The string keeps its old text here, while a word that turns out empty further down replaces it
  // with "".
  if (in.fail() || in.bad())
    return false;
  std::string word;
  for (;;) {
    int c = in.get();
    if (c == std::char_traits<char>::eof())
      break;
    // get returns the character as an unsigned value, which isspace needs for bytes from 0x80 up.
    if (std::isspace(c)) {
      in.unget();
      break;
    }
    word.push_back(char(c));
  }
  // Meeting the end of the input sets the fail and end bits. A word ended that way is still a
  // success, so both are cleared.
  if (!word.empty() && !in.bad())
    in.clear();
  s.assign(word.data(), int(word.size()));
  return !word.empty();
}

void referenceReadChars(ZtStr &s, std::istream &in, int n, char delim) {
  std::string text;
  // n counts a closing NUL, as istream::get does: 5 reads at most 4 characters, 0 and 1 read none.
  int wanted = n - 1;
  while (wanted > 0) {
    // Looks before taking, so the delimiter stays in the stream.
    int c = in.peek();
    if (c == std::char_traits<char>::eof() || char(c) == delim)
      break;
    text.push_back(char(in.get()));
    --wanted;
  }
  s.assign(text.data(), int(text.size()));
}

//===--- Streams over a text ----------------------------------------------===//

/// An input stream over a text, and where it stands in the text.
class Source {
public:
  virtual ~Source() = default;
  virtual std::istream &stream() = 0;
  virtual long long position() = 0;
};

/// A string stream over the text, or a file stream over its file.
template <typename Stream> class StandardSource : public Source {
public:
  explicit StandardSource(const std::string &textOrPath) : in(textOrPath) {}
  std::istream &stream() override { return in; }
  long long position() override {
    // Asks the buffer because tellg gives -1 on a failed stream and can itself change the state
    // that is compared.
    return in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
  }

private:
  Stream in;
};

/// ZtISStream reads its text up to the first NUL byte.
class MemorySource : public Source {
public:
  explicit MemorySource(const std::string &text)
      : size(std::strlen(text.c_str())), in(text.c_str()) {}
  std::istream &stream() override { return in; }
  long long position() override {
    // What has been read is the length less what is still waiting: 10 characters with 4 left give
    // position 6.
    return (long long)size - in.rdbuf()->in_avail();
  }

private:
  size_t size;
  ZtISStream in;
};

class TrickleSource : public Source {
public:
  TrickleSource(const std::string &text, size_t areaSize, size_t failAt)
      : buf(text, areaSize, failAt), in(&buf) {}
  std::istream &stream() override { return in; }
  long long position() override { return (long long)buf.position(); }

private:
  // Declared before the stream, so it is built first and destroyed last.
  TrickleBuf buf;
  std::istream in;
};

/// A text written to a temporary file, removed with the object.
class TextFile {
public:
  explicit TextFile(const std::string &text) {
    const char *dir = std::getenv("TMPDIR");
    path = std::string(dir ? dir : "/tmp") + "/lw_strio_XXXXXX";
    // mkstemp creates the file and writes its unique name over the X characters, so it needs the
    // string's own storage.
    const int fd = mkstemp(&path[0]);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    close(fd);
  }
  ~TextFile() { std::remove(path.c_str()); }
  // A copy would remove the same file a second time, or while the other object still needs it.
  TextFile(const TextFile &) = delete;
  TextFile &operator=(const TextFile &) = delete;

  std::string path;
};

// A named way to open a source. make is called twice per comparison, giving two independent
// streams over the same content; it gets both the text and the path and uses the one it needs.
struct Kind {
  const char *name;
  std::function<std::unique_ptr<Source>(const std::string &text,
                                        const std::string &path)>
      make;
};

std::vector<Kind> plainKinds() {
  auto trickle = [](size_t areaSize) {
    // Captured by value, since the returned function outlives the call that made it.
    return [areaSize](const std::string &text, const std::string &) {
      return std::unique_ptr<Source>(
          new TrickleSource(text, areaSize, std::string::npos));
    };
  };
  return {
      {"string stream",
       [](const std::string &text, const std::string &) {
         return std::unique_ptr<Source>(
             new StandardSource<std::istringstream>(text));
       }},
      {"ZtISStream",
       [](const std::string &text, const std::string &) {
         return std::unique_ptr<Source>(new MemorySource(text));
       }},
      {"file stream",
       [](const std::string &, const std::string &path) {
         return std::unique_ptr<Source>(
             new StandardSource<std::ifstream>(path));
       }},
      {"1 character at a time", trickle(1)},
      {"7 characters at a time", trickle(7)},
      {"no get area", trickle(0)},
  };
}

/// Buffers that fail after about two thirds of the text.
std::vector<Kind> failingKinds() {
  // For a text of 9 characters the failure point is 6, so the calls meet both good data and the
  // failure.
  auto failing = [](size_t areaSize) {
    return [areaSize](const std::string &text, const std::string &) {
      return std::unique_ptr<Source>(
          new TrickleSource(text, areaSize, text.size() * 2 / 3));
    };
  };
  return {{"7 at a time, failing", failing(7)},
          {"1 at a time, failing", failing(1)},
          {"no get area, failing", failing(0)}};
}

//===--- Texts ------------------------------------------------------------===//

std::string randomText(std::mt19937 &rng, size_t length) {
  // Repeated letters weight the choice: line feeds and CRs come up often enough to give short
  // lines and mixed endings.
  static const char alphabet[] = "aaaaaabbbbcd  \t\n\n\n\r\r\v";
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    // One pick in 64 gives a NUL and one a byte from 0x80 up; the rest come from the alphabet
    // without its closing NUL.
    const unsigned pick = rng() % 64;
    text.push_back(pick == 0   ? '\0'
                   : pick == 1 ? char(0x80 + rng() % 128)
                               : alphabet[rng() % (sizeof alphabet - 1)]);
  }
  return text;
}

/// Lines of the lengths around the chunk size, each with every ending and
/// with a CR or a NUL at the positions around a chunk's end.
std::vector<std::string> chunkEdgeTexts() {
  std::vector<std::string> texts;
  const char *endings[] = {"\n", "\r\n", "\r", "\r\r\n", "\n\r", ""};
  // The reference takes 255 characters at a time, so the lengths lie around 255, 510 and 765,
  // where a line end can fall on either side of a chunk's edge.
  for (size_t length :
       {0, 1, 253, 254, 255, 256, 257, 509, 510, 511, 512, 765, 766}) {
    for (const char *ending : endings) {
      const std::string line(length, 'x');
      texts.push_back(line + ending + "next\n");
      texts.push_back(line + ending);
      for (size_t at : {253, 254, 255, 256, 509, 510}) {
        // The marked character must lie inside the line.
        if (at >= length)
          continue;
        for (char c : {'\r', '\0', '\n', ' '}) {
          std::string marked = line;
          marked[at] = c;
          texts.push_back(marked + ending + "next");
        }
      }
    }
  }
  return texts;
}

std::string mutated(std::mt19937 &rng, std::string text) {
  // The NUL inside the literal is one of the choices; only the closing one is left out by the -1
  // below.
  static const char inserts[] = "\r\n\0 x";
  const int edits = 1 + int(rng() % 4);
  for (int k = 0; k < edits; ++k) {
    // May equal the length, which inserts at the end; erasing and replacing skip that position.
    const size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
    const char c = inserts[rng() % (sizeof inserts - 1)];
    switch (rng() % 3) {
    case 0:
      text.insert(text.begin() + long(at), c);
      break;
    case 1:
      if (at < text.size())
        text.erase(at, 1 + rng() % 3);
      break;
    default:
      if (at < text.size())
        text[at] = c;
    }
  }
  return text;
}

std::vector<std::string> testTexts() {
  using namespace std::string_literals;
  // The s suffix keeps the NULs, where a plain literal would end at the first one.
  std::vector<std::string> texts = {
      "",        "\n",        "\r",           "\r\n",      "\n\r",
      "a",       "a\n",       "\0"s,          "\0\n"s,     "a\0b\nc\n"s,
      "a\r\nb",  "a\n\nb\n",  "a\rb\n",       "\r\r\n",    " ",
      "  ab cd", "ab\t\ncd ", "\v\fword\r\n", "\xa0x\n",   "\n\n\n",
      "\0\0\0"s, "x\r",       "tail\r\n\r",   "a b\0c d"s,
  };
  const std::vector<std::string> edges = chunkEdgeTexts();
  texts.insert(texts.end(), edges.begin(), edges.end());
  // A fixed seed, so a failing text comes up again on the next run.
  std::mt19937 rng(20240611);
  for (int i = 0; i < 300; ++i)
    texts.push_back(randomText(rng, rng() % 1200));
  for (int i = 0; i < 300; ++i)
    texts.push_back(mutated(rng, edges[rng() % edges.size()]));
  // Long lines, and many short ones across the file stream's buffer.
  texts.push_back(std::string(3000, 'l') + "\r\n" + std::string(70000, 'm'));
  std::string shortLines;
  while (shortLines.size() < 40000)
    shortLines +=
        randomText(rng, 20 + rng() % 60) + (rng() % 4 ? "\n" : "\r\n");
  texts.push_back(shortLines);
  return texts;
}

//===--- Comparing --------------------------------------------------------===//

enum class Calls { Lines, Mixed };

/// One call of the operation under test on a stream.
struct Call {
  enum { Line, Word, Chars } op = Line;
  int n = 0;
  char delim = '\n';
};

Call randomCall(std::mt19937 &rng, Calls calls) {
  // As built, a call reads a line; for Lines no random number is drawn.
  Call call;
  if (calls == Calls::Lines)
    return call;
  static const int counts[] = {0, 1, 2, 5, 255, 256, 1000};
  static const char delims[] = {'\n', 'a', ' ', '\0', '\r'};
  switch (rng() % 3) {
  case 0:
    break;
  case 1:
    call.op = Call::Word;
    break;
  default:
    call.op = Call::Chars;
    call.n = counts[rng() % (sizeof counts / sizeof *counts)];
    // An array of single characters without a closing NUL, so its size is its count.
    call.delim = delims[rng() % sizeof delims];
  }
  return call;
}

std::string describe(const ZtStr &s) {
  // Keeps null apart from empty: an empty string prints as a pair of quotes, and a text "(null)"
  // would be quoted too.
  return s.isNull() ? std::string("(null)")
                    : testing::PrintToString(std::string(s.cStr()));
}

/// Makes the same calls on two streams over text, the reference on one,
/// and compares after each. The strings are sometimes shared with a copy
/// (which must keep its text), sometimes begin at an offset into their
/// text, and the streams sometimes start a call failed.
void expectSameCalls(const Kind &kind, const std::string &text,
                     const std::string &path, Calls calls, unsigned seed,
                     bool exceptions = false) {
  std::mt19937 rng(seed);
  std::unique_ptr<Source> refSource = kind.make(text, path);
  std::unique_ptr<Source> newSource = kind.make(text, path);
  std::istream &refIn = refSource->stream();
  std::istream &newIn = newSource->stream();
  if (exceptions) {
    // Makes the streams throw when they go bad, instead of only setting the bit.
    refIn.exceptions(std::ios::badbit);
    newIn.exceptions(std::ios::badbit);
  }
  ZtStr ref("before"), now("before");
  int endedCalls = 0;
  // Three calls in a row that leave the stream ended or bad finish the run, which also tests calls
  // made after the end. The second limit stops runs whose calls take nothing, such as readChars
  // with a count of 0.
  for (size_t k = 0; endedCalls < 3 && k < 4 * text.size() + 20; ++k) {
    const Call call = randomCall(rng, calls);
    // Of 16 values, 0 starts the call failed, 1 drops the first character and 0 to 3 share the
    // string, so the first two cases are also tested with a shared string.
    const unsigned setup = rng() % 16;
    // Setting a bit on a bad stream would throw here, outside the try block, when exceptions are
    // asked for. Testing one stream is enough, as the states were found equal after the previous
    // call.
    if (setup == 0 && !refIn.bad()) {
      refIn.setstate(std::ios::failbit);
      newIn.setstate(std::ios::failbit);
    }
    if (setup == 1 && now.length() > 0) {
      ref.erase(0, 1);
      now.erase(0, 1);
    }
    const ZtStr shared = setup < 4 ? now : ZtStr();
    const std::string sharedText = describe(shared);

    // Both start equal because readChars returns nothing and a call that throws leaves its result
    // unset.
    bool refResult = true, newResult = true;
    bool refThrew = false, newThrew = false;
    auto run = [&call](ZtStr &s, std::istream &in, bool reference, bool &result,
                       bool &threw) {
      try {
        switch (call.op) {
        case Call::Line:
          result = reference ? referenceReadLine(s, in) : s.readLine(in);
          break;
        case Call::Word:
          result = reference ? referenceReadWord(s, in) : s.readWord(in);
          break;
        case Call::Chars:
          if (reference)
            referenceReadChars(s, in, call.n, call.delim);
          else
            s.readChars(in, call.n, call.delim);
        }
      } catch (const std::runtime_error &) {
        // The stream's own ios_base::failure also derives from runtime_error, so it ends up here
        // too.
        threw = true;
      }
    };
    run(ref, refIn, true, refResult, refThrew);
    run(now, newIn, false, newResult, newThrew);

    const std::string where = std::string(kind.name) + ", call " +
                              std::to_string(k) + " (op " +
                              std::to_string(int(call.op)) + ") on " +
                              testing::PrintToString(text.substr(0, 80));
    // A failed assertion leaves only this function; the caller has to ask for fatal failures to
    // stop.
    ASSERT_EQ(refResult, newResult) << where;
    ASSERT_EQ(refThrew, newThrew) << where;
    ASSERT_EQ(describe(ref), describe(now)) << where;
    ASSERT_EQ(refIn.rdstate(), newIn.rdstate()) << where;
    ASSERT_EQ(refSource->position(), newSource->position()) << where;
    // The call wrote to now, which may have shared its text with this copy.
    ASSERT_EQ(describe(shared), sharedText) << where;
    endedCalls = refIn.eof() || refIn.bad() ? endedCalls + 1 : 0;
  }
}

void expectSameOnAllTexts(const std::vector<Kind> &kinds, Calls calls,
                          bool exceptions = false) {
  // Each pair of text and kind gets its own seed, so the calls differ between pairs but repeat
  // from run to run.
  unsigned seed = 1;
  for (const std::string &text : testTexts()) {
    // Lives through all kinds, as the file streams open it by path.
    TextFile file(text);
    for (const Kind &kind : kinds) {
      expectSameCalls(kind, text, file.path, calls, ++seed, exceptions);
      if (testing::Test::HasFatalFailure())
        return;
    }
  }
}

TEST(ZtStrIOEquivalenceTest, ReadLineMatchesReference) {
  expectSameOnAllTexts(plainKinds(), Calls::Lines);
}

TEST(ZtStrIOEquivalenceTest, MixedReadsMatchReference) {
  expectSameOnAllTexts(plainKinds(), Calls::Mixed);
}

TEST(ZtStrIOEquivalenceTest, FailingBuffersMatchReference) {
  // Lines alone first, then mixed with words and character counts, because reading on after a
  // failure may differ between the operations.
  expectSameOnAllTexts(failingKinds(), Calls::Lines);
  expectSameOnAllTexts(failingKinds(), Calls::Mixed);
}

TEST(ZtStrIOEquivalenceTest, ExceptionsAskedForMatchReference) {
  expectSameOnAllTexts(failingKinds(), Calls::Mixed, true);
}

} // namespace

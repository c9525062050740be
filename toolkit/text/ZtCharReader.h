//===- toolkit/text/ZtCharReader.h - Characters of a stream -----*- C++ -*-===//
//
// The character source of the keyword tokenizer's block reader: hands out
// the characters of an input stream one at a time, or a run of ordinary
// characters at once, straight from the stream's buffer. It takes nothing
// beyond the characters asked for, so the stream stands right after them.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_TEXT_ZTCHARREADER_H
#define LW_TOOLKIT_TEXT_ZTCHARREADER_H

#include <cstdint>
#include <istream>
#include <streambuf>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class ZtCharReader {
public:
  /// The mark next() returns when the input has ended.
  static constexpr int End = -1;

  /// Up to five characters that end a run of ordinary ones, and the NUL
  /// byte, which ends every run.
  struct StopSet {
    static constexpr int Size = 6;
    /// Each stop character sixteen times, for comparing sixteen characters
    /// at once; unused entries hold the NUL byte again.
    alignas(16) char repeated[Size][16] = {};
    bool isStop[256] = {};

    constexpr explicit StopSet(const char *stops) {
      isStop[0] = true;
      for (int k = 1; *stops && k < Size; ++stops, ++k) {
        for (char &c : repeated[k])
          c = *stops;
        isStop[static_cast<unsigned char>(*stops)] = true;
      }
    }
  };

  /// A sink for runs that are passed over.
  struct Discard {
    void append(const char *, std::int64_t) {}
  };

  /// A reader of \p in; a stream that is not good gives End at once.
  explicit ZtCharReader(std::istream &in)
      : stream(in), buffer(in.good() ? in.rdbuf() : nullptr) {}
  ZtCharReader(const ZtCharReader &) = delete;
  ZtCharReader &operator=(const ZtCharReader &) = delete;

  /// The next character (as an unsigned char value), or End, which sets the
  /// stream's end-of-file state. NUL bytes are passed over: they can
  /// neither end a line nor cut the text collected from it.
  int next() {
    for (;;) {
      const int c = buffer ? buffer->sbumpc() : Eof;
      if (c == Eof)
        return ended();
      if (c != '\0')
        return c;
    }
  }

  /// Takes the characters from here up to the next one of \p stops (or the
  /// end of the input) and passes them to sink.append(chars, n): the fast
  /// path for runs of ordinary characters. The stop character is left for
  /// next().
  template <typename Sink> void takeRun(const StopSet &stops, Sink &sink) {
    takeWhile([&stops](const char *p,
                       const char *end) { return findStop(p, end, stops); },
              sink);
  }

  /// Passes over blanks and tabs; then as next().
  int nextNonBlank() {
    Discard discard;
    takeWhile(findNonBlank, discard);
    int c = next();
    while (c == ' ' || c == '\t') // a stream buffer that keeps no characters
      c = next();
    return c;
  }

  /// The characters read from the stream but not yet taken: [buffered(),
  /// bufferedEnd()), possibly empty and at most 2^30 of them. For scanning
  /// ahead without taking.
  const char *buffered() const {
    return buffer ? GetArea::current(buffer) : nullptr;
  }
  const char *bufferedEnd() const {
    if (!buffer)
      return nullptr;
    const char *begin = GetArea::current(buffer);
    const char *end = GetArea::end(buffer);
    return end - begin > MaxRun ? begin + MaxRun : end;
  }
  /// Takes the first n buffered characters (n at most 2^30).
  void advance(std::ptrdiff_t n) {
    if (buffer)
      GetArea::advance(buffer, int(n));
  }

  /// The first character of [p, end) in stops, or end.
  static const char *findStop(const char *p, const char *end,
                              const StopSet &stops) {
#if defined(__SSE2__)
    // Sixteen characters at a time, compared with every stop character.
    const __m128i *stop = reinterpret_cast<const __m128i *>(stops.repeated);
    for (; end - p >= 16; p += 16) {
      const __m128i block =
          _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
      __m128i hits = _mm_cmpeq_epi8(block, _mm_load_si128(stop));
      for (int k = 1; k < StopSet::Size; ++k)
        hits =
            _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_load_si128(stop + k)));
      if (const int mask = _mm_movemask_epi8(hits))
        return p + __builtin_ctz(unsigned(mask));
    }
#endif
    while (p < end && !stops.isStop[static_cast<unsigned char>(*p)])
      ++p;
    return p;
  }

  /// Takes a line feed when it is the next character (the rest of a CR LF
  /// pair).
  void takeLineFeed() {
    if (buffer && buffer->sgetc() == '\n')
      buffer->sbumpc();
  }

private:
  static constexpr int Eof = std::char_traits<char>::eof();
  static constexpr std::ptrdiff_t MaxRun = 1 << 30;

  /// The get area of any stream buffer, reached through pointers to its
  /// protected members.
  struct GetArea : std::streambuf {
    static char *current(std::streambuf *b) { return (b->*&GetArea::gptr)(); }
    static char *end(std::streambuf *b) { return (b->*&GetArea::egptr)(); }
    static void advance(std::streambuf *b, int n) { (b->*&GetArea::gbump)(n); }
  };

  /// Passes the buffered characters up to the first one that
  /// find(begin, end) returns to sink.append(chars, n) and takes them,
  /// refilling the buffer as long as none is found.
  template <typename Find, typename Sink>
  void takeWhile(Find find, Sink &sink) {
    while (buffer) {
      const char *begin = buffered();
      const char *end = bufferedEnd();
      const char *p = find(begin, end);
      if (p > begin) {
        sink.append(begin, std::int64_t(p - begin));
        GetArea::advance(buffer, int(p - begin));
      }
      if (p < end)
        return;
      // The buffered characters are used up: refill, unless the input has
      // ended or the buffer keeps no characters (then next() goes on).
      if (buffer->sgetc() == Eof ||
          GetArea::current(buffer) == GetArea::end(buffer))
        return;
    }
  }

  static const char *findNonBlank(const char *p, const char *end) {
    while (p < end && (*p == ' ' || *p == '\t'))
      ++p;
    return p;
  }

  int ended();

  std::istream &stream;
  std::streambuf *buffer;
};

#endif // LW_TOOLKIT_TEXT_ZTCHARREADER_H

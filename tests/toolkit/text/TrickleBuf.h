//===- tests/toolkit/text/TrickleBuf.h - A slow stream buffer ---*- C++ -*-===//

#ifndef LW_TESTS_TOOLKIT_TEXT_TRICKLEBUF_H
#define LW_TESTS_TOOLKIT_TEXT_TRICKLEBUF_H

#include <algorithm>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>

/// A stream buffer that hands out its text a few characters at a time: in
/// get areas of a given size, or (size 0) with no get area at all, then
/// taking back the last character on request. With failAt it fails (throws)
/// when asked for characters beyond the first failAt.
class TrickleBuf : public std::streambuf {
public:
  TrickleBuf(std::string text, size_t areaSize,
             size_t failAt = std::string::npos)
      : text(std::move(text)), areaSize(areaSize), failAt(failAt) {}

  /// The count of characters taken from the buffer.
  size_t position() const { return pos - size_t(egptr() - gptr()); }

protected:
  int_type underflow() override {
    if (pos >= failAt)
      throw std::runtime_error("device lost");
    if (pos >= text.size())
      return traits_type::eof();
    if (areaSize == 0)
      return traits_type::to_int_type(text[pos]);
    char *begin = &text[pos];
    const size_t n = std::min({areaSize, text.size() - pos, failAt - pos});
    pos += n;
    setg(begin, begin, begin + n);
    return traits_type::to_int_type(*begin);
  }
  int_type uflow() override {
    if (areaSize > 0)
      return std::streambuf::uflow();
    const int_type c = underflow();
    if (!traits_type::eq_int_type(c, traits_type::eof()))
      ++pos;
    return c;
  }
  int_type pbackfail(int_type c) override {
    if (areaSize > 0 || pos == 0)
      return traits_type::eof();
    const int_type back = traits_type::to_int_type(text[pos - 1]);
    if (!traits_type::eq_int_type(c, traits_type::eof()) &&
        !traits_type::eq_int_type(c, back))
      return traits_type::eof();
    --pos;
    return back;
  }

private:
  std::string text;
  size_t areaSize;
  size_t failAt;
  size_t pos = 0;
};

#endif // LW_TESTS_TOOLKIT_TEXT_TRICKLEBUF_H

// The number readers and writers must give exactly what the stream's own
// operators give: the same values, the same stream states and the same
// position after each number. Each test runs both on the same input and
// compares, over generated and mutated texts and over buffers that hand
// out their characters in small pieces (so numbers straddle refills).

#include "toolkit/streams/ZtStreamNumbers.h"
#include "toolkit/streams/ZtSStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

/// A stream buffer over a text that refills its get area with pieces of
/// 1 to \p most characters, in a pattern fixed by \p seed.
class PieceBuf : public std::streambuf {
public:
  PieceBuf(std::string text, unsigned seed, int most)
      : text_(std::move(text)), random_(seed), most_(most) {}

protected:
  int_type underflow() override {
    if (gptr() < egptr())
      return traits_type::to_int_type(*gptr());
    if (next_ >= text_.size())
      return traits_type::eof();
    std::size_t n = std::uniform_int_distribution<int>(1, most_)(random_);
    n = std::min(n, text_.size() - next_);
    char *first = &text_[next_];
    setg(first, first, first + n);
    next_ += n;
    return traits_type::to_int_type(*gptr());
  }

private:
  std::string text_;
  std::size_t next_ = 0;
  std::mt19937 random_;
  int most_;
};

/// The stream's state and the rest of its text, read plainly.
std::string rest(std::istream &is) {
  is.clear();
  std::string tail;
  std::getline(is, tail, '\0');
  return tail;
}

/// Reads \p text as a sequence of doubles and ints (the kind of the k-th
/// number is bit k % 3 of the pattern) both ways and compares after every
/// number.
void compareExtraction(const std::string &text, std::istream &mine,
                       std::istream &theirs) {
  for (int k = 0; k < 64; ++k) {
    SCOPED_TRACE(::testing::Message()
                 << "number " << k << " of '" << text << "'");
    if (k % 3 == 2) {
      int a = 12345, b = 12345;
      zt::extractNumber(mine, a);
      theirs >> b;
      ASSERT_EQ(b, a);
    } else {
      double a = 0.5, b = 0.5;
      zt::extractNumber(mine, a);
      theirs >> b;
      ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b)));
      ASSERT_EQ(std::signbit(b), std::signbit(a));
    }
    ASSERT_EQ(theirs.rdstate(), mine.rdstate());
    if (!theirs)
      break;
  }
  EXPECT_EQ(rest(theirs), rest(mine));
}

/// The three kinds of stream: a string stream, the in-memory stream of the
/// system and a buffer that refills in pieces.
void compareOnAllStreams(const std::string &text, unsigned seed) {
  {
    std::istringstream mine(text), theirs(text);
    compareExtraction(text, mine, theirs);
  }
  if (text.find('\0') == std::string::npos) {
    ZtISStream mine(text.c_str());
    std::istringstream theirs(text);
    compareExtraction(text, mine, theirs);
  }
  for (int most : {1, 3, 8}) {
    PieceBuf mineBuf(text, seed, most), theirsBuf(text, seed, most);
    std::istream mine(&mineBuf), theirs(&theirsBuf);
    compareExtraction(text, mine, theirs);
  }
}

/// A number in one of the spellings files hold, or near the limits.
std::string randomNumber(std::mt19937 &r) {
  static const char *const specials[] = {
      "2147483647",
      "2147483648",
      "-2147483648",
      "-2147483649",
      "99999999999999999999",
      "1e400",
      "-1e400",
      "1e-400",
      "4.9e-324",
      "2.2250738585072011e-308",
      "-0",
      "0.",
      ".5",
      "-.5",
      "+7",
      "007",
      "1e+5",
      "1E-5",
      "0x1p3",
      "inf",
      "nan",
      "1e",
      "1e+",
      "-",
      ".",
      "e5",
      "1.5.5",
      "1e5e5",
      "3-4",
      "12abc",
      "1,5",
  };
  std::uniform_int_distribution<int> pick(0, 9);
  switch (pick(r)) {
  case 0:
    return specials[std::uniform_int_distribution<int>(
        0, int(std::size(specials)) - 1)(r)];
  case 1:
  case 2:
    return std::to_string(
        std::uniform_int_distribution<int>(-100000, 100000)(r));
  default: {
    // The spellings of printf's %.6f, %g, %.17g, %e, %.0f and %.3E.
    struct Spelling {
      std::ios_base::fmtflags flags;
      int precision;
    };
    const Spelling spellings[] = {
        {std::ios_base::fixed, 6},
        {std::ios_base::fmtflags(), 6},
        {std::ios_base::fmtflags(), 17},
        {std::ios_base::scientific, 6},
        {std::ios_base::fixed, 0},
        {std::ios_base::scientific | std::ios_base::uppercase, 3}};
    const Spelling &s = spellings[pick(r) % 6];
    std::ostringstream os;
    os.flags(s.flags);
    os.precision(s.precision);
    os << std::uniform_real_distribution<double>(-1e4, 1e4)(r);
    return os.str();
  }
  }
}

std::string randomText(std::mt19937 &r) {
  static const char blanks[] = " \t\n\r\v\f";
  std::string text;
  int n = std::uniform_int_distribution<int>(1, 12)(r);
  for (int i = 0; i < n; ++i) {
    int spaces = std::uniform_int_distribution<int>(0, 2)(r);
    for (int s = 0; s < spaces; ++s)
      text += blanks[std::uniform_int_distribution<int>(0, 5)(r)];
    text += randomNumber(r);
    if (std::uniform_int_distribution<int>(0, 1)(r))
      text += ' ';
  }
  return text;
}

/// \p text with a few characters inserted, dropped or replaced.
std::string mutated(std::string text, std::mt19937 &r) {
  static const char alphabet[] = "0123456789+-.eExXa \t\n\r\v\f\0";
  int edits = std::uniform_int_distribution<int>(1, 4)(r);
  for (int e = 0; e < edits; ++e) {
    std::size_t at =
        std::uniform_int_distribution<std::size_t>(0, text.size())(r);
    char c = alphabet[std::uniform_int_distribution<int>(
        0, int(sizeof alphabet) - 2)(r)];
    switch (std::uniform_int_distribution<int>(0, 2)(r)) {
    case 0:
      text.insert(at, 1, c);
      break;
    case 1:
      if (at < text.size())
        text.erase(at, 1);
      break;
    default:
      if (at < text.size())
        text[at] = c;
      break;
    }
  }
  return text;
}

TEST(ZtStreamNumbersTest, ExtractionMatchesTheStreamOnGeneratedTexts) {
  std::mt19937 r(20240611);
  for (int round = 0; round < 1500; ++round) {
    std::string text = randomText(r);
    compareOnAllStreams(text, unsigned(round));
    compareOnAllStreams(mutated(text, r), unsigned(round) + 7);
    if (HasFatalFailure())
      return;
  }
}

TEST(ZtStreamNumbersTest, ExtractionMatchesTheStreamInOtherStates) {
  // A stream that already failed, one that does not skip white space, hex
  // integers and an input that ends inside a number.
  for (const char *text : {" 12 34", "\n-5e3", "0x1f 17", "42"}) {
    SCOPED_TRACE(text);
    for (int setup = 0; setup < 3; ++setup) {
      std::istringstream mine(text), theirs(text);
      if (setup == 0) {
        mine.setstate(std::ios_base::failbit);
        theirs.setstate(std::ios_base::failbit);
      } else if (setup == 1) {
        mine >> std::noskipws;
        theirs >> std::noskipws;
      } else {
        mine >> std::hex;
        theirs >> std::hex;
      }
      compareExtraction(text, mine, theirs);
    }
  }
}

/// A locale whose decimal point is a comma.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(ZtStreamNumbersTest, AnotherLocaleIsLeftToTheStream) {
  std::locale comma(std::locale::classic(), new CommaPoint);
  std::istringstream mine("1,5 2.5 7"), theirs("1,5 2.5 7");
  double warm = 0;
  zt::extractNumber(mine, warm); // the classic locale, remembered...
  theirs >> warm;
  mine.imbue(comma); // ...and forgotten again
  theirs.imbue(comma);
  compareExtraction("1,5 2.5 7", mine, theirs);

  std::ostringstream out, reference;
  out.imbue(comma);
  reference.imbue(comma);
  zt::insertNumber(out, 2.5);
  reference << 2.5;
  EXPECT_EQ(reference.str(), out.str());
  EXPECT_EQ("2,5", out.str());
}

/// Writes \p value both ways with the same format and compares.
template <typename T>
void compareInsertion(T value, std::ios_base::fmtflags flags, int precision,
                      int width) {
  std::ostringstream mine, theirs;
  for (std::ostream *os : {static_cast<std::ostream *>(&mine),
                           static_cast<std::ostream *>(&theirs)}) {
    os->flags(flags);
    os->precision(precision);
    os->width(width);
    os->fill('*');
  }
  zt::insertNumber(mine, value);
  theirs << value;
  ASSERT_EQ(theirs.str(), mine.str())
      << "flags " << std::hex << flags << std::dec << " precision " << precision
      << " width " << width;
  ASSERT_EQ(theirs.rdstate(), mine.rdstate());
  ASSERT_EQ(theirs.width(), mine.width());
}

TEST(ZtStreamNumbersTest, InsertionMatchesTheStream) {
  std::mt19937 r(7);
  using F = std::ios_base;
  const F::fmtflags fields[] = {F::fmtflags(), F::fixed, F::scientific,
                                F::fixed | F::scientific};
  const F::fmtflags extras[] = {F::fmtflags(), F::showpos, F::showpoint,
                                F::uppercase,  F::left,    F::hex,
                                F::oct};
  std::vector<double> values = {0.0,
                                -0.0,
                                1.3f,
                                0.5,
                                -2.5,
                                1e300,
                                -1e-300,
                                5e-324,
                                1e22,
                                123456789.0,
                                0.00005,
                                1.0f / 3,
                                std::numeric_limits<double>::infinity(),
                                std::nan("")};
  for (int i = 0; i < 3000; ++i) {
    std::uint64_t bits = (std::uint64_t(r()) << 32) | r();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(i % 2 ? v : double(float(v)));
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    F::fmtflags flags = fields[i % 4] | extras[(i / 4) % 7];
    int precision = int(r() % 20);
    int width = (i % 11 == 0) ? 12 : 0;
    compareInsertion(values[i], flags, precision, width);
    compareInsertion(int(r()), flags, precision, width);
    if (HasFatalFailure())
      return;
  }
  for (int v : {0, -1, std::numeric_limits<int>::min(),
                std::numeric_limits<int>::max()})
    compareInsertion(v, F::dec, 6, 0);
}

TEST(ZtStreamNumbersTest, TextsAndCharactersMatchTheStream) {
  std::ostringstream mine, theirs;
  for (int width : {0, 5}) {
    mine.width(width);
    theirs.width(width);
    zt::insertText(mine, "ab");
    theirs << "ab";
    mine.width(width);
    theirs.width(width);
    zt::insertChar(mine, 'c');
    theirs << 'c';
  }
  EXPECT_EQ(theirs.str(), mine.str());

  // A buffer that takes nothing sets the bad state, as the operators do.
  std::ostream full(nullptr);
  std::streambuf *none = new std::stringbuf(std::ios_base::in);
  full.rdbuf(none);
  zt::insertText(full, "text");
  zt::insertNumber(full, 1.5);
  EXPECT_TRUE(full.bad());
  delete none;
}

} // namespace

// The web build's float text (FloatChars.h) against the desktop library's
// std::to_chars and std::from_chars: the same text and the same values.

#include "platform/engine/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace {

// Feeds the same input to Engine::FloatChars and to the standard library and compares the results,
// so no expected text is written by hand. Ours and Library turn a value into a string for the
// writing test. The reading tests call both readers on the same characters and compare the error
// code and the value, and for doubles also how far each reader got.
template <typename T>
std::string Ours(T v) {
  char buf[64];
  auto [end, ec] = Engine::FloatChars::ToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(ec, std::errc());
  // The writer adds no closing NUL, so the returned end marks the length.
  return std::string(buf, end);
}

template <typename T>
std::string Library(T v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  EXPECT_EQ(ec, std::errc());
  return std::string(buf, end);
}

TEST(FloatChars, WritesWhatTheLibraryWrites) {
  // Covers signed zero, the smallest subnormal and normal floats, the largest finite one, and
  // 2^24. For 100000 the library picks 1e+05, as it is shorter than the fixed form.
  const float floats[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 0.3f, 100000.0f, 1e10f, 123456789.0f, 1e-5f,
                          0.001f, 1.17549435e-38f, 1.4e-45f, 3.4028235e38f, 16777216.0f, 2.5e-7f, 1234.5678f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (float f : floats) EXPECT_EQ(Ours(f), Library(f)) << f;
  const double doubles[] = {0.1, 1e100, 5e-324, 123.456, 1e21, 1e22, 0.000123, 9007199254740993.0};
  for (double d : doubles) EXPECT_EQ(Ours(d), Library(d)) << d;

  // The fixed seed gives the same 20000 bit patterns on each run.
  std::mt19937 bits(7);
  for (int i = 0; i < 20000; ++i) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    if (std::isnan(f)) continue;
    // Stops at the first mismatch and prints its bits, which name the float exactly.
    ASSERT_EQ(Ours(f), Library(f)) << std::bit_cast<std::uint32_t>(f);
  }
}

TEST(FloatChars, ReadsWhatTheLibraryReads) {
  // Each text, and how much of it each reader takes and what it makes of it.
  const char* texts[] = {"0", "-0", "1.5", "-2.25e3", "1e+10", "1E-5", ".5", "5.", "1e", "1e+", "1.5x", "+1",
                         " 1", "", "-", ".", "0x10", "inf", "-Infinity", "nan", "1e400", "1e-400", "00012.50",
                         "12345678901234567890123", "4.9406564584124654e-324"};
  for (const char* text : texts) {
    const std::string s(text);
    // No text reads as -7, so a reader that reports success without storing a value is caught.
    double ours = -7, library = -7;
    auto o = Engine::FloatChars::FromChars(s.data(), s.data() + s.size(), ours);
    auto l = std::from_chars(s.data(), s.data() + s.size(), library);
    EXPECT_EQ(o.ec, l.ec) << '"' << s << '"';
    EXPECT_EQ(o.ptr - s.data(), l.ptr - s.data()) << '"' << s << '"';
    // NaN never equals itself, so for it only the error code and the end are compared.
    if (l.ec == std::errc() && !std::isnan(library)) {
      EXPECT_EQ(ours, library) << '"' << s << '"';
    }
    // Float has its own range: 4.9406564584124654e-324 fits a double but lies below the smallest
    // float.
    float oursF = -7, libraryF = -7;
    auto of = Engine::FloatChars::FromChars(s.data(), s.data() + s.size(), oursF);
    auto lf = std::from_chars(s.data(), s.data() + s.size(), libraryF);
    EXPECT_EQ(of.ec, lf.ec) << '"' << s << '"';
    if (lf.ec == std::errc() && !std::isnan(libraryF)) {
      EXPECT_EQ(oursF, libraryF) << '"' << s << '"';
    }
  }
}

TEST(FloatChars, ReadsFixedAndScientificAsTheLibraryDoes) {
  using Engine::FloatChars::Format;
  const std::pair<Format, std::chars_format> formats[] = {{Format::Fixed, std::chars_format::fixed},
                                                          {Format::Scientific, std::chars_format::scientific}};
  const char* texts[] = {"1.5", "1.5e3", "2e-2x", "7", "-3E+1", "1e", ".e5"};
  // Fixed stops before an exponent and takes 1.5 from 1.5e3, while Scientific demands one and so
  // refuses 7.
  for (auto [ours, library] : formats) {
    for (const char* text : texts) {
      const std::string s(text);
      double a = -7, b = -7;
      auto o = Engine::FloatChars::FromChars(s.data(), s.data() + s.size(), a, ours);
      auto l = std::from_chars(s.data(), s.data() + s.size(), b, library);
      EXPECT_EQ(o.ec, l.ec) << '"' << s << '"';
      EXPECT_EQ(o.ptr - s.data(), l.ptr - s.data()) << '"' << s << '"';
      if (l.ec == std::errc()) {
        EXPECT_EQ(a, b) << '"' << s << '"';
      }
    }
  }
}

TEST(FloatChars, RefusesATooSmallBuffer) {
  // 1234.5 needs six characters. On failure the returned end is the buffer's end, as with
  // std::to_chars.
  char buf[3];
  auto [end, ec] = Engine::FloatChars::ToChars(buf, buf + sizeof buf, 1234.5f);
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(end, buf + sizeof buf);
}

}  // namespace

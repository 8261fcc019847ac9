#pragma once
// Floating-point std::to_chars and std::from_chars, written over the C
// library, for standard libraries that lack them (the web build's libc++ 13;
// cmake/web/include/charconv puts these in their place). They give what the
// standard's forms give: the shortest text that reads back as the same value,
// fixed or scientific whichever is shorter (fixed on a tie), and a reader that
// takes exactly the standard's number syntax. A test holds them to the
// desktop library's own.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace Engine::FloatChars {

namespace detail {

template <typename T>
T ReadBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
  else return std::strtod(text, nullptr);
}

// The shortest scientific text ("d.ddde±XX", as printf writes it) that reads back as `value`.
template <typename T>
std::string ShortestScientific(T value) {
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  char buf[48];
  for (int digits = 1;; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    if (digits == kMaxDigits || ReadBack<T>(buf) == value) return buf;
  }
}

// The same digits in fixed notation. A whole number with fewer significant
// digits than places is written exactly, not padded with zeros: as long, and
// nearer the value.
inline std::string Fixed(double value, const std::string& scientific) {
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const int point = exponent + 1;  // digits before the decimal point
  if (point <= 0) return "0." + std::string(-point, '0') + digits;
  if (point >= static_cast<int>(digits.size())) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", value);
    return whole;
  }
  return digits.substr(0, point) + "." + digits.substr(point);
}

}  // namespace detail

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    text = std::signbit(value) ? "-0" : "0";
  } else {
    const bool negative = value < 0;
    const std::string scientific = detail::ShortestScientific<T>(negative ? -value : value);
    const std::string fixed = detail::Fixed(static_cast<double>(negative ? -value : value), scientific);
    text = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
  }
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

/// How a number may be written, as std::chars_format's general, fixed and
/// scientific (hexadecimal is not read here).
enum class Format { General, Fixed, Scientific };

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, Format format = Format::General) {
  // The standard's syntax: an optional minus, then digits with an optional
  // point and an exponent (optional in general, none in fixed, required in
  // scientific), or inf/infinity/nan, case aside. No plus, no spaces.
  const char* p = first;
  auto digit = [&](const char* q) { return q < last && *q >= '0' && *q <= '9'; };
  auto word = [&](const char* q, const char* w) {
    const std::size_t n = std::strlen(w);
    if (static_cast<std::size_t>(last - q) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if ((q[i] | 0x20) != w[i]) return false;
    return true;
  };
  if (p < last && *p == '-') ++p;
  const char* end = p;
  if (word(p, "infinity")) end = p + 8;
  else if (word(p, "inf")) end = p + 3;
  else if (word(p, "nan")) end = p + 3;
  else {
    bool any = false;
    while (digit(end)) ++end, any = true;
    if (end < last && *end == '.') {
      const char* afterPoint = end + 1;
      while (digit(afterPoint)) ++afterPoint, any = true;
      if (any) end = afterPoint;
    }
    if (!any) return {first, std::errc::invalid_argument};
    bool exponent = false;
    if (format != Format::Fixed && end < last && (*end == 'e' || *end == 'E')) {
      const char* q = end + 1;
      if (q < last && (*q == '+' || *q == '-')) ++q;
      if (digit(q)) {
        while (digit(q)) ++q;
        end = q;
        exponent = true;
      }
    }
    if (format == Format::Scientific && !exponent) return {first, std::errc::invalid_argument};
  }
  const std::string text(first, end);
  errno = 0;
  const T read = detail::ReadBack<T>(text.c_str());
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc()};
}

}  // namespace Engine::FloatChars

/*
 * Turns an option's text into a number within the given bounds, or into a refusal that quotes the
 * text. The whole text must be consumed, so trailing characters refuse it. Integers are read in 64
 * bits and compared with the bounds before they are narrowed; floating point values are read
 * directly into their type.
 */
#include "app/NumberOption.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace App {

namespace {
// Bounds in plain digits: 1000000000, not 1e+09.
template <class T>
std::string Plain(T v) {
  // A whole value below 1e15 in size prints without exponent or fraction, so 1e9 gives 1000000000;
  // others, like 2.5, take fmt's default form.
  if constexpr (std::is_floating_point_v<T>)
    if (v == std::trunc(v) && std::abs(v) < 1e15) return fmt::format("{:.0f}", v);
  return fmt::format("{}", v);
}
}  // namespace

template <class T>
std::variant<T, std::string> ParseDecimal(std::string_view text, T lo, T hi) {
  const std::string range = "is out of range: from " + Plain(lo) + " to " + Plain(hi);
  // Shown quoted and cut short: the text is the user's, not the program's.
  const std::string shown = fmt::format("\"{}\"", text.size() > 40 ? std::string(text.substr(0, 40)) + "..." : text);
  const std::string notNumber =
      shown + (std::is_integral_v<T> ? " is not a number (a whole decimal number, like 16)"
                                     : " is not a number (a decimal number, like 2.5)");
  T value{};
  const char* end = text.data() + text.size();
  std::from_chars_result r;
  if constexpr (std::is_integral_v<T>) {
    // Read wide, so that a negative value for an unsigned option is out of
    // range rather than not a number.
    std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t> wide{};
    if (std::is_unsigned_v<T> && !text.empty() && text[0] == '-') {
      std::int64_t negative{};
      r = std::from_chars(text.data(), end, negative);
      if (r.ec == std::errc() && r.ptr == end) return shown + " " + range;
      if (r.ec == std::errc::result_out_of_range && r.ptr == end) return shown + " " + range;
      return notNumber;
    }
    r = std::from_chars(text.data(), end, wide, 10);
    // On overflow from_chars still moves ptr past the digits, so 99999999999999999999 passes here
    // and is refused below as out of range, while 0x10 stops at the x.
    if (r.ptr != end || text.empty() || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
      return notNumber;
    if (r.ec == std::errc::result_out_of_range || wide < static_cast<decltype(wide)>(lo) ||
        wide > static_cast<decltype(wide)>(hi))
      return shown + " " + range;
    value = static_cast<T>(wide);
  } else {
    // "general" takes 2.5 and 1e3 but neither hexadecimal nor a leading '+'.
    r = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The text "nan" parses, and its comparisons with lo and hi are all false, so the range test
    // below would let it through.
    if (r.ptr != end || text.empty() || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) ||
        std::isnan(value))
      return notNumber;
    if (r.ec == std::errc::result_out_of_range || !std::isfinite(value) || value < lo || value > hi)
      return shown + " " + range;
  }
  return value;
}

// The template's body is visible only here, so an option of another number type fails to link
// until its instantiation is added.
template std::variant<int, std::string> ParseDecimal<int>(std::string_view, int, int);
template std::variant<std::uint32_t, std::string> ParseDecimal<std::uint32_t>(std::string_view, std::uint32_t,
                                                                             std::uint32_t);
template std::variant<double, std::string> ParseDecimal<double>(std::string_view, double, double);

}  // namespace App

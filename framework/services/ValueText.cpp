/*
 * Converts floats and booleans to text and back. Numbers go through to_chars and from_chars, so
 * the decimal point is "." in every locale. Parsing trims the text and yields nothing unless all
 * that remains fits the form, which lets a caller keep its old value.
 */
#include "framework/services/ValueText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Kestrane {
namespace {

// Returns a view into the caller's characters, not a copy; text of nothing but white space becomes
// empty.
std::string_view Trim(std::string_view text) {
  // isspace is undefined for negative values, hence the cast.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ValueText::FormatNumber(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built from the range it returns; an
  // error gives an empty string.
  std::string text(buffer, ec == std::errc() ? end : buffer);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

std::optional<float> ValueText::ParseNumber(std::string_view text) {
  text = Trim(text);
  // Check the shape first, then hand the separator-free text to the library.
  std::string plain;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
  bool digits = false;
  // A comma counts only after a digit, and group sizes are not checked: "1,000" becomes 1000 and
  // "1,5" becomes 15, while ",5" is refused.
  while (i < text.size() && (Digit(text[i]) || (text[i] == ',' && digits))) {
    if (text[i] != ',') {
      plain.push_back(text[i]);
      digits = true;
    }
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    plain.push_back(text[i++]);
    while (i < text.size() && Digit(text[i])) {
      plain.push_back(text[i++]);
      digits = true;
    }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." does not. It also
  // guarantees that plain is not empty below.
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back(text[i++]);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
    bool exponentDigits = false;
    while (i < text.size() && Digit(text[i])) {
      plain.push_back(text[i++]);
      exponentDigits = true;
    }
    if (!exponentDigits) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // from_chars reads the same form to_chars writes, whatever the C locale says;
  // it takes no leading '+'.
  const char* first = plain.data();
  const char* last = plain.data() + plain.size();
  if (*first == '+') ++first;
  double value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  // Parsing as double lets the range be checked before narrowing: "1E39" is finite here but too
  // large for a float, so it is refused.
  if (ec != std::errc() || end != last || !std::isfinite(value) || std::fabs(value) > 3.4028234663852886e38) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

std::string ValueText::FormatBoolean(bool value) { return value ? "True" : "False"; }

std::optional<bool> ValueText::ParseBoolean(std::string_view text) {
  text = Trim(text);
  // Only the text is lowered, so the word passed in must be lower case.
  auto equalsIgnoringCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return std::nullopt;
}

}  // namespace Kestrane

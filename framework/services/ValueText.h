#pragma once
// Numbers and switches written as text, the way the remote configuration and
// the ad placement names carry them: numbers in the shortest form that reads
// back the same ("45", "30.5"), switches as "True" and "False".

#include <optional>
#include <string>
#include <string_view>

namespace Kestrane {

class ValueText {
 public:
  /// The shortest text that reads back as `value` ("45", "30.5", "1E+20").
  static std::string FormatNumber(float value);
  /// Reads a floating-point number: white space around it, a leading sign, digits
  /// with "," group separators, an optional "." fraction and an exponent.
  /// None for anything else, and for numbers beyond the float range.
  static std::optional<float> ParseNumber(std::string_view text);

  /// "True" or "False".
  static std::string FormatBoolean(bool value);
  /// Reads "true" or "false" in any letter case, white space around it ignored.
  static std::optional<bool> ParseBoolean(std::string_view text);
};

}  // namespace Kestrane

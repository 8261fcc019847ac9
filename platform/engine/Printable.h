#pragma once
// Text from outside (a level name, a settings key, a file's bytes) shown in a
// log line or on screen: control characters escaped (a newline as \n, a NUL as
// \0, others as \xNN), so that no text read from a file can start a line that
// looks like the program's own, and cut to a bound.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// Longest text of outside origin a log line quotes.
inline constexpr std::size_t kPrintableBound = 200;

/// `text` with its control characters escaped, cut after `bound` characters
/// with " ... (N more bytes)".
std::string Printable(std::string_view text, std::size_t bound = kPrintableBound);

}  // namespace Engine

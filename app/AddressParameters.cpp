/*
 * Turns a page address' query into command-line words, or into one refusal text. The query is cut
 * at each '&', each pair at its first '=', and both halves are decoded before the name is looked
 * up in the table of known parameters. Pairs are handled from left to right, and the first fault
 * ends the work and drops the words gathered so far, so a caller gets arguments or an error but
 * not both.
 */
#include "app/AddressParameters.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include <fmt/format.h>

namespace App {
namespace {

// Longer values are no level, seed or address anyone types.
constexpr std::size_t kMaxValue = 512;

struct Known {
  std::string_view name;
  bool flag;  // given without a value
};
constexpr std::array<Known, 9> kKnown{{{"level", false}, {"flow", false}, {"autoplay", true}, {"seed", false},
                                       {"input", false}, {"frames", false}, {"seconds", false}, {"audio", false},
                                       {"frame-times", true}}};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding ('+' is a space, %XX a byte); none for a broken escape or a control character.
std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = Hex(text[i + 1]), lo = Hex(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    // Without the unsigned cast, bytes from 0x80 up could compare as negative where char is
    // signed, and UTF-8 text would be refused.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    out.push_back(c);
  }
  return out;
}

std::string Names() {
  std::string names;
  for (const Known& k : kKnown) names += (names.empty() ? "" : ", ") + std::string(k.name);
  return names;
}

}  // namespace

AddressArguments ArgumentsFromAddress(std::string_view query, const std::string& inputFile) {
  AddressArguments result;
  auto refuse = [&](std::string why) {
    result.arguments.clear();
    result.error = std::move(why);
    return result;
  };
  if (query.starts_with('?')) query.remove_prefix(1);
  std::set<std::string, std::less<>> seen;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Empty pairs, as in "a&&b" or after a trailing '&', are skipped.
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    // Splitting comes before decoding, so "%26" and "%3D" inside a value stay part of it.
    const std::optional<std::string> name = Decode(pair.substr(0, eq));
    const std::optional<std::string> value =
        eq == std::string_view::npos ? std::optional<std::string>("") : Decode(pair.substr(eq + 1));
    if (!name || !value) return refuse("the address holds a broken parameter; its parameters are " + Names());
    const auto known = std::find_if(kKnown.begin(), kKnown.end(), [&](const Known& k) { return k.name == *name; });
    if (known == kKnown.end())
      return refuse(fmt::format("unknown address parameter '{}'; the known ones are {}", name->substr(0, 40), Names()));
    // A flag switched off counts as named as well: "autoplay=0&autoplay=1" is refused.
    if (!seen.insert(*name).second) return refuse(fmt::format("the address names '{}' twice", *name));
    if (value->size() > kMaxValue) return refuse(fmt::format("the address parameter '{}' is too long", *name));
    if (known->flag) {
      if (*value != "" && *value != "1" && *value != "true" && *value != "0" && *value != "false")
        return refuse(fmt::format("'{}' takes no value (or 1 or 0), not '{}'", *name, *value));
      // Off is the same as absent, so no word is added.
      if (*value == "0" || *value == "false") continue;
      // The frame times go to a file of the page's own, never one the address names.
      result.arguments.push_back(*name == "frame-times" ? "--frame-times=" + std::string(kFrameTimesFile) : "--" + *name);
      continue;
    }
    if (value->empty()) return refuse(fmt::format("the address parameter '{}' needs a value", *name));
    // One word "--name=value": a value cannot become an option of its own.
    if (*name == "input") {
      // The address' own value is not passed on; only the caller's local copy is.
      if (inputFile.empty()) return refuse("the input timeline of the address could not be read");
      result.arguments.push_back("--input=" + inputFile);
    } else {
      result.arguments.push_back("--" + *name + "=" + *value);
    }
  }
  return result;
}

}  // namespace App

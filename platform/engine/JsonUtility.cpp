/*
 * Holds the parts of the records utility that need no template: shortening floats, dumping and
 * parsing.
 */
#include "platform/engine/JsonUtility.h"

#include <charconv>
#include <cstdlib>

namespace Engine::detail {

double ShortestFloat(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return f;
  *end = '\0';
  return std::strtod(buf, nullptr);
}

// Invalid UTF-8 in a string is written as the replacement character instead of throwing.
std::string Dump(const OrderedJson& j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

std::optional<OrderedJson> Parse(std::string_view text) {
  OrderedJson j = OrderedJson::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace Engine::detail

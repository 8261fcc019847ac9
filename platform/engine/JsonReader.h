#pragma once
// A quick reader for the JSON of level and prefab files.
//
// It makes exactly the value the full parser (nlohmann) would make, but reads
// only the plain subset those files are written in: ASCII text with the short
// escapes (\" \\ \/ \b \f \n \r \t), numbers that fit their type, nesting up
// to a sane depth. Anything else, faults included, it leaves to the full
// parser, which also words the error.
//
//   std::optional<Json> doc = JsonReader::Read(text);
//   if (!doc) doc = Json::parse(text);   // throws with the reason on bad text
//   ...
//   JsonReader::Dismantle(*doc);

#include <optional>
#include <string_view>

#include "platform/engine/FieldCodec.h"

namespace Engine {

class JsonReader {
 public:
  /// The value of `text`, or nothing when the text lies outside the plain subset
  /// (including every text that is not valid JSON).
  static std::optional<Json> Read(std::string_view text);
  /// Empties `value` leaves first. A large document goes much faster this way
  /// than through its destructor, which moves every value onto a stack first.
  static void Dismantle(Json& value);
};

}  // namespace Engine

#pragma once
// A list of texts filled in the scene data, for game code that needs a named
// set of strings (ids, names) without a file of its own.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Kestrane {

class StringList : public Engine::Behaviour {
 public:
  /// The entries, as the scene data gives them.
  std::vector<std::string> strings;

  /// Number of entries.
  int Count() const { return static_cast<int>(strings.size()); }
  /// Entry `index`, 0..Count()-1.
  const std::string& operator[](int index) const { return strings.at(static_cast<std::size_t>(index)); }
  /// True when an entry equals `name` exactly (ordinal comparison).
  bool Contains(std::string_view name) const;
};

}  // namespace Kestrane

/*
 * Supplies one random version 4 UUID, cached for the run and stored in a file for later runs. Get
 * tries the cache, then the file, and makes a new identifier last. A stored line of the wrong
 * shape is replaced.
 */
#include "platform/sdk/AdvertisingId.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace Sdk {
namespace {

std::string MakeIdentifier() {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  for (char& c : id) {
    if (c == 'x' || c == 'y') {
      int v = nibble(device);
      // Keeps the digit within 8, 9, a or b, the UUID variant: a draw of 14 gives 8 + 2 = 10, an
      // a.
      if (c == 'y') v = 8 + (v & 3);
      c = "0123456789abcdef"[v];
    }
  }
  return id;
}

bool LooksLikeIdentifier(const std::string& text) {
  static const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  return std::regex_match(text, shape);
}

}  // namespace

const std::string& AdvertisingId::Get() {
  static const std::string none;
  // Tested before the cache, so limiting also hides an identifier already loaded.
  if (_limited) return none;
  if (_loaded) return _id;
  _loaded = true;
  if (_host.DataFolder().empty()) {
    // Nothing is kept without a data folder: the identifier lasts for this run.
    _id = MakeIdentifier();
    return _id;
  }
  const auto path = _host.DataFolder() / "advertising_id";
  std::ifstream in(path);
  std::string stored;
  if (in && std::getline(in, stored) && LooksLikeIdentifier(stored)) {
    _id = stored;
    return _id;
  }
  _id = MakeIdentifier();
  if (!_host.WriteAtomic(path, _id + "\n")) {
    _host.Log(LogLevel::Error, "advertising identifier: cannot store " + path.string() + "; it changes next run");
  }
  return _id;
}

}  // namespace Sdk

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Sdk {

/// An event for the attribution SDK: the token the service issued for the
/// moment, and optional callback parameters passed back to the maker's server.
struct AttributionEvent {
  explicit AttributionEvent(std::string token) : token(std::move(token)) {}

  void AddCallbackParameter(std::string key, std::string value) {
    callbackParameters.emplace_back(std::move(key), std::move(value));
  }

  std::string token;
  std::vector<std::pair<std::string, std::string>> callbackParameters;
};

}  // namespace Sdk

#pragma once

#include <functional>
#include <string>

namespace Sdk {

/// Which of the attribution service's environments receives the data.
enum class AttributionEnvironment { Sandbox, Production };

/// How much the attribution SDK writes to the program's log.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

/// Where an install came from, as the attribution service reports it.
struct AttributionInfo {
  std::string network;
  std::string campaign;
  std::string adgroup;
  std::string creative;
};

/// Configuration given to the attribution SDK at start.
struct AttributionConfig {
  /// The callback receiver the SDK addresses unless told otherwise.
  static constexpr const char* kDefaultReceiverName = "Attribution";

  AttributionConfig(std::string appToken, AttributionEnvironment environment, bool allowSuppressLogLevel)
      : appToken(std::move(appToken)), environment(environment), allowSuppressLogLevel(allowSuppressLogLevel) {}

  void SetLogLevel(AttributionLogLevel level) { logLevel = level; }
  void SetSendInBackground(bool enabled) { sendInBackground = enabled; }
  void SetEventBufferingEnabled(bool enabled) { eventBufferingEnabled = enabled; }
  void SetLaunchDeferredDeeplink(bool enabled) { launchDeferredDeeplink = enabled; }
  /// Called on the main thread when the install's attribution becomes known or changes.
  void SetAttributionChangedCallback(std::function<void(const AttributionInfo&)> callback,
                                     std::string receiver = kDefaultReceiverName) {
    attributionChanged = std::move(callback);
    receiverName = std::move(receiver);
  }

  /// The application token issued by the attribution service (a secret of the build).
  std::string appToken;
  AttributionEnvironment environment;
  bool allowSuppressLogLevel;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  bool sendInBackground = false;
  bool eventBufferingEnabled = false;
  bool launchDeferredDeeplink = true;
  std::function<void(const AttributionInfo&)> attributionChanged;
  std::string receiverName = kDefaultReceiverName;
};

}  // namespace Sdk

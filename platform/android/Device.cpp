/*
 * Keeps the emulated phone's settings and its toast queue for the current world. The constructor
 * reads the settings once, through the static parser, and adopts them only if the whole text
 * passes. Toasts get their start time when queued, and expired ones are dropped only when the
 * visible toast is asked for, so no per-frame update is needed.
 */
#include "platform/android/Device.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/android/ToastView.h"

namespace Android {

Device::Device(Engine::World& world) : _window(!world.config().headless) {
  const auto& dataDir = world.config().dataDir;
  if (dataDir.empty()) return;
  const auto path = dataDir / SettingsFile;
  const Engine::FileRead read = Engine::Files::ReadPlain(path, Engine::ReadBound::kServiceFile, "device settings");
  // A missing file is normal and stays silent; an unreadable one goes on to the error log below.
  if ((read.status == Engine::FileRead::Status::Missing)) return;
  Parsed parsed = read.ok() ? ParseSettings(read.bytes, path.string())
                            : Parsed{{}, path.string() + ": cannot be read: " + read.reason};
  if (!parsed.error.empty()) {
    Engine::Debug::LogError("Android device settings refused: " + parsed.error);
    return;
  }
  settings = std::move(parsed.settings);
}

Device& Device::Current() { return Engine::World::Require().Get<Device>(); }

Device::Parsed Device::ParseSettings(std::string_view text, std::string_view source) {
  Parsed result;
  // Also clears members already accepted: a good package list followed by sdkInt 0 returns the
  // default settings, not half of the file.
  auto fail = [&](const std::string& why) {
    result.settings = {};
    result.error = std::string(source) + ": " + why;
    return result;
  };
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("expected an object");
  for (const auto& [key, value] : root.items()) {
    if (key == "sdkInt") {
      // The type test must come first, since get throws on a text. The range is checked as long
      // long, before narrowing to int.
      if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 1000) {
        return fail("sdkInt is not an API level (a whole number from 1)");
      }
      result.settings.sdkInt = value.get<int>();
    } else if (key == "launchablePackages") {
      if (!value.is_array()) return fail("launchablePackages is not a list of package names");
      for (const auto& entry : value) {
        if (!entry.is_string() || entry.get<std::string>().empty()) {
          return fail("launchablePackages holds something that is not a package name");
        }
        result.settings.launchablePackages.push_back(entry.get<std::string>());
      }
    } else {
      return fail(key + " is not a setting");
    }
  }
  return result;
}

void Device::ShowToast(std::string text, bool longDuration) {
  Engine::Debug::Log("Toast: " + text);
  if (_window && !_viewMade) {
    _viewMade = true;
    ToastView::Create();
  }
  const double now = Engine::Time::realtimeSinceStartup();
  double start = now;
  // Starts when the last queued toast ends, or now if that has passed: two short toasts queued at
  // 10.0 run 10.0 to 12.0 and 12.0 to 14.0.
  if (!_toasts.empty()) start = std::max(now, _toasts.back().shownAt + _toasts.back().duration);
  _toasts.push_back(Toast{std::move(text), start, longDuration ? LongToastSeconds : ShortToastSeconds});
}

std::optional<Device::Toast> Device::VisibleToast() const {
  // An end time equal to now counts as over, so the next toast takes its place without a gap.
  const double now = Engine::Time::realtimeSinceStartup();
  while (!_toasts.empty() && _toasts.front().shownAt + _toasts.front().duration <= now) _toasts.pop_front();
  if (_toasts.empty() || _toasts.front().shownAt > now) return std::nullopt;
  return _toasts.front();
}

}  // namespace Android

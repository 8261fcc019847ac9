#include "platform/sdk/SdkSystem.h"

#include <system_error>

#include "platform/engine/World.h"

namespace Sdk {

SdkSystem::SdkSystem(Engine::World& world) : _host(world), _services(_host) {
  const auto folder = _host.DataFolder();
  std::error_code ec;
  if (folder.empty() || !std::filesystem::exists(folder / AdSettingsFile, ec)) return;
  auto parsed = AdMediationSettings::Load(folder / AdSettingsFile);
  if (!parsed.error.empty()) {
    _host.Log(LogLevel::Error, "ad mediation settings refused: " + parsed.error);
    return;
  }
  _services.adMediation().SetSettings(parsed.settings);
}

Services& Services::Current() {
  if (Services* installed = Installed()) return *installed;
  return Engine::World::Require().Get<SdkSystem>().services();
}

}  // namespace Sdk

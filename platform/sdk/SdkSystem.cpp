/*
 * Ties the services to a world's frame: construction applies the ad settings file, and each Run
 * either ticks the services or flushes the host.
 */
#include "platform/sdk/SdkSystem.h"

#include <system_error>

#include "platform/engine/World.h"
#include "platform/sdk/AdView.h"

namespace Sdk {

SdkSystem::SdkSystem(Engine::World& world) : _world(world), _host(world), _services(_host) {
  const auto folder = _host.DataFolder();
  std::error_code ec;
  // Without the file, SetSettings is not called and no error is logged.
  if (folder.empty() || !std::filesystem::exists(folder / AdSettingsFile, ec)) return;
  auto parsed = AdMediationSettings::Load(folder / AdSettingsFile);
  if (!parsed.error.empty()) {
    _host.Log(LogLevel::Error, "ad mediation settings refused: " + parsed.error);
    return;
  }
  _services.adMediation().SetSettings(parsed.settings);
}

void SdkSystem::Run(Engine::SystemPhase phase) {
  if (phase == Engine::SystemPhase::EndOfFrame) {
    _host.Flush();
    return;
  }
  // Made once, on the first tick phase of a world that is not headless.
  if (!_viewMade && !_world.config().headless) {
    _viewMade = true;
    AdView::Create();
  }
  _services.Tick();
}

Services& Services::Current() {
  // An installed set is returned before any world is asked for.
  if (Services* installed = Installed()) return *installed;
  return Engine::World::Require().Get<SdkSystem>().services();
}

}  // namespace Sdk

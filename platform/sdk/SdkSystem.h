#pragma once
// The stand-ins of one world, ticked once per frame before the per-frame
// rules, so that a callback due in a frame is seen by that frame's updates.
// Made on first use of Services::Current(); at that point it reads the ad
// mediation settings file (ad_mediation.json) from the data folder if there
// is one. In a window it puts the ads on screen (AdView).

#include "platform/engine/System.h"
#include "platform/sdk/EngineHost.h"
#include "platform/sdk/Services.h"

namespace Sdk {

class SdkSystem : public Engine::System {
public:
  /// Name of the ad mediation settings file in the data folder.
  static constexpr const char* AdSettingsFile = "ad_mediation.json";

  explicit SdkSystem(Engine::World& world);

  Engine::PhaseMask phases() const override {
    return Engine::PhaseBit(Engine::SystemPhase::SamplingInput) | Engine::PhaseBit(Engine::SystemPhase::EndOfFrame);
  }
  /// Before the per-frame rules: runs the due work (in a window, first makes
  /// the ad view). At the end of the frame: writes the frame's event log lines.
  void Run(Engine::SystemPhase phase) override;

  Services& services() { return _services; }

private:
  Engine::World& _world;
  bool _viewMade = false;
  EngineHost _host;
  Services _services;
};

}  // namespace Sdk

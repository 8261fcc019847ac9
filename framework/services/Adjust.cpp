/*
 * Starts the attribution SDK and sends it events identified by tokens from the content settings.
 * Init builds the SDK configuration, starts the SDK and then opens the gate that Track checks, so
 * it has to run before the first event. The accessors read one token set kept per world. The
 * advertising identifier comes back through a callback and goes on to Analytics.
 */
#include "framework/services/Adjust.h"

#include "framework/core/Settings.h"
#include "framework/services/Analytics.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/sdk/Services.h"

STACKWAY_REGISTER_TYPE(Kestrane::Adjust, "Kestrane::Adjust") {}

namespace Kestrane {

// The tokens of one world's content, read from the settings file on first use.
struct Adjust::Tokens {
  // A key missing from the settings yields an empty token. The values are read when this struct is
  // built, so a later change to the settings does not reach an existing set.
  std::string appToken = Settings::Text("Adjust.AppToken").value_or("");
  std::string levelStart = Settings::Text("Adjust.LevelStart").value_or("");
  std::string rwClicked = Settings::Text("Adjust.RwClicked").value_or("");
  std::string rwShown = Settings::Text("Adjust.RwShown").value_or("");
  std::string rwWatched = Settings::Text("Adjust.RwWatched").value_or("");
  std::string fsShown = Settings::Text("Adjust.FsShown").value_or("");
};

const Adjust::Tokens& Adjust::CurrentTokens() { return Engine::World::Require().Get<Tokens>(); }
const std::string& Adjust::AppToken() { return CurrentTokens().appToken; }
const std::string& Adjust::LevelStart() { return CurrentTokens().levelStart; }
const std::string& Adjust::RwClicked() { return CurrentTokens().rwClicked; }
const std::string& Adjust::RwShown() { return CurrentTokens().rwShown; }
const std::string& Adjust::RwWatched() { return CurrentTokens().rwWatched; }
const std::string& Adjust::FsShown() { return CurrentTokens().fsShown; }

void Adjust::Init() {
  if (Adjust* self = Instance()) self->StartSdk();
}

void Adjust::StartSdk() {
  Sdk::AttributionConfig config(AppToken(), environment, /*allowSuppressLogLevel=*/true);
  config.SetLogLevel(logLevel);
  config.SetSendInBackground(false);
  config.SetEventBufferingEnabled(false);
  config.SetLaunchDeferredDeeplink(true);
  // The callbacks below may run after this object is gone, so they test a handle instead of
  // capturing this.
  Engine::Ref<Adjust> self = this;
  config.SetAttributionChangedCallback([self](const Sdk::AttributionInfo& attribution) {
    if (self) self->OnAttributionChanged(attribution);
  });
  auto& sdk = Sdk::Services::Current().attribution();
  sdk.Start(config);
  // Track sends from here on, without waiting for the advertising identifier requested next.
  _initialized = true;
  sdk.GetAdvertisingId([self](const std::string& userId) {
    if (self) self->SetUserId(userId);
  });
}

void Adjust::SetUserId(const std::string& userId) {
  // An empty identifier is dropped, so it cannot replace one that Analytics already holds.
  if (userId.empty()) return;
  Analytics::SetUserId(userId);
}

void Adjust::OnAttributionChanged(const Sdk::AttributionInfo&) {}

void Adjust::TrackEvent(const std::string& id) {
  if (Adjust* self = Instance()) self->Track(id, nullptr, nullptr);
}

void Adjust::TrackEvent(const std::string& id, const std::string& name, const std::string& param) {
  if (Adjust* self = Instance()) self->Track(id, &name, &param);
}

// name and param are both null or both set: param is dereferenced whenever name is given.
void Adjust::Track(const std::string& id, const std::string* name, const std::string* param) {
  if (!_initialized) return;
  Sdk::AttributionEvent event(id);
  if (name) event.AddCallbackParameter(*name, *param);
  Sdk::Services::Current().attribution().TrackEvent(event);
}

}  // namespace Kestrane

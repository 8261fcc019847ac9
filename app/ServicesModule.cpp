// The outside services' stand-ins in a run, and the framework's flow.
//
//   --flow framework         start from the framework's boot scene ("GameManager")
//                            instead of the scene list's first scene; --level then
//                            sets the player profile's level (1 or more)
//   --remote-config FILE     the remote configuration (JSON of key/value texts);
//                            else remote_config.json in the data folder
//   --remote-config-mode M   normal, never (never ready) or malformed (every value unreadable)
//   --analytics-check C      how the analytics SDK's dependency check ends:
//                            available, unavailable or never
//   --ad-settings FILE       load latency, fill and failures of the ads; else
//                            ad_mediation.json in the data folder
//
// What the stand-ins were sent is in the data folder's events/*.jsonl.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/AppModule.h"
#include "framework/data/Profile.h"
#include "framework/ui/Gameplay.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/AdMediationSettings.h"
#include "platform/sdk/Services.h"

namespace {

class ServicesModule final : public App::AppModule {
 public:
  void AddOptions(CLI::App& cli, App::RunSettings& settings) override {
    cli_ = &cli;
    cli.add_option("--flow", settings.flow, "Level flow: game (the scene list from index 0) or framework (its boot scene)")
        ->check(CLI::IsMember({"game", "framework"}))
        ->option_text("game|framework");
    cli.add_option("--remote-config", remoteConfig_, "Remote configuration served to the game (JSON of key/value texts)")
        ->check(CLI::ExistingFile);
    const std::map<std::string, Sdk::GameAnalyticsSdk::RemoteMode> modes{
        {"normal", Sdk::GameAnalyticsSdk::RemoteMode::Normal},
        {"never", Sdk::GameAnalyticsSdk::RemoteMode::NeverReady},
        {"malformed", Sdk::GameAnalyticsSdk::RemoteMode::Malformed}};
    cli.add_option("--remote-config-mode", remoteMode_, "How the remote configuration arrives")
        ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case))
        ->option_text("normal|never|malformed");
    const std::map<std::string, Sdk::AnalyticsSdk::CheckOutcome> checks{
        {"available", Sdk::AnalyticsSdk::CheckOutcome::Available},
        {"unavailable", Sdk::AnalyticsSdk::CheckOutcome::Unavailable},
        {"never", Sdk::AnalyticsSdk::CheckOutcome::NeverFinishes}};
    cli.add_option("--analytics-check", analyticsCheck_, "How the analytics SDK's dependency check ends")
        ->transform(CLI::CheckedTransformer(checks, CLI::ignore_case))
        ->option_text("available|unavailable|never");
    cli.add_option("--ad-settings", adSettingsFile_, "Ad load latency, fill rate and failures (JSON)")
        ->check(CLI::ExistingFile);
  }

  std::optional<std::string> Check(const App::RunSettings& settings) override {
    framework_ = settings.flow == "framework";
    profileLevel_ = framework_ && cli_->count("--level") > 0;
    if (profileLevel_ && settings.level < 1) return "--level in the framework flow is the profile's level, 1 or more";
    if (framework_ && !std::filesystem::exists(settings.contentDir / "scenes" / (std::string(kBootScene) + ".json"))) {
      return "--flow framework needs the boot scene scenes/" + std::string(kBootScene) + ".json in " +
             settings.contentDir.string();
    }
    if (!adSettingsFile_.empty()) {
      auto parsed = Sdk::AdMediationSettings::Load(adSettingsFile_);
      if (!parsed.error.empty()) return "ad settings refused: " + parsed.error;
      adSettings_ = parsed.settings;
    }
    return std::nullopt;
  }

  void Attach(Engine::World&, const App::RunSettings& settings) override {
    if (profileLevel_) Kestrane::Profile::SetLevel(settings.level);
    auto& services = Sdk::Services::Current();
    auto analytics = services.analytics().options();
    analytics.outcome = analyticsCheck_;
    services.analytics().SetOptions(analytics);
    auto remote = services.gameAnalytics().options();
    remote.remoteConfigFile = remoteConfig_;
    remote.mode = remoteMode_;
    services.gameAnalytics().SetOptions(remote);
    if (adSettings_) services.adMediation().SetSettings(*adSettings_);
  }

  // The framework flow plays inside its boot scene: the line names the
  // profile's level and the level built for it, once one is built.
  std::optional<App::PlayedLevel> Played(const App::RunSettings&) const override {
    const Kestrane::Gameplay* gameplay = Kestrane::Gameplay::Instance();
    if (!framework_ || !gameplay || !gameplay->Level()) return std::nullopt;
    return App::PlayedLevel{Kestrane::Profile::Level(), gameplay->LevelName()};
  }

  bool StartFirstScene(Engine::World&, const App::RunSettings&) override {
    if (!framework_) return false;
    Engine::SceneManager::LoadScene(kBootScene);
    return true;
  }

 private:
  static constexpr const char* kBootScene = "GameManager";
  const CLI::App* cli_ = nullptr;  // lives as long as the run
  bool framework_ = false;
  bool profileLevel_ = false;
  std::filesystem::path remoteConfig_;
  Sdk::GameAnalyticsSdk::RemoteMode remoteMode_ = Sdk::GameAnalyticsSdk::RemoteMode::Normal;
  Sdk::AnalyticsSdk::CheckOutcome analyticsCheck_ = Sdk::AnalyticsSdk::CheckOutcome::Available;
  std::filesystem::path adSettingsFile_;
  std::optional<Sdk::AdMediationSettings> adSettings_;
};

}  // namespace

STACKWAY_APP_MODULE(ServicesModule)

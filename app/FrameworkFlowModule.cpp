// --flow game|framework: which of the two level flows the run plays.
//
// The game's own flow starts at the scene list's start scene (the default). The
// framework's flow starts at its boot scene "GameManager", which brings the
// services up and opens the gameplay scene; that scene builds the profile's
// level. There --level sets the profile's level before the boot.

#include <string>

#include "app/AppModule.h"
#include "framework/data/Profile.h"
#include "platform/engine/SceneManager.h"

namespace {

class FrameworkFlowModule final : public App::AppModule {
 public:
  void AddOptions(CLI::App& cli, App::RunSettings&) override {
    cli.add_option("--flow", flow_, "Level flow: game (the scene list) or framework (boot scene, profile's level)")
        ->check(CLI::IsMember({"game", "framework"}));
  }

  bool StartFirstScene(Engine::World&, const App::RunSettings& settings) override {
    if (flow_ != "framework") return false;
    if (settings.level > 0) Kestrane::Profile::SetLevel(settings.level);
    Engine::SceneManager::LoadScene("GameManager");
    return true;
  }

 private:
  std::string flow_ = "game";
};

}  // namespace

STACKWAY_APP_MODULE(FrameworkFlowModule)

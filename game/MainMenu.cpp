/*
 * Turns saved progress into the scene to load, reading an unset "level" as 1.
 */
#include "game/MainMenu.h"

#include "game/LevelChoice.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

STACKWAY_REGISTER_TYPE(MainMenu, "MainMenu") {}

void MainMenu::Start() {
  const int count = Engine::SceneManager::sceneCountInBuildSettings();
  const int index = LevelChoice::StartIndex(Engine::PlayerPrefs::GetInt("level", 1), count);
  // With no level to load, the game logs the error and stays in the start scene.
  if (index < 0) {
    Engine::Debug::LogError("the scene list holds no level to play");
    return;
  }
  Engine::SceneManager::LoadScene(index);
}

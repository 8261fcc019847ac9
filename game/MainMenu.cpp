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
  if (index < 0) {
    Engine::Debug::LogError("the scene list holds no level to play");
    return;
  }
  // A saved level that cannot be loaded must not end every later start: the nearest one that loads stands in.
  Engine::SceneManager::LoadFirstOf(LevelChoice::NearestFirst(index, count));
}

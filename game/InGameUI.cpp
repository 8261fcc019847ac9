#include "game/InGameUI.h"

#include <limits>

#include "game/BusController.h"
#include "game/GameManager.h"
#include "game/LevelChoice.h"
#include "game/SoundManager.h"
#include "game/Vehicle.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"

Engine::Ref<InGameUI> InGameUI::instance;

void InGameUI::Ask(const char* method, float delay) {
  if (instance) instance->Invoke(method, delay);
}

// Calls by name need the method names registered here, so "ActiveLevelCompletePannel" must match
// the string in LevelCompleted, spelling included.
STACKWAY_REGISTER_TYPE(InGameUI, "InGameUI") {
  type.Field("levelCompletePanel", &InGameUI::levelCompletePanel)
      .Field("levelFailedPanel", &InGameUI::levelFailedPanel)
      .Field("levelCompletedParticle", &InGameUI::levelCompletedParticle)
      .Field("moneyParticle", &InGameUI::moneyParticle)
      .Field("header", &InGameUI::header)
      .Field("help", &InGameUI::help)
      .Field("levelNumber", &InGameUI::levelNumber)
      .Field("headCount", &InGameUI::headCount)
      .Field("ballScore", &InGameUI::ballScore)
      .Field("finalBalScore", &InGameUI::finalBalScore)
      .Field("failText", &InGameUI::failText)
      .Method("OnRetryButtonPress", &InGameUI::OnRetryButtonPress)
      .Method("OnNextButtonPress", &InGameUI::OnNextButtonPress)
      .Method("LevelCompleted", &InGameUI::LevelCompleted)
      .Method("ActiveLevelCompletePannel", &InGameUI::ActiveLevelCompletePannel)
      .Method("LevelFailed", &InGameUI::LevelFailed)
      .Method("particleComplete", &InGameUI::particleComplete)
      .Method("MoneyParticle", &InGameUI::MoneyParticle);
}

void InGameUI::Awake() {
  // An interface already registered keeps its place, so a second one cannot take over while it
  // lives.
  if (!instance) instance = this;
}

void InGameUI::Start() {
  if (levelNumber) levelNumber->setText("LEVEL " + std::string(Engine::SceneManager::GetActiveScene().name()));
}

void InGameUI::OnRetryButtonPress() {
  Engine::Debug::Log("click button");
  Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().buildIndex());
}

void InGameUI::OnNextButtonPress() {
  using Engine::PlayerPrefs;
  const int count = Engine::SceneManager::sceneCountInBuildSettings();
  const int next = Engine::SceneManager::GetActiveScene().buildIndex() + 1;
  // A level started past the saved progress (from the command line, say) may be
  // the last one while "level" is still low: a next index past the end of the
  // list is served by the draw, like the end of the list itself.
  // A level that cannot be loaded keeps the player where they are, with a message, instead of ending the game.
  if (PlayerPrefs::GetInt("level", 0) < count - 1 && next < count) {
    Engine::SceneManager::LoadSceneOrStay(next);
    PlayerPrefs::SetInt("level", PlayerPrefs::GetInt("level", 1) + 1);
  } else {
    const int drawn = LevelChoice::DrawIndex(count);
    if (drawn >= 0) Engine::SceneManager::LoadSceneOrStay(drawn);
  }
  // Held at the largest integer: one more press must not wrap the count round.
  const int presses = PlayerPrefs::GetInt("continueLevelnumber", 1);
  PlayerPrefs::SetInt("continueLevelnumber", presses < std::numeric_limits<int>::max() ? presses + 1 : presses);
}

void InGameUI::LevelCompleted() {
  if (header) header->SetActive(false);
  Invoke("ActiveLevelCompletePannel", 1.3f);
}

void InGameUI::ActiveLevelCompletePannel() {
  if (levelCompletePanel) levelCompletePanel->SetActive(true);
  Engine::Debug::Log("Level Success");
  Engine::Application::ReportOutcome(Engine::RunOutcome::Success);
}

void InGameUI::LevelFailed() {
  if (header) header->SetActive(false);
  if (levelFailedPanel) levelFailedPanel->SetActive(true);
  Engine::Application::ReportOutcome(Engine::RunOutcome::Failure);
  SoundManager::PlayClip(&SoundManager::levelFail);
}

void InGameUI::particleComplete() {
  if (levelCompletedParticle) SpawnEffect(*levelCompletedParticle, Above(StackPoint(), 5.0f));
  SoundManager::PlayClip(&SoundManager::levelComplete);
}

void InGameUI::MoneyParticle() {
  if (moneyParticle) SpawnEffect(*moneyParticle, Above(LoadPoint(), 1.0f));
  SoundManager::PlayClip(&SoundManager::coins);
}

// Without a live vehicle the effects go up over the same point of the bus in a
// bus level, else where the drive control's vehicle parent stands (a scene
// whose vehicle is gone), so the player still sees them around what they drive.
const Engine::Transform* InGameUI::StackPoint() {
  if (Vehicle::instance && Vehicle::instance->stockPlacement) return Vehicle::instance->stockPlacement.get();
  if (BusController::instance && BusController::instance->stockPlacement)
    return BusController::instance->stockPlacement.get();
  return DrivenPoint();
}

const Engine::Transform* InGameUI::LoadPoint() {
  if (Vehicle::instance && Vehicle::instance->boxPlacement) return Vehicle::instance->boxPlacement.get();
  if (BusController::instance && BusController::instance->boxPlacement)
    return BusController::instance->boxPlacement.get();
  return DrivenPoint();
}

const Engine::Transform* InGameUI::DrivenPoint() {
  return GameManager::instance ? GameManager::instance->vehicleParent.get() : nullptr;
}

std::optional<Engine::Vector3> InGameUI::Above(const Engine::Transform* point, float height) {
  if (!point) return std::nullopt;
  return point->position() + Engine::Vector3(0, height, 0);
}

void InGameUI::SpawnEffect(const Engine::Object& effect, std::optional<Engine::Vector3> position) {
  Engine::Object* copy = Engine::Instantiate(effect);
  // Moved before Play, so the effect starts at its anchor and not at the template's place.
  if (position) copy->transform().setPosition(*position);
  if (auto* particles = copy->GetComponentInChildren<Engine::ParticleSystem>()) particles->Play();
}

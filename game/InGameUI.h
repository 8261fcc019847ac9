#pragma once
// The in-game interface of a level: the caption, the success and failure
// panels, the two celebration effects, and the retry and next buttons. The
// driving rules reach it through `instance`, mostly by delayed calls by name.

#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Object;
class Text;
class Transform;
}  // namespace Engine

class InGameUI : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Object> levelCompletePanel;      // success panel, hidden at start
  Engine::Ref<Engine::Object> levelFailedPanel;        // failure panel, hidden at start
  Engine::Ref<Engine::Object> levelCompletedParticle;  // template: celebration effect
  Engine::Ref<Engine::Object> moneyParticle;           // template: money effect
  Engine::Ref<Engine::Object> header;                  // shown during play
  Engine::Ref<Engine::Object> help;                    // the hold-to-drive hint
  Engine::Ref<Engine::Text> levelNumber;               // the level caption
  Engine::Ref<Engine::Text> headCount;                 // layout labels nothing writes
  Engine::Ref<Engine::Text> ballScore;
  Engine::Ref<Engine::Text> finalBalScore;
  Engine::Ref<Engine::Text> failText;

  // The registered in-game UI: the first live one wins; never cleared.
  static Engine::Ref<InGameUI> instance;
  /// Has the registered interface run `method` after `delay` seconds; nothing
  /// when there is none.
  static void Ask(const char* method, float delay);

  void Awake() override;  // claims `instance`
  void Start() override;  // caption "LEVEL " + active scene name

  void OnRetryButtonPress();  // reloads the active scene
  void OnNextButtonPress();   // moves on through the scene list
  void LevelCompleted();      // hides the header; success panel 1.3 s later
  void ActiveLevelCompletePannel();
  void LevelFailed();         // hides the header, shows the failure panel
  void particleComplete();    // celebration 5 units above the stack point
  void MoneyParticle();       // money burst 1 unit above the load point

 private:
  // Where the effects go: the registered vehicle's stack or load point; with no
  // live vehicle the registered bus's; else the drive control's vehicle parent;
  // none when nothing exists.
  static const Engine::Transform* StackPoint();
  static const Engine::Transform* LoadPoint();
  static const Engine::Transform* DrivenPoint();
  // `height` above `point`; none without a point (the copy then keeps the template's place).
  static std::optional<Engine::Vector3> Above(const Engine::Transform* point, float height);
  // One more copy of an effect template, placed and playing.
  static void SpawnEffect(const Engine::Object& effect, std::optional<Engine::Vector3> position);
};

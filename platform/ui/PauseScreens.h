#pragma once
// The pause panels, shared by both level flows: the pause panel (resume,
// restart level, level choice, settings, quit), the settings panel (sound
// effects, music, vibration, full screen), the level choice (a scrolled list:
// levels reached are open, the others locked) and the quit confirmation. They
// are drawn with PanelKit in the look of the game's own panels; each is a
// FocusGroup, so keys and gamepads move through them. What the buttons do
// belongs to the flow in use (PauseActions): the panels only show and ask.
//
//   auto* screens = object->AddComponent<Engine::PauseScreens>();
//   screens->Build(actions, /*sortingOrder=*/50);
//   screens->Show(Engine::PauseScreens::Panel::Pause);
//
// Buttons are found by their object names ("Resume Button", "Restart Button",
// "Levels Button", "Settings Button", "Quit Button", "Sfx Switch", "Music
// Switch", "Vibration Switch", "Full Screen Switch", "Settings Back Button",
// "Level 3 Button", "Levels Back Button", "Confirm Quit Button", "Cancel Quit
// Button").

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace Engine {

class Button;
class Object;
class RectTransform;
class ScrollRect;
class Transform;

/// One entry of the level choice.
struct PauseLevel {
  std::string name;   ///< shown on its button
  bool open = false;  ///< reached: it can be chosen
};

/// The player's switches on the settings panel.
enum class PauseSetting { Sfx, Music, Vibration, FullScreen };

/// What the panels' buttons do in a flow.
struct PauseActions {
  std::function<void()> resume;                      ///< close the panels, play on
  std::function<void()> restart;                     ///< the level in play, afresh
  std::function<std::vector<PauseLevel>()> levels;   ///< the list, asked each time it is shown
  std::function<void(int)> chooseLevel;              ///< an open entry of that list, by position
  std::function<bool(PauseSetting)> setting;         ///< a switch's state
  std::function<void(PauseSetting, bool)> setSetting;
  std::function<void()> quit;                        ///< after the confirmation
  /// When set, the flow keeps the level list's rows itself (a list that keeps
  /// only the rows in sight), in `list`'s content, made with MakeLevelRow and
  /// shown with ShowLevelRow; otherwise every row is made when the list is shown.
  std::function<void(ScrollRect& list, const std::vector<PauseLevel>& levels)> showLevels;
};

class PauseScreens : public Behaviour {
 public:
  enum class Panel { None, Pause, Settings, Levels, ConfirmQuit };

  /// Makes this object a canvas drawn at `sortingOrder` holding the panels, all hidden.
  void Build(PauseActions actions, int sortingOrder);
  /// Shows one panel (None hides them all).
  void Show(Panel panel);
  Panel shown() const { return shown_; }
  /// The back key: from settings, the level choice or the quit confirmation
  /// to the pause panel; from the pause panel, resume.
  void Back();
  /// A button of the panels by its object name; none when it does not exist.
  Button* FindButton(std::string_view name) const;

  /// Keeps the focused entry of the level list in view.
  void LateUpdate() override;

  /// Height of one row of the level list, units.
  static constexpr float kRowHeight = 150.0f;

  /// A new row of the level list under `content`, hanging from its top edge,
  /// with its button; the row's button shows nothing until ShowLevelRow.
  static Button* MakeLevelRow(Transform& content);
  /// Shows entry `index` of the list on a row's button (name, caption, colour,
  /// whether it can be pressed).
  static void ShowLevelRow(Button& button, const PauseLevel& level, int index);

 private:
  Object* MakePanel(const std::string& name, const std::string& title, float height);
  void BuildPause();
  void BuildSettings();
  void BuildLevels();
  void BuildConfirmQuit();
  void FillLevels();
  void RefreshSwitches();
  // Runs `action` on each click of `button`, for as long as the panels live.
  void OnClick(Button* button, std::function<void()> action);

  PauseActions actions_;
  Panel shown_ = Panel::None;
  Ref<Object> pause_, settings_, levels_, confirmQuit_;
  Ref<RectTransform> levelContent_;
  Ref<RectTransform> levelViewport_;
  Ref<ScrollRect> levelScroll_;
  std::vector<Connection> clicks_;
};

}  // namespace Engine

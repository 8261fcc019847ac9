/*
 * Shows one level of the list and jumps to it on a click. OnVisible rebinds the entry to an index,
 * and the click handler reads the index stored last, so one subscription made in Start serves
 * whichever level is shown.
 */
#include "framework/ui/LevelButton.h"

#include <fmt/format.h>

#include "framework/data/LevelManager.h"
#include "framework/data/Profile.h"
#include "framework/ui/LevelSelector.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

void LevelButton::Start() {
  if (button) _click = button->onClick.Subscribe([this] { OnClick(); });
}

void LevelButton::OnVisible(int index) {
  _index = index;
  // Indices count from 0 and profile levels from 1: at level 3 the entry with index 2 is greyed
  // out.
  if (button) button->setInteractable(Profile::Level() != index + 1);
  if (!text) return;
  const auto& levels = LevelManager::Levels();
  if (index >= 0 && index < static_cast<int>(levels.size()))
    text->setText(fmt::format("{0} - {1}", index + 1, levels[index]));
  else
    text->setText("");
}

void LevelButton::OnClick() {
  // Stored before the reload, which builds the level the profile names.
  Profile::SetLevel(_index + 1);
  SceneManager::ReloadScene(SceneID::Gameplay);
  if (auto* selector = GetComponentInParent<LevelSelector>()) selector->gameObject().SetActive(false);
}

STACKWAY_REGISTER_TYPE(LevelButton, "Kestrane::LevelButton") {
  type.Base<OptimizedScrollItem>()
      .Field("text", &LevelButton::text)
      .Field("button", &LevelButton::button);
}

}  // namespace Kestrane

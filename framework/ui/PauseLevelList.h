#pragma once
// The pause popup's level choice as a virtualised list: a vertical scroll view
// of the framework (OptimizedScrollViewY) holding a viewport's worth of rows
// plus two, however many levels there are, each row re-used for the levels
// that scroll into sight. Keys and gamepads walk the whole list: a step from
// the row in focus scrolls the next level into view and focuses the row that
// now shows it (FocusList); the shown rows are kept in level order among the
// content's children, so a step into the list from outside lands on its first
// or last row in sight.
//
//   auto* list = PauseLevelList::Attach(scroll, [](int entry) { ... });
//   list->Show(levels);

#include <functional>
#include <vector>

#include "framework/ui/OptimizedScrollItem.h"
#include "framework/ui/OptimizedScrollViewY.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusList.h"
#include "platform/ui/PauseScreens.h"
#include "platform/ui/ScrollRect.h"

namespace Kestrane {

class PauseLevelList;

/// One re-used row of the level choice.
class PauseLevelItem : public OptimizedScrollItem {
 public:
  Engine::Ref<Engine::Button> button;
  Engine::Ref<PauseLevelList> list;

  /// The 0-based list entry the row shows.
  int Index() const { return _index; }
  void OnVisible(int index) override;

 private:
  int _index = 0;
};

class PauseLevelList : public Engine::FocusList {
 public:
  /// Puts the list in `scroll`'s content (which must be empty); `choose` hears
  /// the entry of a pressed open row.
  static PauseLevelList* Attach(Engine::ScrollRect& scroll, std::function<void(int)> choose);

  /// Shows `levels` from the top of the list.
  void Show(std::vector<Engine::PauseLevel> levels);
  /// Scrolls just enough to show entry `index` whole.
  void BringIntoView(int index);
  /// The row showing entry `index`, when it is in sight.
  PauseLevelItem* RowShowing(int index) const;

  Engine::Button* Step(Engine::Button& from, int step) override;
  /// Brings a row that took the focus otherwise (Tab from outside) into view.
  void LateUpdate() override;

  OptimizedScrollViewY* view() const { return _view.get(); }
  const Engine::PauseLevel* Level(int index) const;
  void Choose(int index) const;

 private:
  PauseLevelItem* ItemOf(const Engine::Button& button) const;
  // The shown rows first, in level order, then the spares.
  void OrderRows();

  Engine::Ref<OptimizedScrollViewY> _view;
  Engine::Ref<Engine::ScrollRect> _scroll;
  std::vector<Engine::Ref<PauseLevelItem>> _rows;
  std::vector<Engine::PauseLevel> _levels;
  std::function<void(int)> _choose;
  std::vector<Engine::Connection> _connections;
  Engine::Ref<Engine::Button> _lastFocused;
};

}  // namespace Kestrane

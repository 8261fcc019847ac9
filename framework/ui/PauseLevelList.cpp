/*
 * Shows the level choice with a fixed pool of rows that are rebound as the list scrolls. Attach
 * builds the pool and hands it to the scroll view; Show then supplies the levels, which a row
 * looks up by index in OnVisible. A press goes from the row's button through Choose to the
 * callback given to Attach. Step and LateUpdate both scroll through BringIntoView, and OrderRows
 * follows each rebinding there so that sibling order matches level order.
 */
#include "framework/ui/PauseLevelList.h"

#include <algorithm>

#include "framework/ui/ScrollRun.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"

namespace Kestrane {
namespace {

constexpr float kRow = Engine::PauseScreens::kRowHeight;

float ViewHeight(const Engine::ScrollRect& scroll) {
  const Engine::RectTransform* view =
      scroll.viewport ? scroll.viewport.get() : scroll.GetComponent<Engine::RectTransform>();
  return view ? view->rect().height : 0.0f;
}

}  // namespace

// The index is kept even when the row cannot be drawn, because presses, focus steps and ordering
// read it back through Index().
void PauseLevelItem::OnVisible(int index) {
  _index = index;
  if (!list || !button) return;
  if (const Engine::PauseLevel* level = list->Level(index)) Engine::PauseScreens::ShowLevelRow(*button, *level, index);
}

PauseLevelList* PauseLevelList::Attach(Engine::ScrollRect& scroll, std::function<void(int)> choose) {
  Engine::Object& object = scroll.gameObject();
  auto* self = object.AddComponent<PauseLevelList>();
  self->_scroll = &scroll;
  self->_choose = std::move(choose);
  auto* view = object.AddComponent<OptimizedScrollViewY>();
  view->scroll = &scroll;
  self->_view = view;
  Engine::RectTransform* content = scroll.content.get();
  if (!content) return self;
  // The pool is made here, so the view copies no template.
  const int count = ScrollRun::PoolCount(ViewHeight(scroll), kRow);
  for (int i = 0; i < count; ++i) {
    Engine::Button* button = Engine::PauseScreens::MakeLevelRow(content->transform());
    Engine::Object& row = button->transform().parent()->gameObject();
    auto* item = row.AddComponent<PauseLevelItem>();
    item->rectTransform = row.GetComponent<Engine::RectTransform>();
    item->button = button;
    item->list = self;
    self->_rows.push_back(item);
    // The index is read at the press, not captured here, since the row shows different levels over
    // time. A press after the row is gone does nothing.
    Engine::Ref<PauseLevelItem> ref = item;
    self->_connections.push_back(button->onClick.Subscribe([self, ref] {
      if (ref) self->Choose(ref->Index());
    }));
  }
  if (!self->_rows.empty()) view->itemTemplate = self->_rows.front().get();
  view->Init(0);
  // After the view's own subscription, so the rows are in place when they are ordered.
  self->_connections.push_back(scroll.onValueChanged.Subscribe([self](Engine::Vector2) { self->OrderRows(); }));
  return self;
}

void PauseLevelList::Show(std::vector<Engine::PauseLevel> levels) {
  // Stored before the view refreshes, because the rows read their level from here.
  _levels = std::move(levels);
  if (!_view) return;
  _view->SetItemCount(static_cast<int>(_levels.size()));
  _view->Refresh();
  OrderRows();
}

const Engine::PauseLevel* PauseLevelList::Level(int index) const {
  if (index < 0 || index >= static_cast<int>(_levels.size())) return nullptr;
  return &_levels[static_cast<std::size_t>(index)];
}

void PauseLevelList::Choose(int index) const {
  const Engine::PauseLevel* level = Level(index);
  if (level && level->open && _choose) _choose(index);
}

void PauseLevelList::BringIntoView(int index) {
  if (!_scroll || !_scroll->content || !_view) return;
  Engine::RectTransform& content = *_scroll->content;
  const float top = static_cast<float>(index) * kRow;
  Engine::Vector2 p = content.anchoredPosition();
  // The clamp runs from the row at the bottom of the view to the row at its top. With rows of 50
  // in a view of 200, entry 6 allows 150 to 300: an offset of 0 becomes 150, 400 becomes 300 and
  // 200 stays. The max brings a list pulled past its top back to 0.
  p.y = std::max(std::clamp(p.y, top + kRow - ViewHeight(*_scroll), top), 0.0f);
  if (p.y == content.anchoredPosition().y) return;
  content.setAnchoredPosition(p);
  _view->OnScrolled();
  OrderRows();
}

PauseLevelItem* PauseLevelList::ItemOf(const Engine::Button& button) const {
  for (const auto& row : _rows)
    if (row && row->button.get() == &button) return row.get();
  return nullptr;
}

// A spare row keeps the index it last showed, or 0 if it never showed one, so inactive rows must
// not match.
PauseLevelItem* PauseLevelList::RowShowing(int index) const {
  for (const auto& row : _rows)
    if (row && row->gameObject().activeSelf() && row->Index() == index) return row.get();
  return nullptr;
}

Engine::Button* PauseLevelList::Step(Engine::Button& from, int step) {
  const PauseLevelItem* item = ItemOf(from);
  // A step of 0 from a locked row would keep the loop below on the same entry forever.
  if (!item || step == 0) return nullptr;
  int index = item->Index() + step;
  while (Level(index) && !Level(index)->open) index += step;  // locked levels take no focus
  if (!Level(index)) return nullptr;
  // The target may have no row until the list has scrolled, so this comes before the row is looked
  // up.
  BringIntoView(index);
  PauseLevelItem* row = RowShowing(index);
  return row ? row->button.get() : nullptr;
}

void PauseLevelList::LateUpdate() {
  Engine::Button* focused = Engine::World::Require().Get<Engine::FocusNavigator>().focused();
  if (focused == _lastFocused.get()) return;  // a drag moving a focused row along is the player's own
  // Focus outside the list, or none, is recorded too, so coming back to the same row counts as a
  // change and scrolls to it.
  _lastFocused = focused;
  if (const PauseLevelItem* item = focused ? ItemOf(*focused) : nullptr) BringIntoView(item->Index());
}

void PauseLevelList::OrderRows() {
  std::vector<PauseLevelItem*> rows;
  for (const auto& row : _rows)
    if (row) rows.push_back(row.get());
  // Rows showing 5, nothing, 3 and 4 end up as 3, 4, 5 and the spare. Spares compare equal, and
  // the stable sort keeps their order among themselves.
  std::stable_sort(rows.begin(), rows.end(), [](const PauseLevelItem* a, const PauseLevelItem* b) {
    const bool shownA = a->gameObject().activeSelf(), shownB = b->gameObject().activeSelf();
    if (shownA != shownB) return shownA;
    return shownA && a->Index() < b->Index();
  });
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i]->transform().SetSiblingIndex(static_cast<int>(i));
    // A spare row shows no level, so no button name leads to it.
    if (!rows[i]->gameObject().activeSelf() && rows[i]->button) rows[i]->button->gameObject().setName("Level Button");
  }
}

STACKWAY_REGISTER_TYPE(PauseLevelItem, "Kestrane::PauseLevelItem") { type.Base<OptimizedScrollItem>(); }
STACKWAY_REGISTER_TYPE(PauseLevelList, "Kestrane::PauseLevelList") {}

}  // namespace Kestrane

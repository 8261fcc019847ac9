/*
 * Connects the scroll widget to a pool of reusable entries. Init measures the viewport and
 * template, builds the pool, sizes the content and refreshes; from then on scroll notifications
 * lead to OnScrolled, which turns the content position into an index range and passes it to
 * ScrollRun. ScrollRun calls back through EntryPosition, ShowEntry and HideEntry, which address
 * entries by slot number. The subclasses supply the axis through Along, Across and Direction.
 */
#include "framework/ui/OptimizedScrollView.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

Engine::RectTransform* OptimizedScrollView::Content() const {
  return scroll ? scroll->content.get() : nullptr;
}

void OptimizedScrollView::SubscribeToScroll() {
  if (!scroll) return;
  // The position argument is ignored: the content's own position is read.
  _scrolled = scroll->onValueChanged.Subscribe([this](Engine::Vector2) { OnScrolled(); });
}

void OptimizedScrollView::Init(int itemCount) {
  if (!scroll || !Content() || !itemTemplate || !itemTemplate->RectTransform()) {
    Engine::Debug::LogError(fmt::format("{}: the scroll view needs a scroll widget with content and an item template "
                                        "with its rectangle; the list stays empty", gameObject().name()));
    return;
  }
  if (SubscribesInInit()) SubscribeToScroll();
  _viewportSize = ViewportLength();
  _itemSize = TemplateLength();
  // Written as a negation so that NaN is refused along with zero and negative sizes. The zero
  // stored below then makes OnScrolled return early.
  if (!(_itemSize > 0.0f)) {
    Engine::Debug::LogError(fmt::format("{}: the item template has no size along the list; the list stays empty",
                                        gameObject().name()));
    _itemSize = 0.0f;
    return;
  }
  MakePool();
  _run.SetMaxVisible(ScrollRun::MaxVisibleFor(_viewportSize, _itemSize));
  // Needs _itemSize set, as the content length is derived from it: 20 entries of size 100 give
  // 2000.
  SetItemCount(itemCount);
  Refresh();
}

void OptimizedScrollView::MakePool() {
  _pool.clear();
  Engine::RectTransform* content = Content();
  if (!content || !itemTemplate || !itemTemplate->RectTransform()) return;
  const float size = TemplateLength();
  const int count = ScrollRun::PoolCount(ViewportLength(), size);
  Engine::Transform& parent = content->transform();
  while (parent.childCount() < count) Engine::Instantiate(itemTemplate->gameObject(), &parent);
  // Slot i is child i of the content, so children already there are used before template copies.
  // With size 100 and direction -1, slot 3 starts at -300.
  for (int i = 0; i < count; ++i) {
    Engine::Object& child = parent.GetChild(i)->gameObject();
    OptimizedScrollItem* item = child.GetComponent<OptimizedScrollItem>();
    if (item && item->RectTransform()) {
      item->RectTransform()->setAnchoredPosition(Across(Direction() * size * static_cast<float>(i)));
    } else {
      Engine::Debug::LogError(fmt::format("{}: child {} of the content is not a scroll item; it is left out",
                                          gameObject().name(), i));
      // The slot is kept as null so that later slots still match their child numbers; the slot
      // callbacks test for it.
      item = nullptr;
    }
    // Entries stay hidden until ShowItem places and activates them.
    child.SetActive(false);
    _pool.push_back(item);
  }
  _run.ResetPool(count);
}

void OptimizedScrollView::SetItemCount(int itemCount) {
  _run.SetItemCount(itemCount);
  if (Engine::RectTransform* content = Content()) content->setSizeDelta(Across(_itemSize * static_cast<float>(itemCount)));
}

void OptimizedScrollView::Refresh() {
  // Without this the run could treat an unchanged range as already shown, and the entries would
  // not be assigned again.
  _run.ForceRebuild();
  if (Engine::RectTransform* content = Content()) content->setAnchoredPosition({0.0f, 0.0f});
  OnScrolled();
}

void OptimizedScrollView::OnScrolled() {
  Engine::RectTransform* content = Content();
  if (!content || !(_itemSize > 0.0f)) return;  // an empty list still hides what it showed
  int first = 0, last = 0;
  CoveredRange(content->anchoredPosition(), first, last);
  _run.Update(first, last, Step(), *this);
}

void OptimizedScrollView::ShowItem(OptimizedScrollItem& item, float position, int index) {
  if (Engine::RectTransform* rect = item.RectTransform()) rect->setAnchoredPosition(Across(position));
  // Activated before OnVisible, so the entry is already active when it hears its index.
  item.gameObject().SetActive(true);
  item.OnVisible(index);
}

float OptimizedScrollView::EntryPosition(int slot) const {
  const auto& item = _pool[slot];
  return item && item->RectTransform() ? Along(item->RectTransform()->anchoredPosition()) : 0.0f;
}

void OptimizedScrollView::ShowEntry(int slot, float position, int index) {
  if (auto& item = _pool[slot]) ShowItem(*item, position, index);
}

void OptimizedScrollView::HideEntry(int slot) {
  if (auto& item = _pool[slot]) item->gameObject().SetActive(false);
}

STACKWAY_REGISTER_TYPE(OptimizedScrollView, "Kestrane::OptimizedScrollView") {
  type.Field("scroll", &OptimizedScrollView::scroll).Field("itemTemplate", &OptimizedScrollView::itemTemplate);
}

}  // namespace Kestrane

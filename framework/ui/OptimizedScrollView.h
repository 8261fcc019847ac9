#pragma once
// OptimizedScrollView: the shared working of the vertical and horizontal
// virtualised scroll views. A list of any length whose entries share one size is
// shown with a pool of a viewport's worth of entry objects plus two; entries that
// leave the viewport are re-used for those that come in, and each re-used entry
// hears its new index through OptimizedScrollItem::OnVisible. The bookkeeping is
// ScrollRun's; this class connects it to the scroll widget and the layout.

#include <vector>

#include "framework/ui/OptimizedScrollItem.h"
#include "framework/ui/ScrollRun.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Kestrane {

class OptimizedScrollView : public Engine::Behaviour, private ScrollRun::Host {
 public:
  /// Level data: the scroll widget (viewport, content, value-changed notification).
  Engine::Ref<Engine::ScrollRect> scroll;
  /// Level data: the entry template copied to fill the pool.
  Engine::Ref<OptimizedScrollItem> itemTemplate;

  /// Sets the view up for `itemCount` entries and shows the top (or left) of the list.
  void Init(int itemCount);
  /// Back to the start of the list; every shown entry is re-assigned.
  void Refresh();
  /// Sets the entry count and the content's length.
  void SetItemCount(int itemCount);
  /// Brings the shown entries in line with the content's current position.
  void OnScrolled();
  /// Places an entry at `position` along the list, shows it and tells it `index`.
  void ShowItem(OptimizedScrollItem& item, float position, int index);
  /// Builds the pool from the content's children, adding template copies as needed.
  void MakePool();

  /// First and last list index shown (meaningful once the view shows something).
  int FirstShown() const { return _run.First(); }
  int LastShown() const { return _run.Last(); }
  /// Number of entry objects in the pool.
  int PoolSize() const { return static_cast<int>(_pool.size()); }

 protected:
  /// Length of the viewport along the list.
  virtual float ViewportLength() const = 0;
  /// Length of one entry along the list, from the template.
  virtual float TemplateLength() const = 0;
  /// The coordinate along the list of an anchored position.
  virtual float Along(Engine::Vector2 anchored) const = 0;
  /// The anchored position of a coordinate along the list (the other one 0).
  virtual Engine::Vector2 Across(float along) const = 0;
  /// The range of indices [first, last] covered at the content's position.
  virtual void CoveredRange(Engine::Vector2 contentPosition, int& first, int& last) const = 0;
  /// +1 when the list grows along the axis (rightwards), -1 when against it (downwards).
  virtual float Direction() const = 0;
  /// Whether Init subscribes to the value-changed notification (else the view does
  /// so itself, once, before its first frame).
  virtual bool SubscribesInInit() const { return true; }

  void SubscribeToScroll();
  Engine::RectTransform* Content() const;
  float ItemSize() const { return _itemSize; }
  /// Signed distance from one entry to the next.
  float Step() const { return Direction() * _itemSize; }
  float ViewportSize() const { return _viewportSize; }

 private:
  float EntryPosition(int slot) const override;
  void ShowEntry(int slot, float position, int index) override;
  void HideEntry(int slot) override;

  float _itemSize = 0.0f;
  float _viewportSize = 0.0f;
  ScrollRun _run;
  std::vector<Engine::Ref<OptimizedScrollItem>> _pool;  // by slot number
  Engine::Connection _scrolled;
};

}  // namespace Kestrane

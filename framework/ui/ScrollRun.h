#pragma once
// ScrollRun: the bookkeeping of a virtualised list, apart from any widget.
//
// A list of any length whose entries all have one size is shown with a small
// pool of entry objects. The pool is a doubly linked list of slots (numbers the
// owning view maps to its entry objects). The shown entries are a contiguous run
// at the head of the list, in index order; `_last` is the slot showing the last
// shown index; the spare slots follow it. When the scroll position moves by less
// than a viewport the run is recycled (slots leaving one end move to the other),
// otherwise it is rebuilt from the head.
//
// Positions are measured along the list's axis in the content's layout units;
// `step` is the signed distance from one entry to the next (negative for a list
// growing downwards, positive for one growing rightwards).

#include <list>
#include <optional>

namespace Kestrane {

class ScrollRun {
 public:
  /// What the run asks of the view that owns the entry objects.
  class Host {
   public:
    virtual ~Host() = default;
    /// The slot's entry position along the axis (its anchored coordinate).
    virtual float EntryPosition(int slot) const = 0;
    /// Places the slot's entry at `position`, activates it and tells it its list index.
    virtual void ShowEntry(int slot, float position, int index) = 0;
    /// Deactivates the slot's entry.
    virtual void HideEntry(int slot) = 0;
  };

  ScrollRun() = default;
  // The run keeps a position inside its own list, so a copy starts afresh.
  ScrollRun(const ScrollRun&) : ScrollRun() {}
  ScrollRun& operator=(const ScrollRun&);

  /// Pool size for a viewport of `viewport` units and entries of `itemSize`: the
  /// entries a viewport holds, rounded to nearest (halves to even), plus 2.
  /// 0 when `itemSize` is not positive.
  static int PoolCount(float viewport, float itemSize);
  /// floor(viewport / itemSize) + 1; 0 when `itemSize` is not positive.
  static int MaxVisibleFor(float viewport, float itemSize);
  /// The list index at `offset` units from the list's start, truncated toward zero.
  static int IndexAt(float offset, float itemSize);

  /// Empties the pool and fills it with slots 0 to `count` - 1, none shown.
  void ResetPool(int count);
  /// Sets the largest step, in entries, that is recycled rather than rebuilt.
  void SetMaxVisible(int maxVisible) { _maxVisible = maxVisible; }
  int MaxVisible() const { return _maxVisible; }
  /// Sets the number of list entries.
  void SetItemCount(int count) { _nItems = count; }
  int ItemCount() const { return _nItems; }
  /// Stores a shown range that no scroll position can produce, so the next Update rebuilds.
  void ForceRebuild();
  /// Brings the shown run in line with the range of indices [first, last] that the
  /// scroll position covers (unclamped, truncated toward zero). `step` as above.
  void Update(int first, int last, float step, Host& host);

  int First() const { return _iFirst; }
  int Last() const { return _iLast; }
  /// Pool slots from the head: the shown run first, then the spares.
  const std::list<int>& Slots() const { return _items; }
  /// The slot showing the last shown index, if any.
  std::optional<int> LastSlot() const;

 private:
  void Recycle(int first, int last, int oldFirst, int oldLast, float step, Host& host);
  void Rebuild(int first, int last, float step, Host& host);
  /// Hides the shown run (the head through `_last`); none is shown after.
  void HideShown(Host& host);

  int _nItems = 0;
  int _iFirst = 0;
  int _iLast = 0;
  int _maxVisible = 0;
  std::list<int> _items;
  std::list<int>::iterator _last = _items.end();  // end() stands for none
};

}  // namespace Kestrane

#include "framework/ui/ScrollRun.h"

#include <algorithm>
#include <cmath>

namespace Kestrane {

ScrollRun& ScrollRun::operator=(const ScrollRun&) {
  _nItems = _iFirst = _iLast = _maxVisible = 0;
  _items.clear();
  _last = _items.end();
  return *this;
}

int ScrollRun::PoolCount(float viewport, float itemSize) {
  if (!(itemSize > 0.0f)) return 0;
  // nearbyint follows the default rounding mode, round-half-to-even.
  return static_cast<int>(std::nearbyint(viewport / itemSize)) + 2;
}

int ScrollRun::MaxVisibleFor(float viewport, float itemSize) {
  if (!(itemSize > 0.0f)) return 0;
  return static_cast<int>(std::floor(viewport / itemSize)) + 1;
}

int ScrollRun::IndexAt(float offset, float itemSize) {
  if (!(itemSize > 0.0f)) return 0;
  const float index = offset / itemSize;
  if (std::isnan(index)) return 0;
  // Keeps a wild drag from overflowing the conversion.
  constexpr float kLimit = 1.0e9f;
  return static_cast<int>(std::clamp(index, -kLimit, kLimit));
}

void ScrollRun::ResetPool(int count) {
  _items.clear();
  for (int slot = 0; slot < count; ++slot) _items.push_back(slot);
  _last = _items.end();
}

void ScrollRun::ForceRebuild() {
  // Three viewports' worth past the start lies beyond any range a scroll gives,
  // and an empty range can never equal a computed one.
  _iFirst = _iLast = _maxVisible * 3;
}

std::optional<int> ScrollRun::LastSlot() const {
  if (_last == _items.end()) return std::nullopt;
  return *_last;
}

void ScrollRun::HideShown(Host& host) {
  if (_last == _items.end()) return;
  for (auto it = _items.begin();; ++it) {
    host.HideEntry(*it);
    if (it == _last) break;
  }
  _last = _items.end();
}

void ScrollRun::Update(int first, int last, float step, Host& host) {
  if (_nItems < 1) {
    // A list emptied while it showed entries: none of them stands for an index any more.
    HideShown(host);
    return;
  }
  if (first == _iFirst && last == _iLast) return;
  first = std::clamp(first, 0, _nItems - 1);
  last = std::clamp(last, 0, _nItems - 1);
  const int oldFirst = _iFirst;
  const int oldLast = _iLast;
  _iFirst = first;
  _iLast = last;
  // Recycling walks from the old run's ends, so it needs the old and new runs to
  // share an index. Steps under a viewport always do, except where the range has
  // been clamped at the end of the list (a short list dragged past its end); there
  // a rebuild keeps entries past the end from being shown.
  const bool overlaps = first <= oldLast && last >= oldFirst;
  if (overlaps && first - oldFirst < _maxVisible && oldLast - last < _maxVisible)
    Recycle(first, last, oldFirst, oldLast, step, host);
  else
    Rebuild(first, last, step, host);
}

void ScrollRun::Recycle(int first, int last, int oldFirst, int oldLast, float step, Host& host) {
  // Entries that scrolled off the top (or left) go to the tail as spares.
  for (int n = first - oldFirst; n > 0 && !_items.empty(); --n) {
    _items.splice(_items.end(), _items, _items.begin());
    host.HideEntry(_items.back());
  }
  // Entries that scrolled off the bottom (or right) stop being shown.
  bool lastLost = false;
  for (int n = oldLast - last; n > 0; --n) {
    if (_last == _items.end()) {
      lastLost = true;
      break;
    }
    host.HideEntry(*_last);
    _last = (_last == _items.begin()) ? _items.end() : std::prev(_last);
  }
  // Entries coming in at the bottom follow the last shown one.
  if (!lastLost && _last != _items.end()) {
    float position = host.EntryPosition(*_last);
    for (int index = oldLast + 1; index <= last; ++index) {
      auto next = std::next(_last);
      if (next == _items.end()) break;
      _last = next;
      position += step;
      host.ShowEntry(*_last, position, index);
    }
  }
  // Entries coming in at the top take spares from the tail.
  if (_items.empty()) return;
  float position = host.EntryPosition(_items.front());
  for (int index = oldFirst - 1; index >= first; --index) {
    _items.splice(_items.begin(), _items, std::prev(_items.end()));
    position -= step;
    host.ShowEntry(_items.front(), position, index);
  }
}

void ScrollRun::Rebuild(int first, int last, float step, Host& host) {
  // The whole shown run goes, from the head through the slot of its last index.
  // (The stored range cannot tell its length: a forced rebuild replaces it.)
  HideShown(host);
  _last = _items.begin();
  if (_last == _items.end()) return;
  float position = static_cast<float>(first) * step;
  int index = first;
  for (auto it = _items.begin(); it != _items.end() && index <= last; ++it, ++index) {
    host.ShowEntry(*it, position, index);
    _last = it;
    position += step;
  }
}

}  // namespace Kestrane

// The objects of each sketch filed by the area they cover, kept current from
// the announcements of change.

#include "VGPCore/construction/sketch/spatial_index.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "VGPCore/base/rect_union_counts.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace spatial_index_detail {
namespace {
std::vector<const GObj*> g_changedStore;
// How far the list may grow when more change than its room holds: past
// twice what the indexes hold, objects were announced many times over
// without a query between, and making the indexes again is cheaper.
uint32_t g_roomLimit = 0;
// Raised when announcements were lost for want of room: every index is made
// again before its next answer.
uint64_t g_lostEpoch = 0;
}  // namespace
}  // namespace spatial_index_detail

namespace {

using spatial_index_detail::g_changed;
using spatial_index_detail::g_changedStore;
using spatial_index_detail::g_lostEpoch;
using spatial_index_detail::g_roomLimit;

constexpr int32_t kFirstIndexedCategory = 1;
// Cells of 64, 512 and 4,096 pixels: an object is filed at the finest level
// where its area spans at most two cells each way, in the cell of its top
// left corner, so that a query finds it among the cells it meets and those
// one to the left and above; wider ones go to one list that every query reads.
constexpr int kLevelCount = 3;
constexpr int kLevelShifts[kLevelCount] = {6, 9, 12};
constexpr int kWideLevel = kLevelCount;
constexpr int kNotFiled = -1;
constexpr uint32_t kLeastRoom = 4096;
// An index made in the idle passes files this many list members a pass: a
// few milliseconds, which a pointer move waits for at most.
constexpr size_t kMembersAPass = 16384;
constexpr int32_t kFilingTaskPriority = 1;
// Places rise along each category list with room between them, from far
// below zero, so that an object joining at either end, or between two
// members with room between them, takes a place of its own: a paste among
// many objects costs no numbering of every member again.
constexpr int64_t kFirstPlace = -(int64_t{1} << 30);
constexpr int64_t kWidestPlaceGap = 1024;
constexpr int64_t kMiddleStep = 8;

int64_t PlaceGap(size_t members) {
  return std::clamp<int64_t>((int64_t{1} << 30) / static_cast<int64_t>(members + 1), 1, kWidestPlaceGap);
}

bool FitsAPlace(int64_t place) {
  return place >= std::numeric_limits<int32_t>::min() && place <= std::numeric_limits<int32_t>::max();
}

bool g_inUse = true;
// Counted atomically: sketches of other threads (the worker pool) may make theirs.
std::atomic<uint64_t> g_makings{0};
std::atomic<uint64_t> g_listsNumbered{0};

// A rectangle with its sides in order: an inverted one still counts for the
// walk's overlap tests by the span between its sides.
Rect16 Hull(const Rect16& r) {
  return Rect16{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

void GrowHull(Rect16& into, bool& any, const Rect16& r) {
  const Rect16 hull = Hull(r);
  if (!any) {
    into = hull;
    any = true;
    return;
  }
  RectUnion(into, hull);
}

// As the drawing pass unites: the empty marker and inverted rectangles add nothing.
void Unite(Rect16& into, const Rect16& r) {
  if (!RectIsEmpty(r)) RectUnion(into, r);
}

inline bool Meets(const Rect16& a, const Rect16& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

inline int CellOf(int16_t coordinate, int shift) { return (int32_t{coordinate} + 32768) >> shift; }

inline uint32_t CellKey(int cx, int cy) { return (static_cast<uint32_t>(cx) << 16) | static_cast<uint32_t>(cy); }

inline uint32_t FirstCellKey(const Rect16& box, int level) {
  const int shift = kLevelShifts[level];
  return CellKey(CellOf(box.left, shift), CellOf(box.top, shift));
}

int LevelFor(const Rect16& box) {
  for (int level = 0; level < kLevelCount; ++level) {
    const int shift = kLevelShifts[level];
    if (CellOf(box.right, shift) - CellOf(box.left, shift) <= 1 &&
        CellOf(box.bottom, shift) - CellOf(box.top, shift) <= 1) {
      return level;
    }
  }
  return kWideLevel;
}

// Whether the area takes in more than half of the rectangle.
bool CoversHalf(const Rect16& area, const Rect16& whole) {
  const Rect16 query = Hull(area);
  auto span = [](int32_t from, int32_t to) { return std::max<int64_t>(0, int64_t{to} - from + 1); };
  const int64_t all = span(whole.left, whole.right) * span(whole.top, whole.bottom);
  const int64_t met = span(std::max(query.left, whole.left), std::min(query.right, whole.right)) *
                      span(std::max(query.top, whole.top), std::min(query.bottom, whole.bottom));
  return all > 0 && met * 2 > all;
}

// Whether a walk over every object measuring the extent adds the object's
// content otherwise than the union kept here: it clips a large point array
// to the view, and leaves out an empty area before it adds the label,
// where the union of the two here would stretch from the area's sides.
bool WalkAddsOtherwise(const GObj* object, const Rect16& area, bool hasLabel) {
  return object->kind == kPointArrayKind || (hasLabel && RectIsEmpty(area) && !(area == kEmptyRect16));
}

// Numbers (slots) found by a key that the owner of each number can tell from
// the number: the keys are not kept, so a look-up reads the owner's record of
// each number it meets. Linear probing over a power of two of places, at most
// four fifths of them taken.
class OpenTable {
 public:
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

  uint32_t Size() const { return size_; }

  void Clear() {
    places_.clear();
    size_ = 0;
    shift_ = 64;
  }

  template <class KeyOf>
  uint32_t Find(uint64_t key, KeyOf keyOf) const {
    if (places_.empty()) return kNone;
    const size_t mask = places_.size() - 1;
    for (size_t at = Home(key);; at = (at + 1) & mask) {
      const uint32_t value = places_[at];
      if (value == kNone || keyOf(value) == key) return value;
    }
  }

  template <class KeyOf>
  void Reserve(size_t count, KeyOf keyOf) {
    while (count * 5 > places_.size() * 4) Grow(keyOf);
  }

  // The key must not be in the table yet.
  template <class KeyOf>
  void Insert(uint64_t key, uint32_t value, KeyOf keyOf) {
    if ((size_t{size_} + 1) * 5 > places_.size() * 4) Grow(keyOf);
    const size_t mask = places_.size() - 1;
    size_t at = Home(key);
    while (places_[at] != kNone) at = (at + 1) & mask;
    places_[at] = value;
    ++size_;
  }

  template <class KeyOf>
  bool Erase(uint64_t key, KeyOf keyOf) {
    if (places_.empty()) return false;
    const size_t mask = places_.size() - 1;
    size_t at = Home(key);
    for (;; at = (at + 1) & mask) {
      if (places_[at] == kNone) return false;
      if (keyOf(places_[at]) == key) break;
    }
    // Moves back each later member of the run that may stand in the hole.
    size_t hole = at;
    for (size_t next = (hole + 1) & mask; places_[next] != kNone; next = (next + 1) & mask) {
      const size_t home = Home(keyOf(places_[next]));
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        places_[hole] = places_[next];
        hole = next;
      }
    }
    places_[hole] = kNone;
    --size_;
    return true;
  }

 private:
  size_t Home(uint64_t key) const {
    return shift_ >= 64 ? 0 : static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  template <class KeyOf>
  void Grow(KeyOf keyOf) {
    std::vector<uint32_t> old;
    old.swap(places_);
    const size_t count = old.empty() ? 16 : old.size() * 2;
    places_.assign(count, kNone);
    shift_ = 64 - std::countr_zero(count);
    const size_t mask = count - 1;
    for (const uint32_t value : old) {
      if (value == kNone) continue;
      size_t at = Home(keyOf(value));
      while (places_[at] != kNone) at = (at + 1) & mask;
      places_[at] = value;
    }
  }

  std::vector<uint32_t> places_;
  uint32_t size_ = 0;
  int shift_ = 64;
};

struct CellItem {
  Rect16 box;
  uint32_t slot;
};

struct Cell {
  uint32_t key = 0;
  std::vector<CellItem> items;  // empty while the cell is free
};

// The cells of one level that hold anything.
struct CellLevel {
  std::vector<Cell> cells;
  std::vector<uint32_t> freeCells;
  OpenTable byKey;

  void Clear() {
    cells.clear();
    freeCells.clear();
    byKey.Clear();
  }
  struct CellKeyOf {
    const std::vector<Cell>* cells;
    uint64_t operator()(uint32_t index) const { return (*cells)[index].key; }
  };
  CellKeyOf KeyOf() const { return CellKeyOf{&cells}; }
  std::vector<CellItem>* Find(uint32_t key) {
    const uint32_t index = byKey.Find(key, KeyOf());
    return index == OpenTable::kNone ? nullptr : &cells[index].items;
  }
  std::vector<CellItem>& Open(uint32_t key) {
    uint32_t index = byKey.Find(key, KeyOf());
    if (index != OpenTable::kNone) return cells[index].items;
    if (!freeCells.empty()) {
      index = freeCells.back();
      freeCells.pop_back();
    } else {
      index = static_cast<uint32_t>(cells.size());
      cells.emplace_back();
    }
    cells[index].key = key;
    byKey.Insert(key, index, KeyOf());
    return cells[index].items;
  }
  void DropIfEmpty(uint32_t key) {
    const uint32_t index = byKey.Find(key, KeyOf());
    if (index == OpenTable::kNone || !cells[index].items.empty()) return;
    byKey.Erase(key, KeyOf());
    std::vector<CellItem>().swap(cells[index].items);
    freeCells.push_back(index);
  }
};

struct Entry {
  GObj* object = nullptr;
  Rect16 box;      // as filed
  Rect16 content;  // what it adds to the content rectangle, when counted
  int32_t place = 0;
  // Where its item stands in the list of its cell (or of the wide ones), so
  // that taking it out costs the same however many share the cell: the
  // segments of a star all start at its hub.
  uint32_t filedAt = 0;
  int8_t category = 0;
  int8_t level = kNotFiled;
  bool counted = false;
  bool walkedOtherwise = false;  // counted, and a walk adds it otherwise
};
static_assert(sizeof(Entry) <= 40);

class SpatialIndex {
 public:
  // Made in slices, the index files nothing yet: FileSome goes on with it.
  SpatialIndex(Sketch* sketch, bool inSlices) : sketch_(sketch) {
    if (inSlices) {
      Begin(static_cast<size_t>(std::max<int64_t>(0, sketch->linkedObjects)));
    } else {
      Rebuild();
    }
  }

  // Whether every member of the category lists is filed.
  bool Complete() const { return complete_; }

  // Files up to that many more members of the lists, from where the last
  // slice stopped; true once every one is filed. A list edit or lost
  // announcements since then start the walk again, since its place may be
  // gone; the objects filed already follow the announcements meanwhile.
  bool FileSome(size_t members) {
    if (complete_) return true;
    if (epoch_ != g_lostEpoch || services_ != &SketchViewServicesInUse() || restart_) Begin(reserveFor_);
    if (!reserved_) {
      entries_.reserve(reserveFor_);
      slots_.Reserve(reserveFor_, EntryKey());
      reserved_ = true;
    }
    for (; walkCategory_ < kCategoryCount; ++walkCategory_) {
      GObj* const first = sketch_->categoryLists[walkCategory_];
      if (!walkAt_) {
        orderStale_[walkCategory_] = false;
        if (!first) continue;
        walkAt_ = first;
        walkPlace_ = kFirstPlace;
      }
      while (walkAt_) {
        if (members == 0) return false;
        --members;
        if (!Holds(walkAt_)) {
          const uint32_t slot = AddEntry(walkAt_, walkCategory_);
          // More members than the room was made for: numbered again after.
          if (!FitsAPlace(walkPlace_)) orderStale_[walkCategory_] = true;
          entries_[slot].place = static_cast<int32_t>(std::clamp<int64_t>(
              walkPlace_, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
          walkPlace_ += PlaceGap(reserveFor_);
          Refile(slot);
        }
        GObj* const next = walkAt_->nextInCategory;
        walkAt_ = next && next != first && next != kNoLink ? next : nullptr;
      }
    }
    complete_ = true;
    return true;
  }

  bool Holds(const GObj* object) const { return SlotOf(object) != OpenTable::kNone; }
  // Files the object again before the next answer, when the index holds it.
  // The slot is kept rather than the object, so that the object is looked
  // up once: a slot freed meanwhile is skipped, and one taken again by
  // another object only files that one again.
  bool Defer(const GObj* object) {
    const uint32_t slot = SlotOf(object);
    if (slot == OpenTable::kNone) return false;
    pending_.push_back(slot);
    return true;
  }

  void Refresh() {
    if (epoch_ != g_lostEpoch || services_ != &SketchViewServicesInUse()) {
      Rebuild();
      return;
    }
    std::vector<uint32_t> pending;
    pending.swap(pending_);
    for (const uint32_t slot : pending) {
      if (entries_[slot].object) Refile(slot);
    }
    for (int32_t category = kFirstIndexedCategory; category < kCategoryCount; ++category) {
      if (orderStale_[category]) Renumber(category);
    }
  }

  void Linked(GObj* object, int32_t category) {
    if (category < kFirstIndexedCategory || category >= kCategoryCount) return;
    if (!complete_) {
      restart_ = true;
      return;
    }
    uint32_t slot = SlotOf(object);
    if (slot == OpenTable::kNone) {
      slot = AddEntry(object, category);
    } else {
      entries_[slot].category = static_cast<int8_t>(category);
    }
    if (!orderStale_[category] && !PlaceAmongNeighbours(object, category, entries_[slot])) {
      orderStale_[category] = true;
    }
    pending_.push_back(slot);
  }

  void Unlinked(const GObj* object) {
    if (!complete_ && object == walkAt_) restart_ = true;
    const uint32_t slot = SlotOf(object);
    if (!complete_ && slot != OpenTable::kNone) restart_ = true;
    if (slot == OpenTable::kNone) return;
    slots_.Erase(Key(object), EntryKey());
    Entry& entry = entries_[slot];
    Unfile(slot);
    if (entry.counted) LoseContent(entry.content);
    if (entry.walkedOtherwise) --walkedOtherwise_;
    entry = Entry{};
    free_.push_back(slot);
  }

  bool PlaceOf(const GObj* object, int64_t& place) const {
    const uint32_t slot = SlotOf(object);
    if (slot == OpenTable::kNone) return false;
    place = entries_[slot].place;
    return true;
  }
  bool OrderOf(const GObj* object, int32_t& category, int64_t& place) const {
    const uint32_t slot = SlotOf(object);
    if (slot == OpenTable::kNone) return false;
    category = entries_[slot].category;
    place = entries_[slot].place;
    return true;
  }

  // Whether the area takes in so much of what is filed that a walk of the
  // lists is cheaper than gathering and ordering the candidates.
  bool CoversMost(const Rect16& area) const { return anyFiled_ && CoversHalf(area, filedHull_); }

  void Collect(const Rect16& area, std::vector<SpatialCandidate>& out) {
    out.clear();
    const Rect16 query = Hull(area);
    // Each object is filed once: no candidate comes twice.
    auto take = [&](const CellItem& item) {
      if (!Meets(item.box, query)) return;
      const Entry& entry = entries_[item.slot];
      out.push_back(SpatialCandidate{entry.object, entry.place, entry.category});
    };
    for (int level = 0; level < kLevelCount; ++level) {
      CellLevel& cells = cells_[level];
      const uint32_t cellCount = cells.byKey.Size();
      if (cellCount == 0) continue;
      const int shift = kLevelShifts[level];
      const int x0 = std::max(0, CellOf(query.left, shift) - 1);
      const int x1 = CellOf(query.right, shift);
      const int y0 = std::max(0, CellOf(query.top, shift) - 1);
      const int y1 = CellOf(query.bottom, shift);
      if (static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1) > cellCount) {
        for (const Cell& cell : cells.cells) {
          for (const CellItem& item : cell.items) take(item);
        }
        continue;
      }
      for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
          const std::vector<CellItem>* items = cells.Find(CellKey(cx, cy));
          if (!items) continue;
          for (const CellItem& item : *items) take(item);
        }
      }
    }
    for (const CellItem& item : wide_) take(item);
    std::sort(out.begin(), out.end(), [](const SpatialCandidate& a, const SpatialCandidate& b) {
      return a.category != b.category ? a.category < b.category : a.place < b.place;
    });
  }

  Rect16 Content() const { return content_; }
  // Whether the content kept is what a walk over every object of the
  // sketch measures: the index holds every object of the construction
  // order, and the walk adds each as the union here does.
  bool ContentIsTheWalks() const {
    return walkedOtherwise_ == 0 && Size() == static_cast<size_t>(sketch_->linkedObjects);
  }

  size_t Size() const { return slots_.Size(); }

 private:
  static uint64_t Key(const GObj* object) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)); }
  struct EntryKeyOf {
    const std::vector<Entry>* entries;
    uint64_t operator()(uint32_t slot) const { return Key((*entries)[slot].object); }
  };
  EntryKeyOf EntryKey() const { return EntryKeyOf{&entries_}; }
  uint32_t SlotOf(const GObj* object) const { return slots_.Find(Key(object), EntryKey()); }

  uint32_t AddEntry(GObj* object, int32_t category) {
    const uint32_t slot = NewSlot();
    entries_[slot].object = object;
    entries_[slot].category = static_cast<int8_t>(category);
    slots_.Insert(Key(object), slot, EntryKey());
    return slot;
  }

  uint32_t NewSlot() {
    if (!free_.empty()) {
      const uint32_t slot = free_.back();
      free_.pop_back();
      return slot;
    }
    entries_.emplace_back();
    return static_cast<uint32_t>(entries_.size() - 1);
  }

  void Rebuild() {
    // Room for every member at once: growing as they come would leave up to
    // half the room unused.
    size_t members = 0;
    for (int32_t category = kFirstIndexedCategory; category < kCategoryCount; ++category) {
      GObj* const first = sketch_->categoryLists[category];
      for (GObj* object = first; object && object != kNoLink; object = object->nextInCategory) {
        ++members;
        if (object->nextInCategory == first) break;
      }
    }
    Begin(members);
    FileSome(std::numeric_limits<size_t>::max());
  }

  // Forgets everything filed; the walk over the lists starts at the first
  // category, with room for about that many members.
  void Begin(size_t members) {
    g_makings.fetch_add(1, std::memory_order_relaxed);
    entries_.clear();
    free_.clear();
    slots_.Clear();
    for (CellLevel& cells : cells_) cells.Clear();
    wide_.clear();
    pending_.clear();
    anyFiled_ = false;
    content_ = kEmptyRect16;
    walkedOtherwise_ = 0;
    edges_.reset();
    epoch_ = g_lostEpoch;
    services_ = &SketchViewServicesInUse();
    reserveFor_ = members;
    reserved_ = false;
    complete_ = false;
    restart_ = false;
    walkCategory_ = kFirstIndexedCategory;
    walkAt_ = nullptr;
    walkPlace_ = kFirstPlace;
  }

  // The place of a member that just joined its list, from the places of its
  // neighbours there; false when it has none of its own between them (the
  // list is numbered again then).
  bool PlaceAmongNeighbours(const GObj* object, int32_t category, Entry& entry) const {
    const GObj* first = sketch_->categoryLists[category];
    const GObj* previous = object->previousInCategory;
    const GObj* next = object->nextInCategory;
    if (!first || !previous || !next || previous == kNoLink || next == kNoLink) return false;
    if (next == object) {
      entry.place = 0;
      return true;
    }
    auto placeOf = [&](const GObj* member, int64_t& place) {
      const uint32_t slot = SlotOf(member);
      if (slot == OpenTable::kNone || entries_[slot].category != category) return false;
      place = entries_[slot].place;
      return true;
    };
    int64_t place = 0;
    int64_t before = 0;
    int64_t after = 0;
    if (object == first) {
      if (!placeOf(next, after)) return false;
      place = after - PlaceGap(Size());
    } else if (next == first) {
      if (!placeOf(previous, before)) return false;
      place = before + PlaceGap(Size());
    } else {
      // Members join the middle of a list after the one that joined before
      // them (the next free point before the points on paths, the next
      // layer), so a small step leaves room for many more there.
      if (!placeOf(previous, before) || !placeOf(next, after) || after - before < 2) return false;
      place = before + std::min<int64_t>((after - before) / 2, kMiddleStep);
    }
    if (!FitsAPlace(place)) return false;
    entry.place = static_cast<int32_t>(place);
    return true;
  }

  // Places rise along the list from its head; a member that joined where its
  // neighbours leave it no place of its own needs the list numbered again.
  void Renumber(int32_t category) {
    orderStale_[category] = false;
    GObj* const first = sketch_->categoryLists[category];
    if (!first) return;
    g_listsNumbered.fetch_add(1, std::memory_order_relaxed);
    const int64_t gap = PlaceGap(Size());
    int64_t place = kFirstPlace;
    GObj* object = first;
    do {
      const uint32_t slot = SlotOf(object);
      if (slot != OpenTable::kNone) {
        entries_[slot].place = static_cast<int32_t>(place);
        place += gap;
      }
      object = object->nextInCategory;
    } while (object && object != first && object != kNoLink);
  }

  // Files the object by what it covers now.
  void Refile(uint32_t slot) {
    Entry& entry = entries_[slot];
    const GObj* object = entry.object;
    SketchViewServices& view = *services_;
    Rect16 box{};
    bool any = false;
    GrowHull(box, any, object->bounds);
    Rect16 label;
    const bool hasLabel = view.LabelRect(object, label);
    if (hasLabel) GrowHull(box, any, label);
    // What a hit test looks for: the label as the labels' own routine finds
    // it, which may differ from the installed services' answer.
    Rect16 ownLabel;
    if (services_ != &sketch_view_services_detail::g_plainServices && PlainLabelRect(object, ownLabel)) {
      GrowHull(box, any, ownLabel);
    }

    const Rect16 area = view.IsUnbounded(object) ? object->extent : object->bounds;
    Rect16 content = area;
    if (hasLabel) Unite(content, label);
    const bool counted = IsDefinedAndShown(object) && !RectIsEmpty(content);

    const bool moved = !(entry.content == content);
    if (entry.counted && (!counted || moved)) LoseContent(entry.content);
    if (counted && (!entry.counted || moved)) GainContent(content);
    entry.content = content;
    entry.counted = counted;
    const bool otherwise = counted && WalkAddsOtherwise(object, area, hasLabel);
    walkedOtherwise_ += static_cast<int32_t>(otherwise) - static_cast<int32_t>(entry.walkedOtherwise);
    entry.walkedOtherwise = otherwise;

    GrowHull(filedHull_, anyFiled_, box);
    const int level = LevelFor(box);
    if (entry.level == level && entry.box == box) return;
    Unfile(slot);
    entry.box = box;
    entry.level = static_cast<int8_t>(level);
    const CellItem item{box, slot};
    std::vector<CellItem>& items = level == kWideLevel ? wide_ : cells_[level].Open(FirstCellKey(box, level));
    entry.filedAt = static_cast<uint32_t>(items.size());
    items.push_back(item);
  }

  void Unfile(uint32_t slot) {
    Entry& entry = entries_[slot];
    // The last item of the list takes the place of the one that goes.
    auto drop = [&](std::vector<CellItem>& items) {
      const size_t at = entry.filedAt;
      if (at >= items.size() || items[at].slot != slot) return;
      items[at] = items.back();
      entries_[items[at].slot].filedAt = static_cast<uint32_t>(at);
      items.pop_back();
    };
    if (entry.level == kWideLevel) {
      drop(wide_);
    } else if (entry.level != kNotFiled) {
      CellLevel& cells = cells_[entry.level];
      const uint32_t key = FirstCellKey(entry.box, entry.level);
      if (std::vector<CellItem>* items = cells.Find(key)) {
        drop(*items);
        cells.DropIfEmpty(key);
      }
    }
    entry.level = kNotFiled;
  }

  // A rectangle that reached the edge of the union may have been the only one
  // there. The first time, the edges of every counted rectangle are counted;
  // from then on the union follows the counts, so that an object dragged at
  // the edge of the content costs no walk over the others on every step.
  void LoseContent(const Rect16& content) {
    if (!edges_) {
      if (content.left > content_.left && content.top > content_.top && content.right < content_.right &&
          content.bottom < content_.bottom) {
        return;
      }
      edges_ = std::make_unique<RectUnionCounts>();
      for (const Entry& entry : entries_) {
        if (entry.object && entry.counted) edges_->Add(entry.content);
      }
    }
    edges_->Remove(content);
    content_ = edges_->Union();
  }
  void GainContent(const Rect16& content) {
    if (edges_) edges_->Add(content);
    Unite(content_, content);
  }

  Sketch* sketch_;
  SketchViewServices* services_ = nullptr;
  uint64_t epoch_ = 0;
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  OpenTable slots_;  // object to its slot in entries_
  CellLevel cells_[kLevelCount];
  std::vector<CellItem> wide_;
  std::vector<uint32_t> pending_;  // slots
  bool orderStale_[kCategoryCount] = {};
  Rect16 content_ = kEmptyRect16;
  int32_t walkedOtherwise_ = 0;             // counted entries a walk adds otherwise
  std::unique_ptr<RectUnionCounts> edges_;  // once an edge was lost
  // Takes in every box filed since the index was made.
  Rect16 filedHull_{};
  bool anyFiled_ = false;
  // The walk over the category lists while the index is made in slices.
  size_t reserveFor_ = 0;
  bool reserved_ = false;
  bool complete_ = false;
  bool restart_ = false;
  int32_t walkCategory_ = kFirstIndexedCategory;
  GObj* walkAt_ = nullptr;
  int64_t walkPlace_ = kFirstPlace;
};

struct Registered {
  const Sketch* sketch;
  std::unique_ptr<SpatialIndex> index;
};
std::vector<Registered> g_indexes;

SpatialIndex* Find(const Sketch* sketch) {
  for (Registered& r : g_indexes) {
    if (r.sketch == sketch) return r.index.get();
  }
  return nullptr;
}

// The list starts with room for a fair share of the objects and grows when
// more change at once (a point that half the sketch hangs on is dragged):
// filing each again costs what changed, making the index again what it holds.
void SizeRoom() {
  if (g_indexes.empty()) {
    g_changedStore.clear();
    g_changedStore.shrink_to_fit();
    g_changed = spatial_index_detail::ChangedList{};
    g_roomLimit = 0;
    return;
  }
  size_t total = 0;
  for (const Registered& r : g_indexes) total += r.index->Size();
  g_roomLimit = static_cast<uint32_t>(std::min<size_t>(UINT32_MAX / 2, std::max<size_t>(kLeastRoom, total * 2)));
  const uint32_t room = std::max<uint32_t>(kLeastRoom, static_cast<uint32_t>(total / 4));
  if (room <= g_changed.room) return;
  g_changedStore.resize(room);
  g_changed.items = g_changedStore.data();
  g_changed.room = room;
}

// Hands every announced object to the index that holds it.
void RouteChanged() {
  const uint32_t count = g_changed.size;
  g_changed.size = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const GObj* object = g_changed.items[i];
    for (Registered& r : g_indexes) {
      if (r.index->Defer(object)) break;
    }
  }
}

// While the index files objects, measuring a label lays it out and
// announces the change it is reading: nothing is recorded then.
class FilingScope {
 public:
  FilingScope() : room_(g_changed.room) { g_changed.room = 0; }
  ~FilingScope() {
    g_changed.room = room_;
    SizeRoom();
  }
  FilingScope(const FilingScope&) = delete;
  FilingScope& operator=(const FilingScope&) = delete;

 private:
  uint32_t room_;
};

// The sketch's index brought up to date. A sketch without one gets one at the
// first query that does not take in most of the view: a whole-view paint,
// the first paint of a document among them, walks the lists as cheaply.
SpatialIndex* Ready(Sketch* sketch, const Rect16* area) {
  if (!g_inUse || !sketch) return nullptr;
  SpatialIndex* index = Find(sketch);
  if (!index) {
    if (area && CoversHalf(*area, sketch->visibleRect)) return nullptr;
    FilingScope filing;
    g_indexes.push_back(Registered{sketch, std::make_unique<SpatialIndex>(sketch, false)});
    return g_indexes.back().index.get();
  }
  if (!index->Complete()) {
    // What is filed so far is no measure of what the lists hold.
    if (area && CoversHalf(*area, sketch->visibleRect)) return nullptr;
    RouteChanged();
    FilingScope filing;
    index->FileSome(std::numeric_limits<size_t>::max());
    index->Refresh();
    return index;
  }
  // What the boxes filed so far take in only grows: an area that covers most
  // of it is walked without bringing the index up to date first.
  if (area && index->CoversMost(*area)) return nullptr;
  RouteChanged();
  FilingScope filing;
  index->Refresh();
  return index;
}

IdleTask g_filingTask;

// One slice of the indexes being made in the idle passes, the first of them
// first; all of what is left when forced.
int32_t FileInIdlePass(IdleTask* /*task*/, int32_t mode) {
  // Switched off, the next query that uses the index again finishes it.
  if (!g_inUse) return 0;
  RouteChanged();
  FilingScope filing;
  for (Registered& r : g_indexes) {
    if (r.index->Complete()) continue;
    if (!r.index->FileSome(mode == 0 ? kMembersAPass : std::numeric_limits<size_t>::max()) && mode == 0) return 1;
  }
  return 0;
}

}  // namespace

namespace spatial_index_detail {
void NoteChangedBeyondRoom(const GObj* object) {
  if (g_changed.room == 0) return;
  if (g_changed.room < g_roomLimit) {
    try {
      const uint32_t room = std::min(g_roomLimit, g_changed.room * 2);
      g_changedStore.resize(room);
      g_changed.items = g_changedStore.data();
      g_changed.room = room;
      g_changed.items[g_changed.size++] = object;
      return;
    } catch (const std::bad_alloc&) {
    }
  }
  // What was announced is lost; every index is made again instead.
  ++g_lostEpoch;
  g_changed.size = 0;
}
}  // namespace spatial_index_detail

void NoteEveryObjectChanged() {
  if (g_indexes.empty()) return;
  ++g_lostEpoch;
  g_changed.size = 0;
}

void NoteObjectLinkedToCategory(Sketch* sketch, GObj* object) {
  if (SpatialIndex* index = Find(sketch)) index->Linked(object, GetObjectCategory(object));
}

void NoteObjectUnlinkedFromCategory(Sketch* sketch, GObj* object) {
  if (SpatialIndex* index = Find(sketch)) index->Unlinked(object);
}

void NoteObjectReleased(const GObj* object) {
  for (Registered& r : g_indexes) r.index->Unlinked(object);
}

void DropSpatialIndex(const Sketch* sketch) {
  auto gone =
      std::remove_if(g_indexes.begin(), g_indexes.end(), [&](const Registered& r) { return r.sketch == sketch; });
  if (gone == g_indexes.end()) return;
  g_indexes.erase(gone, g_indexes.end());
  SizeRoom();
}

bool SpatialIndex_Collect(Sketch* sketch, const Rect16& area, std::vector<SpatialCandidate>& out) {
  SpatialIndex* index = Ready(sketch, &area);
  if (!index || index->CoversMost(area)) return false;
  index->Collect(area, out);
  return true;
}

void SpatialIndex_MakeInIdlePasses(Sketch* sketch) {
  if (!g_inUse || !sketch || Find(sketch)) return;
  g_indexes.push_back(Registered{sketch, std::make_unique<SpatialIndex>(sketch, true)});
  SizeRoom();
  if (!g_filingTask.active) IdleTask_Add(&g_filingTask, &FileInIdlePass, kFilingTaskPriority);
}

bool SpatialIndex_FileSlice(size_t members) {
  RouteChanged();
  FilingScope filing;
  for (Registered& r : g_indexes) {
    if (!r.index->Complete() && !r.index->FileSome(members)) return true;
  }
  return false;
}

bool SpatialIndex_Content(Sketch* sketch, Rect16& content) {
  SpatialIndex* index = Ready(sketch, nullptr);
  if (!index) return false;
  content = index->Content();
  return true;
}

bool SpatialIndex_ObjectsExtent(Sketch* sketch, Rect16& extent) {
  const SpatialIndex* made = Find(sketch);
  if (!g_inUse || !made || !made->Complete()) return false;
  SpatialIndex* index = Ready(sketch, nullptr);
  if (!index || !index->ContentIsTheWalks()) return false;
  extent = index->Content();
  return true;
}

bool SpatialIndex_PlaceOf(const Sketch* sketch, const GObj* object, int64_t& place) {
  const SpatialIndex* index = Find(sketch);
  return index && index->Complete() && index->PlaceOf(object, place);
}

bool SpatialIndex_OrderOf(const Sketch* sketch, const GObj* object, int32_t& category, int64_t& place) {
  const SpatialIndex* index = Find(sketch);
  return index && index->Complete() && index->OrderOf(object, category, place);
}

void SetSpatialIndexInUse(bool inUse) { g_inUse = inUse; }

bool SpatialIndexInUse() { return g_inUse; }

uint64_t SpatialIndexMakings() { return g_makings.load(std::memory_order_relaxed); }

uint64_t SpatialIndexListsNumbered() { return g_listsNumbered.load(std::memory_order_relaxed); }

}  // namespace vgp

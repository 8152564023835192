// The objects of each sketch filed by the area they cover, kept current from
// the announcements of change.

#include "VGPCore/construction/sketch/spatial_index.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"

namespace vgp {

namespace spatial_index_detail {
namespace {
std::vector<const GObj*> g_changedStore;
// Raised when announcements were lost for want of room: every index is made
// again before its next answer.
uint64_t g_lostEpoch = 0;
}  // namespace
}  // namespace spatial_index_detail

namespace {

using spatial_index_detail::g_changed;
using spatial_index_detail::g_changedStore;
using spatial_index_detail::g_lostEpoch;

constexpr int32_t kFirstIndexedCategory = 1;
// Cells of 64, 512 and 4,096 pixels: an object is filed at the finest level
// where its area spans at most two cells each way; wider ones go to one list
// that every query reads.
constexpr int kLevelCount = 3;
constexpr int kLevelShifts[kLevelCount] = {6, 9, 12};
constexpr int kWideLevel = kLevelCount;
constexpr int kNotFiled = -1;
constexpr uint32_t kLeastRoom = 4096;

bool g_inUse = true;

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

struct CellItem {
  Rect16 box;
  uint32_t slot;
};

struct Entry {
  GObj* object = nullptr;
  Rect16 box;      // as filed
  Rect16 content;  // what it adds to the content rectangle, when counted
  int64_t place = 0;
  uint32_t stamp = 0;
  int32_t category = 0;
  int8_t level = kNotFiled;
  bool counted = false;
};

class SpatialIndex {
 public:
  explicit SpatialIndex(Sketch* sketch) : sketch_(sketch) { Rebuild(); }

  bool Holds(const GObj* object) const { return slots_.count(object) != 0; }
  void Defer(const GObj* object) { pending_.push_back(object); }

  void Refresh() {
    if (epoch_ != g_lostEpoch || services_ != &SketchViewServicesInUse()) {
      Rebuild();
      return;
    }
    std::vector<const GObj*> pending;
    pending.swap(pending_);
    for (const GObj* object : pending) {
      auto found = slots_.find(object);
      if (found != slots_.end()) Refile(found->second);
    }
    for (int32_t category = kFirstIndexedCategory; category < kCategoryCount; ++category) {
      if (orderStale_[category]) Renumber(category);
    }
  }

  void Linked(GObj* object, int32_t category) {
    if (category < kFirstIndexedCategory || category >= kCategoryCount) return;
    auto found = slots_.find(object);
    if (found == slots_.end()) {
      const uint32_t slot = NewSlot();
      entries_[slot].object = object;
      entries_[slot].category = category;
      slots_.emplace(object, slot);
    } else {
      entries_[found->second].category = category;
    }
    orderStale_[category] = true;
    pending_.push_back(object);
  }

  void Unlinked(const GObj* object) {
    auto found = slots_.find(object);
    if (found == slots_.end()) return;
    const uint32_t slot = found->second;
    slots_.erase(found);
    Entry& entry = entries_[slot];
    Unfile(slot);
    if (entry.counted) LoseContent(entry.content);
    entry = Entry{};
    free_.push_back(slot);
  }

  bool PlaceOf(const GObj* object, int64_t& place) const {
    auto found = slots_.find(object);
    if (found == slots_.end()) return false;
    place = entries_[found->second].place;
    return true;
  }

  // Whether the area takes in so much of what is filed that a walk of the
  // lists is cheaper than gathering and ordering the candidates.
  bool CoversMost(const Rect16& area) const { return anyFiled_ && CoversHalf(area, filedHull_); }

  void Collect(const Rect16& area, std::vector<SpatialCandidate>& out) {
    out.clear();
    const Rect16 query = Hull(area);
    if (++stamp_ == 0) {
      for (Entry& entry : entries_) entry.stamp = 0;
      stamp_ = 1;
    }
    auto take = [&](const CellItem& item) {
      if (!Meets(item.box, query)) return;
      Entry& entry = entries_[item.slot];
      if (entry.stamp == stamp_) return;
      entry.stamp = stamp_;
      out.push_back(SpatialCandidate{entry.object, entry.place, entry.category});
    };
    for (int level = 0; level < kLevelCount; ++level) {
      const auto& cells = cells_[level];
      if (cells.empty()) continue;
      const int shift = kLevelShifts[level];
      const int x0 = CellOf(query.left, shift);
      const int x1 = CellOf(query.right, shift);
      const int y0 = CellOf(query.top, shift);
      const int y1 = CellOf(query.bottom, shift);
      if (static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1) > cells.size()) {
        for (const auto& [key, items] : cells) {
          for (const CellItem& item : items) take(item);
        }
        continue;
      }
      for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
          auto found = cells.find(CellKey(cx, cy));
          if (found == cells.end()) continue;
          for (const CellItem& item : found->second) take(item);
        }
      }
    }
    for (const CellItem& item : wide_) take(item);
    std::sort(out.begin(), out.end(), [](const SpatialCandidate& a, const SpatialCandidate& b) {
      return a.category != b.category ? a.category < b.category : a.place < b.place;
    });
  }

  Rect16 Content() {
    if (!contentValid_) {
      content_ = kEmptyRect16;
      for (const Entry& entry : entries_) {
        if (entry.object && entry.counted) Unite(content_, entry.content);
      }
      contentValid_ = true;
    }
    return content_;
  }

  size_t Size() const { return slots_.size(); }

 private:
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
    entries_.clear();
    free_.clear();
    slots_.clear();
    for (auto& cells : cells_) cells.clear();
    wide_.clear();
    pending_.clear();
    anyFiled_ = false;
    content_ = kEmptyRect16;
    contentValid_ = true;
    epoch_ = g_lostEpoch;
    services_ = &SketchViewServicesInUse();
    for (int32_t category = kFirstIndexedCategory; category < kCategoryCount; ++category) {
      orderStale_[category] = false;
      GObj* const first = sketch_->categoryLists[category];
      if (!first) continue;
      int64_t place = 0;
      GObj* object = first;
      do {
        if (slots_.count(object) == 0) {
          const uint32_t slot = NewSlot();
          entries_[slot].object = object;
          entries_[slot].category = category;
          entries_[slot].place = place++;
          slots_.emplace(object, slot);
          Refile(slot);
        }
        object = object->nextInCategory;
      } while (object && object != first && object != kNoLink);
    }
  }

  // Places rise along the list from its head; a member that joined anywhere
  // but at one end needs the list numbered again.
  void Renumber(int32_t category) {
    orderStale_[category] = false;
    GObj* const first = sketch_->categoryLists[category];
    if (!first) return;
    int64_t place = 0;
    GObj* object = first;
    do {
      auto found = slots_.find(object);
      if (found != slots_.end()) entries_[found->second].place = place++;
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

    Rect16 content = view.IsUnbounded(object) ? object->extent : object->bounds;
    if (hasLabel) Unite(content, label);
    const bool counted = IsDefinedAndShown(object) && !RectIsEmpty(content);

    if (entry.counted && (!counted || !(entry.content == content))) LoseContent(entry.content);
    if (counted && contentValid_) Unite(content_, content);
    entry.content = content;
    entry.counted = counted;

    GrowHull(filedHull_, anyFiled_, box);
    const int level = LevelFor(box);
    if (entry.level == level && entry.box == box) return;
    Unfile(slot);
    entry.box = box;
    entry.level = static_cast<int8_t>(level);
    const CellItem item{box, slot};
    if (level == kWideLevel) {
      wide_.push_back(item);
      return;
    }
    ForEachCell(level, box, [&](std::vector<CellItem>& items) { items.push_back(item); });
  }

  void Unfile(uint32_t slot) {
    Entry& entry = entries_[slot];
    auto drop = [slot](std::vector<CellItem>& items) {
      for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].slot != slot) continue;
        items[i] = items.back();
        items.pop_back();
        return;
      }
    };
    if (entry.level == kWideLevel) {
      drop(wide_);
    } else if (entry.level != kNotFiled) {
      ForEachCell(entry.level, entry.box, drop);
    }
    entry.level = kNotFiled;
  }

  template <class Visit>
  void ForEachCell(int level, const Rect16& box, Visit visit) {
    const int shift = kLevelShifts[level];
    for (int cx = CellOf(box.left, shift); cx <= CellOf(box.right, shift); ++cx) {
      for (int cy = CellOf(box.top, shift); cy <= CellOf(box.bottom, shift); ++cy) {
        auto& items = cells_[level][CellKey(cx, cy)];
        visit(items);
        if (items.empty()) cells_[level].erase(CellKey(cx, cy));
      }
    }
  }

  // A rectangle that reached the edge of the union may have been the only one
  // there: the union is measured again when next asked for.
  void LoseContent(const Rect16& content) {
    if (!contentValid_) return;
    if (content.left <= content_.left || content.top <= content_.top || content.right >= content_.right ||
        content.bottom >= content_.bottom) {
      contentValid_ = false;
    }
  }

  Sketch* sketch_;
  SketchViewServices* services_ = nullptr;
  uint64_t epoch_ = 0;
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::unordered_map<const GObj*, uint32_t> slots_;
  std::unordered_map<uint32_t, std::vector<CellItem>> cells_[kLevelCount];
  std::vector<CellItem> wide_;
  std::vector<const GObj*> pending_;
  bool orderStale_[kCategoryCount] = {};
  Rect16 content_ = kEmptyRect16;
  bool contentValid_ = true;
  // Takes in every box filed since the index was made.
  Rect16 filedHull_{};
  bool anyFiled_ = false;
  uint32_t stamp_ = 0;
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

// The list needs room for a fair share of the objects: when more change at
// once, making the index again costs little more than filing each.
void SizeRoom() {
  if (g_indexes.empty()) {
    g_changedStore.clear();
    g_changedStore.shrink_to_fit();
    g_changed = spatial_index_detail::ChangedList{};
    return;
  }
  size_t total = 0;
  for (const Registered& r : g_indexes) total += r.index->Size();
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
      if (r.index->Holds(object)) {
        r.index->Defer(object);
        break;
      }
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
    g_indexes.push_back(Registered{sketch, std::make_unique<SpatialIndex>(sketch)});
    return g_indexes.back().index.get();
  }
  // What the boxes filed so far take in only grows: an area that covers most
  // of it is walked without bringing the index up to date first.
  if (area && index->CoversMost(*area)) return nullptr;
  RouteChanged();
  FilingScope filing;
  index->Refresh();
  return index;
}

}  // namespace

namespace spatial_index_detail {
void NoteChangedBeyondRoom(const GObj* object) {
  (void)object;
  if (g_changed.room == 0) return;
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

bool SpatialIndex_Content(Sketch* sketch, Rect16& content) {
  SpatialIndex* index = Ready(sketch, nullptr);
  if (!index) return false;
  content = index->Content();
  return true;
}

bool SpatialIndex_PlaceOf(const Sketch* sketch, const GObj* object, int64_t& place) {
  const SpatialIndex* index = Find(sketch);
  return index && index->PlaceOf(object, place);
}

void SetSpatialIndexInUse(bool inUse) { g_inUse = inUse; }

bool SpatialIndexInUse() { return g_inUse; }

}  // namespace vgp

// The dependency analysis of a drag: from the dragged objects to the drag records and the affected list.

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/drag/drag_records.h"

namespace vgp {

namespace {

// The traced loci, whose last parent (the object traced) enters no counter.
constexpr int32_t kLocusRow = 42;
// Count leaves out this row's last parent like that of the other two, but the special rule for a
// second parent in DragResponseOf does not include it.
constexpr int32_t kTracedLocusRow = 108;
constexpr int32_t kTracedPathRow = 115;

// What a response contributes when two markings of one object meet.
constexpr uint16_t kResponseFlags[8] = {0, 0x8, 0x2, 0x1, 0x10, 0, 0, 0};

// Bits of DragWork::done: the children were already marked from this object, and Order has already
// put it into the affected list.
constexpr uint8_t kDoneChildren = 0x1;
constexpr uint8_t kDoneEmitted = 0x2;

// One record per object reached. The two lists, waiting queue and order of arrival, are linked by
// record index, with -1 as the end. `driver` is the object on whose behalf this one was asked to
// be carried, `group` is 0 or a 1-based place in groupTable_, and `pending` is the response still
// to be processed, 0 when there is none.
struct DragWork {
  GObj* object = nullptr;
  int32_t index = 0;  // its place among the analysis's records
  int32_t outNext = -1;
  bool placed = false;
  int32_t queueNext = -1;
  bool queued = false;
  GObj* driver = nullptr;
  int16_t group = 0;
  int32_t pending = 0;
  uint16_t flags = 0;
  uint8_t done = 0;
};

// The analysis's work records, in blocks that never move while more are
// added: a small first block, so that a drag of a few objects allocates
// little, then large ones, so that a long chain allocates seldom.
class WorkRecords {
 public:
  size_t size() const { return size_; }
  // Index 63 is the last of the first block, 64 is slot 0 of block 1, and 4160 gives j = 4096,
  // hence slot 0 of block 2. The index must be below size().
  DragWork& operator[](size_t i) const {
    if (i < kFirstBlock) return blocks_[0][i];
    const size_t j = i - kFirstBlock;
    return blocks_[1 + (j >> kBlockShift)][j & (kBlock - 1)];
  }
  DragWork& back() { return (*this)[size_ - 1]; }
  void emplace_back() {
    if (size_ == capacity_) {
      const size_t length = blocks_.empty() ? kFirstBlock : kBlock;
      // Growing the outer vector moves only the owning pointers, so references to records survive.
      // Size and capacity change after the allocation, so a throw leaves both as they were.
      blocks_.push_back(std::make_unique<DragWork[]>(length));
      capacity_ += length;
    }
    ++size_;
  }

 private:
  static constexpr size_t kFirstBlock = 64;
  static constexpr size_t kBlockShift = 12;
  static constexpr size_t kBlock = size_t{1} << kBlockShift;
  std::vector<std::unique_ptr<DragWork[]>> blocks_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// How the parents of the object being processed respond, by response 0..4:
// 0 none, 1 all outside the analysis (or passive), 3 all inside, 2 both.
struct ParentCounters {
  int32_t c[5] = {};
  bool inconsistent = false;
};

// Read only when an analysis is constructed, so a change reaches later analyses and never one
// already running.
DragWorkLookup g_lookup = DragWorkLookup::kStamps;

// Each object the analysis reaches takes the sketch's next visit stamp, and
// the stamp less the one before the first is the place of its work record:
// finding an object's record is a subtraction and one comparison, where a
// press on a long chain once spent nearly all its time in a hash table.
// Nothing else takes a stamp while the analysis runs, so the stamps it
// takes stay consecutive. Without a current sketch there are no stamps, and
// a hash table finds the records.
class DragAnalysis {
 public:
  explicit DragAnalysis(int32_t mode)
      : mode_(mode), sketch_(g_lookup == DragWorkLookup::kStamps ? CurrentSketch() : nullptr) {
    if (!sketch_) return;
    // The run of stamps must not meet the wrap half way.
    if (sketch_->visitStamp > INT32_MAX / 2) ResetVisitStamps(sketch_);
    // Must be read after a possible reset, because the first record expects exactly the stamp
    // base_ + 1.
    base_ = sketch_->visitStamp;
  }

  bool Run(GObj* chain, DragRecords& out);

 private:
  int32_t WorkIndex(const GObj* object) const {
    if (sketch_) {
      // With base_ = 500, stamp 503 belongs to record 2. The 64-bit difference cannot overflow,
      // and the pointer comparison below rejects an object whose old stamp happens to fall inside
      // the run.
      const int64_t i = int64_t{object->visitStamp} - base_ - 1;
      if (i < 0 || i >= static_cast<int64_t>(works_.size())) return -1;
      return works_[static_cast<size_t>(i)].object == object ? static_cast<int32_t>(i) : -1;
    }
    auto it = index_.find(object);
    return it == index_.end() ? -1 : it->second;
  }
  DragWork* WorkOf(const GObj* object) {
    const int32_t i = WorkIndex(object);
    return i < 0 ? nullptr : &works_[static_cast<size_t>(i)];
  }
  DragWork& EnsureWork(GObj* object) {
    const int32_t i = WorkIndex(object);
    if (i >= 0) return works_[static_cast<size_t>(i)];
    // Taken before the record is added, so it equals the new record's place, which the stamp must
    // match.
    const auto index = static_cast<int32_t>(works_.size());
    works_.emplace_back();
    works_.back().object = object;
    works_.back().index = index;
    if (sketch_) {
      const int32_t stamp = NewVisitStamp(sketch_);
      // The break is only noted here. Run checks it after the queue is empty and then gives up the
      // whole result.
      if (int64_t{stamp} != int64_t{base_} + 1 + index) lostStamps_ = true;
      object->visitStamp = stamp;
    } else {
      index_.emplace(object, index);
    }
    return works_.back();
  }
  static int32_t IndexOf(const DragWork& w) { return w.index; }

  bool Mark(GObj* object, int32_t f, GObj* trigger, int32_t e);
  bool MarkParents(GObj* object, uint32_t mask, int32_t b, int32_t c, bool key);
  ParentCounters Count(DragWork& w);
  static uint32_t ExtendMask(const ParentCounters& k, uint32_t mask, bool& free);
  bool Process(DragWork& w, int32_t response);
  bool HandlerA(DragWork& w);
  bool HandlerB(DragWork& w);
  bool HandlerC(DragWork& w);
  bool HandlerD(DragWork& w);
  int32_t GroupLookup(DragWork& w);
  bool ExamineChildren(DragWork& w);
  void Place(DragWork& w);
  void Order(std::vector<AffectedEntry>& affected, size_t& counted);
  bool BuildRecords(std::vector<AffectedEntry>& affected, size_t counted, std::vector<DragRecord>& records);

  int32_t mode_;
  Sketch* sketch_;
  int32_t base_ = 0;
  // A stamp came that did not follow the one before: the places no longer
  // tell the records, and the analysis fails.
  bool lostStamps_ = false;
  WorkRecords works_;  // references stay valid while it grows
  std::unordered_map<const GObj*, int32_t> index_;
  // Kept as members to reuse their memory. Sharing them is sound because Mark calls neither
  // MarkParents nor ExamineChildren, so no loop over a copy is entered twice.
  std::vector<GObj*> parentsCopy_;
  std::vector<GObj*> childrenCopy_;
  int32_t queueHead_ = -1;
  int32_t queueTail_ = -1;
  int32_t outHead_ = -1;
  int32_t outTail_ = -1;
  std::vector<GObj*> groupTable_;  // group n is entry n - 1
  ParentCounters counters_;
};

// Equal pointers, two nulls included, count as the same block. Otherwise size and item count must
// agree before the words are compared, so the comparison stays within both blocks.
bool SameParametersBlock(const GObj* a, const GObj* b) {
  if (a->parameterBlock == b->parameterBlock) return true;
  size_t countA = 0;
  size_t countB = 0;
  const size_t wordsA = PointerList_Info(a->parameterBlock, &countA);
  const size_t wordsB = PointerList_Info(b->parameterBlock, &countB);
  if (wordsA != wordsB || countA != countB) return false;
  if (!a->parameterBlock || !b->parameterBlock) return false;
  return std::memcmp(PointerList_Data(a->parameterBlock), PointerList_Data(b->parameterBlock), wordsA * 4) == 0;
}

// Position 0 is left out on purpose: GroupLookup joins objects that apply the same construction to
// different first parents.
bool SameParentsButFirst(const GObj* a, const GObj* b) {
  size_t na = 0;
  size_t nb = 0;
  GObj* const* pa = ParentsOf(a, &na);
  GObj* const* pb = ParentsOf(b, &nb);
  if (na != nb) return false;
  for (size_t i = 1; i < na; ++i) {
    if (pa[i] != pb[i]) return false;
  }
  return true;
}

// Records that an object has to respond with `f` and queues it if it is not waiting yet. `e` is
// the group to take on, with -1 leaving the present one; `trigger` is the object the marking comes
// from, null for the dragged objects. When a marking meets one still waiting, the two are merged
// by the rules below.
bool DragAnalysis::Mark(GObj* object, int32_t f, GObj* trigger, int32_t e) {
  DragWork& w = EnsureWork(object);
  // Run passes kDragNever for the dragged objects themselves. One whose own first response allows
  // movement is handled as an image; otherwise it stays passive.
  if (f == kDragNever) {
    const int32_t own = DragResponse(object, mode_, 0);
    if (own == kDragNever || own == kDragUnrelated) {
      w.flags |= drag_flag::kPassive;
    } else {
      f = kDragImage;
    }
  }
  const int32_t g = w.pending;
  // Such an object is already in the queue, so any new marking simply replaces the waiting one
  // without linking it again.
  if (g == kDragNever) {
    w.pending = f;
    if (e >= 0) w.group = static_cast<int16_t>(e);
    return true;
  }
  if (f == g && e == w.group) return true;
  if (f == kDragImage && (w.flags & drag_flag::kLeads)) return true;
  if (g != 0) {
    const DragWork* t = trigger ? WorkOf(trigger) : nullptr;
    // A carried object constrained from within its own group has nothing new to do if the trigger
    // is carried as well. If the trigger is not, the marking becomes a carrying one, unless the
    // object leads.
    if (f == kDragConstrained && (w.flags & drag_flag::kCarried) && t && w.group == t->group) {
      if (t->flags & drag_flag::kCarried) return true;
      if (!(w.flags & drag_flag::kLeads)) f = kDragCarried;
    }
    // Responses 2 and 3 give 0x2 | 0x1 = 0x3 and merge into carrying when the group agrees. In
    // different groups the same pair falls to the next branch and is rebuilt in group 0, as are 1
    // and 3, which give 0x9.
    const uint16_t met = kResponseFlags[g & 7] | kResponseFlags[f & 7];
    if (met == 0x3 && (e == -1 || e == w.group)) {
      f = kDragCarried;
    } else if ((met & 0x1) && (met & 0xa)) {
      f = kDragRebuilt;
      e = 0;
    }
    // A weaker marking is dropped together with its group. That a waiting response only rises is
    // what lets the queue run dry.
    if (f < g) return true;
  }
  if (g == 0 && !w.queued) {
    w.queued = true;
    w.queueNext = -1;
    const int32_t i = IndexOf(w);
    if (queueTail_ >= 0) {
      works_[static_cast<size_t>(queueTail_)].queueNext = i;
    } else {
      queueHead_ = i;
    }
    queueTail_ = i;
  }
  w.pending = f;
  if (e >= 0) w.group = static_cast<int16_t>(e);
  return true;
}

// Marks with response `b` the parents whose own response number is a bit in `mask`: 0x21 picks 0
// and 5. `c` is handed to Mark as the group. `key` allows parents outside the analysis to be drawn
// in where the response is kDragNever or kDragRebuilt; without it only those already reached are
// marked.
bool DragAnalysis::MarkParents(GObj* object, uint32_t mask, int32_t b, int32_t c, bool key) {
  size_t count = 0;
  GObj* const* items = ParentsOf(object, &count);
  // Markings may grow the arena; the parents are read from a copy.
  std::vector<GObj*>& parents = parentsCopy_;
  parents.assign(items, items + count);
  for (size_t n = count; n-- > 0;) {
    const int32_t h = DragResponse(object, mode_, static_cast<int32_t>(n));
    if (h < 0 || h > 7 || !(mask & (1u << h))) continue;
    GObj* parent = parents[n];
    DragWork* pw = WorkOf(parent);
    if (h == kDragNever) {
      // A value is marked only when it is already in the analysis and is not a free one.
      if (parent->kind == kValueKind && (!pw || parent->constraint == kFreeRow)) continue;
      if (!pw && (object->kind == kValueKind || !key)) continue;
    }
    if (h == kDragRebuilt && !key && !pw) continue;
    // The driver is noted before the marking, so HandlerA and HandlerD can later tell on whose
    // behalf the parent was carried.
    if (b == kDragCarried) EnsureWork(parent).driver = object;
    if (!Mark(parent, b, object, c)) return false;
  }
  return true;
}

// Summarises the parents for the handlers: a count above 1 means at least one parent inside,
// exactly 1 means all outside. One inside and one outside for response 2 gives c[2] = 2. Passive
// parents count as outside.
ParentCounters DragAnalysis::Count(DragWork& w) {
  ParentCounters k;
  bool outside[5] = {};
  bool inside[5] = {};
  size_t count = 0;
  GObj* const* parents = ParentsOf(w.object, &count);
  const int32_t row = w.object->constraint;
  if ((row == kLocusRow || row == kTracedLocusRow || row == kTracedPathRow) && count > 0) --count;
  for (size_t n = 0; n < count; ++n) {
    const int32_t h = DragResponse(w.object, mode_, static_cast<int32_t>(n));
    if (h < 0 || h > 4) continue;
    const DragWork* pw = WorkOf(parents[n]);
    const bool in = pw && !(pw->flags & drag_flag::kPassive);
    (in ? inside : outside)[h] = true;
    // Two things make the parents inconsistent: an image parent inside that another object drives,
    // and a parent reached in a different group from this object, even a passive one.
    if (pw && h == kDragImage && pw->driver != w.object && in) k.inconsistent = true;
    if (pw && (h == kDragDependent || h == kDragCarried || h == kDragConstrained) && pw->group != w.group) {
      k.inconsistent = true;
    }
  }
  for (int h = 0; h < 5; ++h) k.c[h] = inside[h] ? (outside[h] ? 2 : 3) : (outside[h] ? 1 : 0);
  return k;
}

// Widens the set of parents to mark by those tied to responses that already have a parent inside.
// Starting from 0x21 with c[2] = 3 and the others 0, the mask becomes 0x2f and `free` is true.
// `free` turns false when the parents of response 2 or 3 are all outside, or any parent of
// response 4 is.
uint32_t DragAnalysis::ExtendMask(const ParentCounters& k, uint32_t mask, bool& free) {
  if (k.c[2] > 1) mask |= 0xe;
  if ((k.c[1] > 1 && k.inconsistent) || k.c[3] > 1) mask |= 0xa;
  if (k.c[4] > 1) mask |= 0x1a;
  free = k.c[2] != 1 && k.c[4] != 1 && k.c[4] != 2 && k.c[3] != 1;
  return mask;
}

// Gives objects with the same constraint, parameters and parents after the first one common group
// number. Only carried entries whose present group equals that of `w` are compared, so callers
// must settle the group and flags of `w` beforehand. 0 means the table is full, which callers
// treat as failure.
int32_t DragAnalysis::GroupLookup(DragWork& w) {
  for (size_t n = 0; n < groupTable_.size(); ++n) {
    GObj* other = groupTable_[n];
    const DragWork* ow = WorkOf(other);
    if (!ow || ow->group != w.group || !(ow->flags & drag_flag::kCarried)) continue;
    if (other->constraint != w.object->constraint) continue;
    if (other != w.object && (!SameParentsButFirst(other, w.object) || !SameParametersBlock(other, w.object))) {
      continue;
    }
    return static_cast<int32_t>(n + 1);
  }
  // Group numbers are stored in 16 signed bits, so 32767 is the last one that fits.
  if (groupTable_.size() >= 32767) return 0;
  groupTable_.push_back(w.object);
  return static_cast<int32_t>(groupTable_.size());
}

// The fallback of the other handlers: the object gives up any carrying role and is rebuilt from
// its parents. A driver that counted on carrying it is told first to rebuild itself, since the
// link to it is cleared right after.
bool DragAnalysis::HandlerD(DragWork& w) {
  if ((w.flags & drag_flag::kCarried) && w.driver) {
    if (!Mark(w.driver, kDragRebuilt, w.object, 0)) return false;
  }
  w.driver = nullptr;
  w.group = 0;
  // Assignment instead of adding drops the marks of earlier rounds; being passive only decides
  // which of the two words is used.
  w.flags = (w.flags & drag_flag::kPassive) ? 0x50 : 0x10;
  if (!MarkParents(w.object, 0x21, kDragImage, 0, false)) return false;
  bool free = false;
  // The first round uses group 0 and parents already known where that matters. The second uses the
  // widened mask, leaves groups alone and may draw in new parents when `free` is true.
  const uint32_t mask = ExtendMask(counters_, 0x21, free);
  if (free && (counters_.c[4] == 0 || counters_.c[4] == 3)) w.flags |= drag_flag::kFree;
  return MarkParents(w.object, mask, kDragImage, -1, free);
}

// Handles an object that is to take its moved position directly. It can lead only if no parent
// tied to responses 2 to 4 is inside and none has response 0. Its image parents must also be all
// outside, or all inside with the first one driven by this object. Everything else ends in
// HandlerD.
bool DragAnalysis::HandlerA(DragWork& w) {
  const ParentCounters& k = counters_;
  if (DragResponse(w.object, mode_, 0) == kDragNever) {
    if (!MarkParents(w.object, 0x20, kDragImage, 0, false)) return false;
    return HandlerD(w);
  }
  if (k.c[2] >= 2 || k.c[3] >= 2 || k.c[4] >= 2) return HandlerD(w);
  if (k.c[0] != 0) {
    if (!MarkParents(w.object, 0x1, kDragImage, 0, false)) return false;
    return HandlerD(w);
  }
  size_t count = 0;
  GObj* const* parents = ParentsOf(w.object, &count);
  GObj* first = count ? parents[0] : nullptr;
  const DragWork* fw = first ? WorkOf(first) : nullptr;
  if (!(k.c[1] < 2 || (k.c[1] == 3 && fw && fw->driver == w.object))) return HandlerD(w);
  // An object about to lead can no longer be carried for another, so its former driver has to be
  // rebuilt.
  if (w.driver) {
    if (!Mark(w.driver, kDragRebuilt, w.object, 0)) return false;
    w.driver = nullptr;
  }
  w.flags = (k.c[2] == 0 && k.c[3] == 0 && k.c[4] == 0) ? 0x3a : 0x1a;
  w.group = 0;
  // Without image parents there is nothing to carry along: the object moves itself and needs no
  // group.
  if (k.c[1] == 0) {
    w.flags |= drag_flag::kMovesItself;
    return true;
  }
  const int32_t group = GroupLookup(w);
  if (group == 0) return false;
  // Looked up again because the marking of the driver may have given the first parent a record.
  // c[1] is not 0 here, so a first parent exists.
  fw = WorkOf(first);
  // The first parent is already carried in this group, and marking it again would only repeat
  // work.
  if (k.c[1] != 1 && fw && fw->group == group) return true;
  DragWork& firstWork = EnsureWork(first);
  firstWork.group = static_cast<int16_t>(group);
  firstWork.driver = w.object;
  return MarkParents(w.object, 0x2, kDragCarried, group, false);
}

// Handles an object carried along with its group. With consistent parents, none of them tied to
// responses 0 or 1 and none inside for 2 to 4, it moves itself, or passes the carrying on to its
// parents where its first response is kDragNever. Conflicting parents send it to HandlerD; in the
// remaining cases the parents are carried too.
bool DragAnalysis::HandlerB(DragWork& w) {
  const ParentCounters& k = counters_;
  if (!k.inconsistent && k.c[0] == 0 && k.c[1] == 0 && k.c[2] < 2 && k.c[3] < 2 && k.c[4] < 2) {
    w.flags |= drag_flag::kCarried;
    if (DragResponse(w.object, mode_, 0) != kDragNever) {
      w.flags |= drag_flag::kMovesItself;
      return true;
    }
    return MarkParents(w.object, 0x20, kDragCarried, w.group, false);
  }
  if (k.c[3] > 1 || (k.c[2] > 1 && k.c[1] != 0) || k.inconsistent) return HandlerD(w);
  w.flags = w.group == 0 ? 0x12 : 0x2;
  if (!MarkParents(w.object, 0x1, kDragCarried, w.group, false)) return false;
  // All image parents are still outside, so they join now, in a group found for this object and
  // not in its own.
  if (k.c[1] == 1) {
    const int32_t group = GroupLookup(w);
    if (group == 0) return false;
    if (!MarkParents(w.object, 0x2, kDragCarried, group, false)) return false;
    // Overwriting the bits clears kDoneChildren, so Process goes through the children again after
    // this change.
    w.done = 4;
  }
  // True when no parent tied to response 4 lies outside, which kFree requires.
  const bool rebuiltInside = k.c[4] == 0 || k.c[4] == 3;
  if (k.c[2] < 2) {
    if (k.c[2] == 0 && k.c[3] == 0 && rebuiltInside && w.group == 0) w.flags |= drag_flag::kFree;
  } else {
    if (!MarkParents(w.object, 0xc, kDragCarried, w.group, false)) return false;
    if (w.group == 0 && rebuiltInside) w.flags |= drag_flag::kFree;
  }
  if (k.c[4] > 1) return MarkParents(w.object, 0x10, kDragCarried, w.group, false);
  return true;
}

// Handles an object reached from a parent that moves. If it was carried, it is checked whether
// that still holds with the parents as they are now, and HandlerD takes over if not. If it is
// rebuilt but not free, the parents are tried again, as more of them may be inside by now.
bool DragAnalysis::HandlerC(DragWork& w) {
  const ParentCounters& k = counters_;
  if (w.flags & drag_flag::kCarried) {
    auto both = [](int32_t c) { return c == 2 || c == 3; };
    if (both(k.c[2]) || both(k.c[4]) || both(k.c[3])) return HandlerD(w);
    size_t count = 0;
    GObj* const* items = ParentsOf(w.object, &count);
    std::vector<GObj*> parents(items, items + count);
    if (k.c[0] != 0) {
      for (size_t n = 0; n < parents.size(); ++n) {
        if (DragResponse(w.object, mode_, static_cast<int32_t>(n)) != kDragDependent) continue;
        // A parent of this response that is in the analysis must be carried in the same group; one
        // outside the analysis is no obstacle.
        const DragWork* pw = WorkOf(parents[n]);
        if (pw && (pw->group != w.group || !(pw->flags & drag_flag::kCarried))) return HandlerD(w);
      }
    }
    if (k.c[1] != 0) {
      const int32_t group = GroupLookup(w);
      if (group == 0) return false;
      const DragWork* fw = parents.empty() ? nullptr : WorkOf(parents[0]);
      // The image parents have to be carried in the group this object would form, which is judged
      // by the first one.
      if (!fw || fw->group != group) return HandlerD(w);
    }
  }
  if ((w.flags & drag_flag::kRebuilt) && !(w.flags & drag_flag::kFree)) {
    bool free = false;
    const uint32_t mask = ExtendMask(k, 0x21, free);
    if (free && (k.c[4] == 0 || k.c[4] == 3)) w.flags |= drag_flag::kFree;
    if (!MarkParents(w.object, mask, kDragImage, -1, free)) return false;
  }
  // A dragged passive object left its children alone when it was first processed; once something
  // constrains it, they have to be examined.
  if ((w.flags & drag_flag::kPassive) && !(w.flags & drag_flag::kProcessed)) w.done &= ~kDoneChildren;
  w.flags |= drag_flag::kProcessed;
  return true;
}

// Carries the drag downwards by marking the related children as constrained. Marking may grow the
// arena that holds the lists, hence the copy. Only a child with response 0 takes over this
// object's group; for the others -1 keeps the group they have.
bool DragAnalysis::ExamineChildren(DragWork& w) {
  size_t count = 0;
  GObj* const* items = ChildrenOf(w.object, &count);
  std::vector<GObj*>& children = childrenCopy_;
  children.assign(items, items + count);
  for (size_t n = count; n-- > 0;) {
    GObj* child = children[n];
    const int32_t response = DragResponseOf(w.object, child, mode_);
    if (response == kDragUnrelated) continue;
    if (!Mark(child, kDragConstrained, w.object, response != 0 ? -1 : w.group)) return false;
  }
  w.done |= kDoneChildren;
  return true;
}

// The list keeps the order in which objects were first processed, and Order starts from it.
// Process calls this once per object, guarded by `placed`.
void DragAnalysis::Place(DragWork& w) {
  w.placed = true;
  const int32_t i = IndexOf(w);
  if (outTail_ >= 0) {
    works_[static_cast<size_t>(outTail_)].outNext = i;
  } else {
    outHead_ = i;
  }
  outTail_ = i;
}

bool DragAnalysis::Process(DragWork& w, int32_t response) {
  if (!w.placed) {
    Place(w);
    if (response != kDragNever) w.flags |= drag_flag::kProcessed;
  }
  // Counted anew each time, because parents may have entered the analysis or changed group since
  // the object was last processed.
  counters_ = Count(w);
  bool ok = true;
  switch (response) {
    case kDragDependent:
      return true;
    case kDragImage:
      ok = HandlerA(w);
      break;
    case kDragCarried:
      ok = HandlerB(w);
      break;
    case kDragConstrained:
      ok = HandlerC(w);
      break;
    case kDragRebuilt:
      ok = HandlerD(w);
      break;
    default:
      break;
  }
  if (!ok) return false;
  // A purely passive object does not pass the drag on, and children are not marked twice unless a
  // handler has cleared the bit.
  if (w.flags == drag_flag::kPassive || (w.done & kDoneChildren)) return true;
  if (w.object->kind == kValueKind && w.object->constraint == kFreeRow) return true;
  return ExamineChildren(w);
}

// Emits each placed object once all its parents inside the analysis are out.
void DragAnalysis::Order(std::vector<AffectedEntry>& affected, size_t& counted) {
  std::vector<int32_t> ring;
  for (int32_t i = outHead_; i >= 0; i = works_[static_cast<size_t>(i)].outNext) ring.push_back(i);
  counted = 0;
  while (!ring.empty()) {
    // Each pass emits what is ready and keeps the rest for the next. With C, A, B reached in that
    // order, C built on B and B on A, the first pass emits A and B, the second C.
    std::vector<int32_t> left;
    for (int32_t i : ring) {
      DragWork& w = works_[static_cast<size_t>(i)];
      size_t count = 0;
      GObj* const* parents = ParentsOf(w.object, &count);
      bool ready = true;
      for (size_t n = 0; n < count && ready; ++n) {
        const DragWork* pw = WorkOf(parents[n]);
        // Parents outside the analysis, never placed or purely passive hold nothing back. One
        // emitted earlier in the same pass already counts as out.
        ready = !pw || !pw->placed || (pw->done & kDoneEmitted) || pw->flags == drag_flag::kPassive;
      }
      if (!ready) {
        left.push_back(i);
        continue;
      }
      affected.push_back({w.object, w.flags});
      // BuildRecords uses this number to stop looking once it has seen the last entry that
      // matters.
      if (w.flags & (drag_flag::kMoved | drag_flag::kPassive)) ++counted;
      w.done |= kDoneEmitted;
    }
    // Parents form no cycle; should one appear all the same, the rest go out in
    // the order they were reached rather than the walk never ending.
    if (left.size() == ring.size()) {
      for (int32_t i : left) {
        DragWork& w = works_[static_cast<size_t>(i)];
        affected.push_back({w.object, w.flags});
        if (w.flags & (drag_flag::kMoved | drag_flag::kPassive)) ++counted;
        w.done |= kDoneEmitted;
      }
      left.clear();
    }
    ring.swap(left);
  }
}

// Turns the ordered entries into records, going backwards so that children come before their
// parents. Each record that does not lead hangs on the record of a child, so a reference always
// points to a smaller index. False gives up the whole analysis.
bool DragAnalysis::BuildRecords(std::vector<AffectedEntry>& affected, size_t counted,
                                std::vector<DragRecord>& records) {
  size_t last = 0;
  size_t seen = 0;
  for (size_t i = 0; i < affected.size() && seen < counted; ++i) {
    AffectedEntry& entry = affected[i];
    if (entry.flags & drag_flag::kPassive) entry.flags = 0x4c;
    if (entry.flags & (drag_flag::kMoved | drag_flag::kPassive)) {
      ++seen;
      last = i;
    }
  }
  if (seen == 0) return true;
  auto groupOf = [this](const GObj* o) {
    const DragWork* w = WorkOf(o);
    return w ? w->group : int16_t{0};
  };
  for (size_t i = last + 1; i-- > 0;) {
    const AffectedEntry& entry = affected[i];
    if (!(entry.flags & drag_flag::kMoved)) continue;
    DragRecord record;
    record.object = entry.object;
    record.flags = entry.flags;
    if (!(entry.flags & drag_flag::kLeads)) {
      int32_t found = -1;
      // The search runs from the newest record back, so with several children the one recorded
      // last is taken. Passive records cannot be hung on.
      for (size_t r = records.size(); r-- > 0;) {
        if (records[r].flags & drag_flag::kPassive) continue;
        size_t count = 0;
        GObj* const* parents = ParentsOf(records[r].object, &count);
        if (std::find(parents, parents + count, entry.object) != parents + count) {
          found = static_cast<int32_t>(r);
          break;
        }
      }
      // A moved object that neither leads nor has a recorded child has nothing to take its
      // movement from.
      if (found < 0) return false;
      record.reference = static_cast<int16_t>(found);
      ++records[static_cast<size_t>(found)].hanging;
      record.groupsDiffer = groupOf(entry.object) != groupOf(records[static_cast<size_t>(found)].object) ? 1 : 0;
    }
    // References are 16-bit signed indices, so more records could not be addressed.
    if (records.size() >= 32767) return false;
    records.push_back(record);
  }
  // Records that move nothing and carry nothing go, and so may the record
  // they hung on once it carries nothing more.
  std::vector<bool> removed(records.size(), false);
  for (size_t r = records.size(); r-- > 0;) {
    int32_t at = static_cast<int32_t>(r);
    // If record 2 hangs on 1 and 1 on 0, and none moves itself, removing 2 brings the count of 1
    // to zero, and the loop climbs on to remove 1 and then 0.
    while (at >= 0 && !removed[static_cast<size_t>(at)] && records[static_cast<size_t>(at)].hanging == 0 &&
           !(records[static_cast<size_t>(at)].flags & drag_flag::kMovesItself)) {
      removed[static_cast<size_t>(at)] = true;
      const int32_t up = records[static_cast<size_t>(at)].reference;
      if (up >= 0) --records[static_cast<size_t>(up)].hanging;
      at = up;
    }
  }
  std::vector<int16_t> newIndex(records.size(), -1);
  std::vector<DragRecord> kept;
  for (size_t r = 0; r < records.size(); ++r) {
    if (removed[r]) continue;
    newIndex[r] = static_cast<int16_t>(kept.size());
    DragRecord record = records[r];
    // References point backwards, so the new index is already known. The target was kept as well,
    // because a record with something hanging on it is not removed.
    if (record.reference >= 0) record.reference = newIndex[static_cast<size_t>(record.reference)];
    kept.push_back(record);
  }
  records.swap(kept);
  return true;
}

bool DragAnalysis::Run(GObj* chain, DragRecords& out) {
  // The objects of the chain all start with group 0 and no trigger. A marking replaces kDragNever
  // while the object still waits, so their order here sets only the order of processing.
  for (GObj* o = chain; o; o = o->workLink) {
    if (!Mark(o, kDragNever, nullptr, 0)) return false;
  }
  // Every marking can only raise what an object waits with, so the queue ends;
  // the cap guards against a table that would make it cycle.
  size_t steps = 0;
  while (queueHead_ >= 0) {
    DragWork& w = works_[static_cast<size_t>(queueHead_)];
    // The record is unlinked and its response cleared before processing, because a handler may
    // mark the same object again and must be able to queue it anew.
    queueHead_ = w.queueNext;
    if (queueHead_ < 0) queueTail_ = -1;
    w.queued = false;
    w.queueNext = -1;
    const int32_t response = w.pending;
    w.pending = 0;
    // The allowance grows with the records found: 10 of them permit 64 * 26 = 1664 steps.
    if (++steps > 64 * (works_.size() + 16)) return false;
    if (!Process(w, response)) return false;
  }
  if (lostStamps_) return false;
  size_t counted = 0;
  Order(out.affected, counted);
  if (!BuildRecords(out.affected, counted, out.records)) return false;
  // An empty entry closes each list. BuildDragRecords relies on it when it checks for fewer than
  // two records.
  out.affected.push_back({});
  out.records.push_back({});
  return true;
}

}  // namespace

// The table has five positions per mode, and parents from the fifth on share the last one. A
// negative position, a mode outside 0 to 2 or an unknown row answers kDragUnrelated.
int32_t DragResponse(const GObj* child, int32_t mode, int32_t position) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{child->constraint});
  if (!row || mode < 0 || mode > 2 || position < 0) return kDragUnrelated;
  return row->dragResponses[static_cast<size_t>(mode)][static_cast<size_t>(std::min(position, 4))];
}

// A parent may stand in several positions; the first one with a related response decides.
int32_t DragResponseOf(const GObj* parent, const GObj* child, int32_t mode) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(child, &count);
  for (size_t n = 0; n < count; ++n) {
    if (parents[n] != parent) continue;
    const int32_t response = DragResponse(child, mode, static_cast<int32_t>(n));
    if (response == kDragUnrelated) continue;
    // For the second parent of these two rows the table's answer stands only if the third parent
    // is a point on a path or has this same object as its first parent. Otherwise, and also
    // without a third parent, the child is merely dependent.
    if (n == 1 && (child->constraint == kLocusRow || child->constraint == kTracedPathRow)) {
      const GObj* traced = count > 2 ? parents[2] : nullptr;
      size_t tracedCount = 0;
      GObj* const* tracedParents = traced ? ParentsOf(traced, &tracedCount) : nullptr;
      const bool onPath = traced && traced->kind == kPointKind && traced->constraint == kPointOnPathRow;
      const bool builtOnParent = tracedCount > 0 && tracedParents[0] == parent;
      if (!onPath && !builtOnParent) return kDragDependent;
    }
    return response;
  }
  return kDragUnrelated;
}

// Lists the dragged objects and all that depends on them without building records, judged by the
// translation responses. It takes visit stamps and overwrites those of objects, so it must not run
// in the middle of a DragAnalysis.
bool CollectAffectedObjects(GObj* chain, std::vector<AffectedEntry>& out) {
  out.clear();
  Sketch* sketch = CurrentSketch();
  try {
    if (sketch) {
      // Two stamps mark the chain's objects and those found to depend on them.
      const int32_t own = NewVisitStamp(sketch);
      const int32_t dependent = NewVisitStamp(sketch);
      for (GObj* o = chain; o; o = o->workLink) o->visitStamp = own;
      // One pass is enough because an object is marked before the objects built on it are visited,
      // which relies on parents standing earlier in the order.
      for (GObj* o = sketch->firstObject; o && o != kNoLink; o = o->nextInOrder) {
        if (o->visitStamp == own) {
          out.push_back({o, 0xc});
          continue;
        }
        size_t count = 0;
        GObj* const* parents = ParentsOf(o, &count);
        for (size_t n = 0; n < count; ++n) {
          const int32_t mark = parents[n]->visitStamp;
          if ((mark == own || mark == dependent) && DragResponseOf(parents[n], o, kDragTranslate) != kDragUnrelated) {
            o->visitStamp = dependent;
            out.push_back({o, 0x1});
            break;
          }
        }
      }
    }
    // Added even without a sketch, so a successful call never returns an empty list; after a
    // failure the list has no closing entry.
    out.push_back({});
  } catch (const std::bad_alloc&) {
    out.clear();
    return false;
  }
  return true;
}

void SetDragWorkLookup(DragWorkLookup lookup) { g_lookup = lookup; }

void DragRecordsDeleter::operator()(DragRecords* records) const { delete records; }

// Null stands for every case without a usable drag: an unknown mode, an analysis that gave up,
// nothing to move, or too little memory. Partly filled records are released by the owning pointer.
DragRecordsPtr BuildDragRecords(int32_t mode, GObj* chain) {
  if (mode < kDragTranslate || mode > kDragDilate) return nullptr;
  try {
    DragRecordsPtr records(new DragRecords);
    DragAnalysis analysis(mode);
    if (!analysis.Run(chain, *records)) return nullptr;
    // Only the closing entry: nothing that the drag could move.
    if (records->records.size() < 2) return nullptr;
    return records;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vgp

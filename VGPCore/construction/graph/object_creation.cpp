// Creating objects from their constructions: reuse of equivalent objects, defaults, linking and undo.

#include "VGPCore/construction/graph/object_creation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// The comparisons of reuse classes 14 and 15, installed by their kinds.
ReuseComparison g_reuseComparisons[2] = {nullptr, nullptr};

// A chain of rotations whose turns add up to within this fraction of a whole
// turn maps its start onto itself.
constexpr double kWholeTurnSlack = 1e-12;

// Where objects of a position class go: x and y are the offset from the visible area's top left
// corner, gap is the space kept below the object above, and width and height are the size of box
// assumed for an object that has no bounds yet.
struct PositionClassRow {
  int32_t x, y, gap, width, height;
};
// Entry 1 serves position class 1 and entry 0 the others. Under an object whose bottom is at 40,
// entry 0 puts the next top at 41 and entry 1 at 43.
constexpr PositionClassRow kPositionClasses[2] = {{10, 5, 1, 60, 15}, {10, 5, 3, 50, 15}};

GObj* ParentAt(ListHandle list, size_t i) { return static_cast<GObj*>(PointerList_At(list, i)); }

// Hands the data to the kind's own init with a null object. CreateObject calls it on the paths
// that end before init has run with an object; once init has had the data, it is not released from
// here again.
void ReleaseCreationData(int32_t kind, void* data) {
  const ClassDescriptor* row = KindDescriptor(KindId{kind});
  if (row && row->init) row->init(nullptr, data);
}

// Without a row the prototype decides; a row either fixes the kind or takes the construction kind
// of the first parent. Answers -1 when that parent or its descriptor is missing.
int32_t ResultKindOf(const ConstraintRecord* row, ListHandle parents, int32_t prototypeKind) {
  if (!row) return prototypeKind;
  if (const std::optional<KindId> kind = FixedResultKind(row->resultKind)) return RawValue(*kind);
  GObj* first = ParentAt(parents, 0);
  const ClassDescriptor* firstRow = first ? KindDescriptorOf(first) : nullptr;
  return firstRow ? RawValue(firstRow->constructionKind) : -1;
}

// The prototype's genus stands for free objects, derivative rows, missing rows and rules not
// listed here, so callers must fill it in even when the row is expected to decide.
int32_t ResultGenusOf(const ConstraintRecord* row, ConstraintRow constraint, const GObj& prototype, GObj* first) {
  if (constraint == kFreeObjectRow || RawValue(constraint) == kDerivativeRow || !row) return prototype.genus;
  if (const std::optional<GenusRow> genus = FixedResultGenus(row->resultGenus)) return RawValue(*genus);
  if (row->resultGenus == kResultGenusLocusRule) {
    return first && first->kind == kPointKind ? kPointLocusGenus : kObjectLocusGenus;
  }
  if (row->resultGenus == kResultGenusOfFirstParent) {
    if (!first) return prototype.genus;
    GenusRow genus{first->genus};
    // A transformed midpoint is a point: walk past specialised types.
    for (const GenusRecord* record = GenusRecordAt(genus); record && (record->flags & kGenusSpecialised);
         record = GenusRecordAt(genus)) {
      // The loop step looks the record up again from this new value, so the walk ends at the first
      // genus that is not specialised or has no record.
      genus = record->parent;
    }
    return RawValue(genus);
  }
  if (row->resultGenus == kResultGenusPictureRule) {
    return RawValue(constraint) == kCroppedPictureRow && first ? first->genus : prototype.genus;
  }
  return prototype.genus;
}

bool IsReshown(uint16_t flags) { return (flags & kReshown) != 0; }
// Compares the whole word and not one bit: a reused object that was also shown again carries
// kReshown as well, fails this test, and so still gets its undo record.
bool IsReusedVisible(uint16_t flags) { return flags == kReusedVisible || flags == kReusedReversed; }

uint32_t RowFlags(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  return row ? row->flags : 0;
}

uint16_t ParentBits(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  return row ? row->parentPositionBits : 0;
}

// Bit p of a group of four stands for parent p; firstBit picks the group, 0x1 for the low four
// bits and 0x10 for the next four. With bits 0x20 and firstBit 0x10, only parent 1 can match.
bool ParentMarked(const GObj* object, const GObj* parent, uint16_t firstBit) {
  const uint16_t bits = ParentBits(object);
  for (size_t p = 0; p < 4; ++p) {
    if ((bits & (firstBit << p)) && ParentAt(object->parents, p) == parent) return true;
  }
  return false;
}

// Rounding can leave a sum just below a whole turn, where floor gives a fraction near 1, so both
// ends are tested. Negative sums work too: -1.25 turns has floor -2 and fraction 0.75, which is
// not whole.
bool IsWholeTurns(double radians) {
  const double turns = radians / (2 * std::numbers::pi);
  const double fraction = turns - std::floor(turns);
  return fraction < kWholeTurnSlack || fraction > 1 - kWholeTurnSlack;
}

// Rotations by stored angles about one centre, each the image of the one
// before: when the new turn and those of the chain behind it add up to whole
// turns, the chain's first pre-image is what the new rotation would give.
GObj* RotationChainStart(GObj* source, GObj* centre, ListHandle block, ConstraintRow row) {
  // Say the source is the second of two images turned by 120 degrees and the new turn is 120 as
  // well. The total starts at 120, becomes 240 at the source and 360 at the first image, whose
  // parent 0, the original object, is the answer. A link with another row or another centre ends
  // the search with null.
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  double total = 0;
  if (!centre || !kinds.StoredTurn(RawValue(row), block, total)) return nullptr;
  for (GObj* link = source; link && link->constraint == kFixedRotationRow && ParentAt(link->parents, 1) == centre;
       link = ParentAt(link->parents, 0)) {
    double turn = 0;
    if (!kinds.StoredTurn(link->constraint, link->parameterBlock, turn)) return nullptr;
    total += turn;
    if (IsWholeTurns(total)) return ParentAt(link->parents, 0);
  }
  return nullptr;
}

// An existing point on both parents that is the intersection this row
// describes; two tries, since the first point found may be the other root.
GObj* ExistingIntersection(GObj* first, GObj* second, ConstraintRow row) {
  // The first parent is used without a null test: FindEquivalentObject has already returned when
  // there is none.
  if (!second || !first->defined || !second->defined) return nullptr;
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  GObj* excluded = nullptr;
  for (int attempt = 0; attempt < 2; ++attempt) {
    GObj* common = nullptr;
    if (!FindCommonPoint(first, second, excluded, &common)) return nullptr;
    if (kinds.IsIntersectionOf(RawValue(row), first, common, second)) return common;
    excluded = common;
  }
  return nullptr;
}

}  // namespace

// Rows of the general naming class never count as the same construction, even with equal parents
// and parameters. Parents are compared in their given order only.
bool IsSameConstruction(const GObj* a, const GObj* b) {
  if (a->constraint != b->constraint) return false;
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{a->constraint});
  if (!row || row->namingClass == kGeneralNamingClass) return false;
  return PointerList_Equal(a->parents, b->parents, false, nullptr) &&
         PointerList_Equal(a->parameterBlock, b->parameterBlock, false, nullptr);
}

bool SharesParentLineage(const GObj* a, const GObj* b) {
  for (;;) {
    // The arguments are not interchangeable: the 0x10 group is read from the row of a and the 0x1
    // group from the row of b. Callers pass the object first and the candidate point second.
    if (ParentMarked(a, b, 0x10) || ParentMarked(b, a, 0x1)) return true;
    if (!IsSameConstruction(a, b)) return false;
    a = ParentAt(a->parents, 0);
    b = ParentAt(b->parents, 0);
    if (!a || !b) return false;
  }
}

// Looks at each object of the pair in turn, first at its marked parents and then at its point
// children. The excluded point is passed over, which lets a caller ask for another one. The output
// is written only when the answer is true, so callers set it to null beforehand.
bool FindCommonPoint(const GObj* a, const GObj* b, const GObj* excluded, GObj** out) {
  const GObj* pair[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    const GObj* object = pair[k];
    const GObj* other = pair[1 - k];
    const uint16_t bits = ParentBits(object);
    for (size_t p = 0; p < 4; ++p) {
      if (!(bits & (0x10u << p))) continue;
      GObj* parent = ParentAt(object->parents, p);
      // The mark already ties this parent to the object itself, so only the other object is
      // checked. A child carries no such mark and is checked against both below.
      if (parent && parent != excluded && SharesParentLineage(other, parent)) {
        *out = parent;
        return true;
      }
    }
    size_t count = 0;
    GObj* const* children = ChildrenOf(object, &count);
    for (size_t i = 0; i < count; ++i) {
      GObj* child = children[i];
      if (child->kind == kPointKind && child != excluded && SharesParentLineage(a, child) &&
          SharesParentLineage(b, child)) {
        *out = child;
        return true;
      }
    }
  }
  return false;
}

// Only classes 14 and 15 have a slot; other class numbers are ignored, which keeps the index
// within the array.
void SetReuseComparison(int32_t reuseClass, ReuseComparison comparison) {
  if (reuseClass == 14 || reuseClass == 15) g_reuseComparisons[reuseClass - 14] = comparison;
}

// Works in two stages: first the children of the first parent that come from the same row, then,
// for some classes, an object that already is the result although another construction made it. A
// null answer means a new object is needed. Without a first parent nothing is ever found.
GObj* FindEquivalentObject(int32_t reuseClass, ListHandle parents, ListHandle parameterBlock, ConstraintRow row,
                           void* creationData, bool newIsHidden, bool* reversed) {
  *reversed = false;
  GObj* first = ParentAt(parents, 0);
  if (!first) return nullptr;
  // These two classes match hidden objects with hidden objects only. Visibility above 1 counts as
  // hidden here, as in the value CreateObject passes for newIsHidden.
  const bool hiddenOnly = reuseClass == 13 || reuseClass == 14;
  if (hiddenOnly && !newIsHidden) return nullptr;
  size_t count = 0;
  GObj* const* children = ChildrenOf(first, &count);
  for (size_t i = 0; i < count; ++i) {
    GObj* candidate = children[i];
    if (candidate->constraint != RawValue(row) || !IsLinked(candidate)) continue;
    if (hiddenOnly && candidate->visibility <= 1) continue;
    // For this class the row and the first parent are enough. The parent is still tested, because
    // a child may hold this object in another position of its list.
    if (reuseClass == 12) {
      if (ParentAt(candidate->parents, 0) == first) return candidate;
      continue;
    }
    bool rev = false;
    // Classes 4 and 5 accept the parents in either order. Class 4 reports a swapped match to the
    // caller, which turns it into kReusedReversed; class 5 clears the mark below.
    const bool eitherWay = reuseClass == 4 || reuseClass == 5;
    if (!PointerList_Equal(candidate->parents, parents, eitherWay, &rev)) continue;
    // Inside this switch, continue rejects the candidate and goes on to the next child, while
    // break accepts it and reaches the return below.
    switch (reuseClass) {
      case 2:
      case 8:
        if (!ObjectKindServicesInUse().SameTransformParameters(RawValue(row), candidate->parameterBlock,
                                                               parameterBlock)) {
          continue;
        }
        break;
      case 3:
        if (!PointerList_Equal(candidate->parameterBlock, parameterBlock, false, nullptr)) continue;
        break;
      case 5:
        rev = false;
        break;
      case 14:
      case 15: {
        const ReuseComparison same = g_reuseComparisons[reuseClass - 14];
        // Until a kind has installed its comparison, nothing of its class is reused.
        if (!same || !same(candidate, creationData)) continue;
        break;
      }
      default:
        break;
    }
    *reversed = rev;
    return candidate;
  }
  // Reached only when no child matched. The second and third parents may be null, so each case
  // tests those it needs.
  GObj* second = ParentAt(parents, 1);
  GObj* third = ParentAt(parents, 2);
  switch (reuseClass) {
    case 5: {
      GObj* common = nullptr;
      if (second && FindCommonPoint(first, second, nullptr, &common)) return common;
      return nullptr;
    }
    case 6:
    case 7:
      return ExistingIntersection(first, second, row);
    case 8:
      return RotationChainStart(first, second, parameterBlock, row);
    case 9:
      // Reflecting an image again in its own mirror gives back the object it was made from, which
      // is parent 0 of the image.
      if (first->constraint == kReflectionRow && second && ParentAt(first->parents, 1) == second) {
        return ParentAt(first->parents, 0);
      }
      return nullptr;
    case 10:
      // Parents A, A, C answer C, and parents A, B, B answer A. With A, A and no third parent
      // neither test holds and a new object is made.
      if (second && first == second && third) return third;
      if (second && second == third) return first;
      return nullptr;
    case 11:
      if (second && second == third) return first;
      return nullptr;
    default:
      return nullptr;
  }
}

void ApplyDefaultAppearance(GObj* object) {
  const int32_t appearanceClass = ObjectAppearanceClass(object);
  object->appearance = Style_GetDefault(appearanceClass);
  if (appearanceClass != 1 && appearanceClass != 2) return;
  const SketchDefaults* prefs = GetCurrentPreferences();
  if (!prefs) prefs = &GlobalPreferences().sketch;
  const int32_t colorClass = ObjectColorClass(object);
  if (colorClass < 0 || colorClass >= kColorSchemeSize) return;
  const uint32_t color = prefs->colorScheme[colorClass];
  // Fields 7 to 9 take the colour's bytes from the lowest up, each raised by one, so 0 to 255 is
  // stored as 1 to 256. The colour 0x0000ff gives 256, 1, 1.
  object->appearance.fields[7] = static_cast<int16_t>((color & 0xff) + 1);
  object->appearance.fields[8] = static_cast<int16_t>(((color >> 8) & 0xff) + 1);
  object->appearance.fields[9] = static_cast<int16_t>(((color >> 16) & 0xff) + 1);
}

// The lowest opacity SetObjectOpacity will store. Only polygon interiors with flag bit 0 set and
// angle marks that have strokes may go down to 0; a request of 0.05 on another object becomes 0.1.
double MinimumOpacity(const GObj* object) {
  if ((ObjectStyleTraits(object) & style_trait::kPolygonInterior) && (object->flags & 1)) return 0.0;
  // An angle mark's arcs stay visible however clear its wedge is made.
  if (object->kind == kAngleMarkKind && ObjectKindServicesInUse().AngleMarkStrokeCount(object) > 0) return 0.0;
  return 0.1;
}

bool SetObjectOpacity(GObj* object, double value) {
  const double clamped = std::clamp(value, MinimumOpacity(object), 1.0);
  // Narrowed before the comparison because the field is a float: 0.1 as a double differs from the
  // stored 0.1f, and setting the same value again would count as a change.
  const auto stored = static_cast<float>(clamped);
  if (object->opacity == stored) return false;
  object->opacity = stored;
  SketchServicesInUse().InvalidateObject(object);
  return true;
}

// Answers the object when the step stands, or null when no record could be begun and the step was
// taken back. Callers must not use the object after null, since a new one has been destroyed.
GObj* RecordCreationUndo(GObj* object, bool link, uint16_t resultFlags) {
  if (IsReusedVisible(resultFlags)) return object;
  const uint8_t type = IsReshown(resultFlags) ? kUndoShown : kUndoCreated;
  const size_t selected = Selection_Count();
  // The description number advances by two per genus: genus 1 gives 0, genus 2 gives 2.
  const UndoDescription description{type, static_cast<int16_t>(object->genus * 2 - 2), false, nullptr};
  UndoCursor cursor;
  // The room requested must cover what is written below: one object for the first section and, if
  // there is a selection, as many as Selection_Count answered.
  UndoRecord* record =
      BeginUndoRecord(description, selected ? 2 : 1, UndoObjectBytes(1) + UndoObjectBytes(selected), cursor);
  // A step that can't be undone is not kept: an object that was shown again is hidden, and a new
  // one is destroyed.
  if (!record) {
    if (IsReshown(resultFlags)) {
      SetObjectHidden(object, kObjectHiddenByUser, false);
    } else {
      DestroyObject(object, link, true);
    }
    return nullptr;
  }
  AppendObjectSection(&object, 1, type, cursor);
  if (selected) {
    WriteSectionHeader(UndoObjectBytes(selected), cursor, kUndoSelectionBefore);
    Sketch* sketch = CurrentSketch();
    // The walk has to meet exactly as many objects as were counted above, because the header and
    // the reserved room were sized from that count.
    for (GObj* s = sketch->selectionHead; s; s = s->nextSelected) {
      std::memcpy(cursor.at, &s, sizeof(s));
      cursor.at += sizeof(GObj*);
    }
  }
  CommitUndoRecord(record, false);
  return object;
}

// The caller hands over both lists and the creation data and must not use them afterwards, even
// when an existing object is answered. The steps depend on their order: look for an equivalent,
// make the record, attach the parents, set genus and appearance, run the kind's init, link, and
// record the undo last.
GObj* CreateObject(const GObj& prototype, void* creationData, ListHandle parents, ListHandle parameterBlock,
                   const ObjectLabel* label, bool link, bool recordUndo, uint16_t* resultFlags, bool allowReuse) {
  SketchServices& services = SketchServicesInUse();
  const ConstraintRow constraint{prototype.constraint};
  const ConstraintRecord* row = constraint == kFreeObjectRow ? nullptr : ConstraintRecordAt(constraint);
  // Worked out before anything else because it reads the parent list, which the reuse branch
  // frees, while the kind is still needed there to release the creation data.
  const int32_t kind = ResultKindOf(row, parents, prototype.kind);
  uint16_t flags = kCreatedNew;
  // Set before the first possible failure, so the caller's flags are defined on a null answer too.
  if (resultFlags) *resultFlags = flags;

  if (allowReuse && row && row->reuseClass != 0) {
    bool reversed = false;
    GObj* found = FindEquivalentObject(row->reuseClass, parents, parameterBlock, constraint, creationData,
                                       prototype.visibility > 1, &reversed);
    if (found) {
      PointerList_Free(&parents);
      PointerList_Free(&parameterBlock);
      if (label) services.ResetLabelArea(const_cast<ObjectLabel*>(label));
      flags = reversed ? kReusedReversed : kReusedVisible;
      // A hidden equivalent is shown only when the requested object would itself be shown;
      // otherwise it keeps its visibility.
      if (prototype.visibility == kObjectShown && found->visibility != kObjectShown) {
        flags |= kReshown;
        SetObjectHidden(found, kObjectShown, false);
      }
      ReleaseCreationData(kind, creationData);
      if (resultFlags) *resultFlags = flags;
      if (recordUndo && !RecordCreationUndo(found, link, flags)) return nullptr;
      return found;
    }
  }

  GObj* object = CreateObjectRecord(kind, prototype);
  if (!object) {
    ReleaseCreationData(kind, creationData);
    PointerList_Free(&parents);
    PointerList_Free(&parameterBlock);
    return nullptr;
  }
  // Read while the list is still at hand; the genus rules below need this parent after the list
  // has gone to AttachToParents.
  GObj* first = ParentAt(parents, 0);
  if (!AttachToParents(object, parents)) {
    FreeObjectRecord(object);
    ReleaseCreationData(kind, creationData);
    PointerList_Free(&parameterBlock);
    return nullptr;
  }
  // From here on the block belongs to the object, so the later failure paths destroy the object
  // and do not free the block separately.
  object->parameterBlock = parameterBlock;
  object->genus = ResultGenusOf(row, constraint, prototype, first);
  // A construction left without parents makes a free object, except that a
  // button keeps its row without targets (a link button has none, and a free
  // one read from a file becomes one of its row again).
  if (object->parents == 0) object->constraint = kind == kButtonKind ? kButtonRow : kFreeRow;
  object->appearance = ObjectAppearance{};
  object->labelPosition = SketchPoint{};
  object->labelWidth = 0;
  object->labelHeight = 0;
  if (ObjectAppearanceClass(object) != kNoAppearanceClass) ApplyDefaultAppearance(object);
  if (label) object->label = *label;
  const ClassDescriptor* kindRow = KindDescriptor(KindId{kind});
  // Runs once parents, parameters, genus, appearance and any given label are in place, so a kind
  // can rely on them. The object is not linked yet, which is why a refusal destroys it with link
  // false.
  if (kindRow && kindRow->init && !kindRow->init(object, creationData)) {
    DestroyObject(object, false, true);
    return nullptr;
  }
  if (!label) services.InitObjectLabel(object);
  if (link) LinkObjectIntoSketch(object, kNoLink);
  Sketch* sketch = CurrentSketch();
  if (sketch && sketch->creationContext == 0 && kindRow && kindRow->defaultOpacity) {
    SetObjectOpacity(object, kindRow->defaultOpacity(object));
  }
  // The last step, so that a failed record can take back the finished object, using the same link
  // value it was created with.
  if (recordUndo) return RecordCreationUndo(object, link, kCreatedNew);
  return object;
}

// Builds a prototype from the preferences and, where the row asks for it, from a parent's style,
// lets CreateObject make or find the object, then corrects the style fields and colour that only
// the finished object can settle.
GObj* CreateConstrainedObject(int32_t visibility, ConstraintRow row, ListHandle parents, void* creationData,
                              ListHandle parameterBlock, bool link, bool recordUndo, uint16_t* resultFlags) {
  const ConstraintRecord* record = ConstraintRecordAt(row);
  GObj prototype{};
  prototype.constraint = RawValue(row);
  prototype.visibility = visibility;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  const PreferencesRecord& global = GlobalPreferences();
  // The two index orders differ: style[0] is the thickness and style[1] the line style, while
  // currentStyles holds those two the other way round.
  prototype.style[0] = global.currentStyles[1];
  prototype.style[1] = global.currentStyles[0];
  prototype.style[2] = global.currentStyles[2];
  // Needed ahead of creation to choose the style and colour. CreateObject derives the kind again
  // from the same row and parents.
  prototype.kind = ResultKindOf(record, parents, 0);
  // Provisional for most rows: ResultGenusOf replaces it when the row decides. A derivative row
  // keeps it, hence the separate value.
  prototype.genus = RawValue(row) == kDerivativeRow ? kApproximateDerivativeGenus : kPointGenus;
  const ClassDescriptor* kindRow = KindDescriptor(KindId{prototype.kind});
  // Kinds with a fixed default style (coordinate systems and axes) take the
  // style fields 1 and 2 in field order: a thin, solid line, whatever style
  // the user has chosen for new objects. Read the other way round (a dashed
  // line of medium width) every new grid would turn into a point grid in its
  // initialisation, whatever appearance its construction asks for.
  if (kindRow && (kindRow->creationFlags & kCreationFixedLineStyle)) {
    prototype.style[0] = 1;
    prototype.style[1] = 2;
  }
  const int32_t colorClass = KindColorClass(KindId{prototype.kind});
  const SketchDefaults* prefs = GetCurrentPreferences();
  if (!prefs) prefs = &global.sketch;
  if (colorClass >= 0 && colorClass < kColorSchemeSize) prototype.color = prefs->colorScheme[colorClass];

  GObj* source = nullptr;
  if (record && (record->flags & constraint_flag::kStyleFromFirstParent)) source = ParentAt(parents, 0);
  // If a row carries both flags, the second parent replaces the first as the source.
  if (record && (record->flags & constraint_flag::kStyleFromSecondParent)) source = ParentAt(parents, 1);
  bool tookSketchColor = true;
  if (source) {
    const uint32_t traits = ObjectStyleTraits(source);
    if (traits & style_trait::kColor) {
      prototype.color = source->color;
      tookSketchColor = false;
    }
    if (traits & style_trait::kLineStyle) prototype.style[1] = source->style[1];
    if (traits & style_trait::kThickness) prototype.style[0] = source->style[0];
    if (traits & style_trait::kPointShape) prototype.style[2] = source->style[2];
  }

  uint16_t flags = 0;
  GObj* object =
      CreateObject(prototype, creationData, parents, parameterBlock, nullptr, link, recordUndo, &flags, true);
  if (resultFlags) *resultFlags = flags;
  if (!object) return nullptr;

  // The traits are read from the finished object, and the fields it has no use for get fixed
  // values in place of the user's current styles.
  const uint32_t traits = ObjectStyleTraits(object);
  if (!(traits & style_trait::kLineStyle)) object->style[1] = 2;
  if (!(traits & style_trait::kThickness)) object->style[0] = 1;
  if (!(traits & style_trait::kPointShape)) object->style[2] = 1;
  const int32_t objectClass = ObjectColorClass(object);
  // The colour was chosen for the kind, but the finished object may belong to another colour
  // class. It is chosen again only for a new object whose colour came from the preferences and
  // still has the prototype's low 24 bits, so a colour set during init or taken from a parent
  // stays.
  if (flags == kCreatedNew && (traits & style_trait::kColor) && tookSketchColor && objectClass != kNoColorClass &&
      objectClass >= 0 && objectClass < kColorSchemeSize &&
      (object->color & 0xffffff) == (prototype.color & 0xffffff)) {
    Sketch* sketch = CurrentSketch();
    // Must come before the preferences are read again, so that the colour picked here is the one
    // the object receives.
    if (objectClass == 3 && sketch && sketch->preferences.randomInteriorColors) PickRandomInteriorColor(sketch);
    const SketchDefaults* now = GetCurrentPreferences();
    object->color = (now ? now : &global.sketch)->colorScheme[objectClass];
  }
  // Comes after CreateObject, so the parent's opacity replaces a default that the kind may have
  // set.
  if (source && (ObjectStyleTraits(source) & style_trait::kOpacity) && (traits & style_trait::kOpacity)) {
    object->opacity = source->opacity;
  }
  return object;
}

// Places a new object below the most recent visible one of its position class, or at the corner of
// the visible area. Without a sketch or a view, and for class 3, the answer is the plain offset
// from the table.
SketchPoint DefaultPositionForKind(int32_t kind) {
  const ClassDescriptor* row = KindDescriptor(KindId{kind});
  const int32_t positionClass = row ? row->positionClass : 3;
  const PositionClassRow& pc = kPositionClasses[positionClass == 1 ? 1 : 0];
  SketchPoint answer{static_cast<int16_t>(pc.x), static_cast<int16_t>(pc.y)};
  Sketch* sketch = CurrentSketch();
  if (!sketch || !sketch->view || positionClass == 3) return answer;
  const Rect16 visible = sketch->visibleRect;
  const SketchPoint corner{static_cast<int16_t>(visible.left + pc.x), static_cast<int16_t>(visible.top + pc.y)};
  auto positionClassOf = [](const GObj* o) {
    const ClassDescriptor* r = KindDescriptorOf(o);
    return r ? r->positionClass : 3;
  };
  // Moves the box until it is free of other objects, changing left and top in place. In a view
  // from 0, 0 to 500, 300, a box of height 15 at 10, 290 would end at 305, so it goes to the next
  // column at 110, 5. Answers false past the right edge or when a fifth of the width is not
  // positive.
  auto fits = [&](int32_t& left, int32_t& top) {
    const int32_t fifth = (visible.right - visible.left) / 5;
    for (int guard = 0; guard < 10000; ++guard) {
      while (top + pc.height > visible.bottom) {
        left += fifth;
        top = visible.top + pc.y;
        if (left > visible.right || fifth <= 0) return false;
      }
      bool moved = false;
      // After every move the scan starts again from the last object, since the new place may
      // overlap one already passed. The guard bounds the number of rounds.
      for (GObj* o = sketch->lastObject; o; o = o->previousInOrder) {
        if (o->visibility != kObjectShown || positionClassOf(o) == 3) continue;
        const Rect16 box{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + pc.width),
                         static_cast<int16_t>(top + pc.height)};
        if (!RectsOverlap(box, o->bounds)) continue;
        // Left never decreases, so a box can't return to a column it has already left.
        left = std::max<int32_t>(left, o->bounds.left);
        top = o->bounds.bottom + pc.gap;
        moved = true;
        break;
      }
      if (!moved) return true;
    }
    return false;
  };
  // The corner itself goes through the same fitting: a first button must not
  // land on the values the other class put there, nor a value on a caption.
  auto fittedCorner = [&]() {
    // Works on copies, so the unchanged corner is still there as the answer when nothing fits,
    // even if it overlaps something.
    int32_t left = corner.x;
    int32_t top = corner.y;
    if (fits(left, top)) return SketchPoint{static_cast<int16_t>(left), static_cast<int16_t>(top)};
    return corner;
  };
  for (GObj* o = sketch->lastObject; o; o = o->previousInOrder) {
    if (!IsDefinedAndShown(o) || positionClassOf(o) != positionClass) continue;
    // Such an object is not used to place others beneath it, but it still counts as an obstacle in
    // the fitting above.
    if (RowFlags(o) & constraint_flag::kNoAutomaticPlacement) continue;
    if (!RectsOverlap(o->bounds, visible)) continue;
    int32_t left = o->bounds.left;
    int32_t top = o->bounds.bottom + pc.gap;
    if (fits(left, top)) return SketchPoint{static_cast<int16_t>(left), static_cast<int16_t>(top)};
    // Only the first suitable object is tried; if there is no room after it, the search goes back
    // to the corner and not to older objects.
    return fittedCorner();
  }
  return fittedCorner();
}

}  // namespace vgp

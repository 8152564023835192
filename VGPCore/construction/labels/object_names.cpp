// Generating object names by level: serial, composed from parents, default, automatic or typed by the user.

#include "VGPCore/construction/labels/object_names.h"

#include <algorithm>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_plain_text.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/look_watch.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

using namespace naming_flag;

// Polygons below this count, so those of up to six vertices, can be named after their vertices.
constexpr int32_t kSmallPolygonVertices = 7;
constexpr int kUniqueNameAttempts = 10000;
// The creation contexts of a sketch that holds a tool: being built keeping
// constructions or as free copies, and built.
constexpr int32_t kToolBuildContexts[] = {3, 4, 7};
// Naming classes are compared by order as well as by equality: a class below this one takes its
// name from the first parent with a prime added.
constexpr int32_t kGeneralNaming = RawValue(kGeneralNamingClass);

// The defaults stand for an object without a construction row: general naming and no flags.
struct Naming {
  int32_t namingClass = kGeneralNaming;
  uint32_t flags = 0;
};

// A free object has no row to look up, and a row that cannot be found is treated in the same way.
Naming NamingOf(const GObj* object) {
  const ConstraintRecord* row =
      object->constraint == kFreeRow ? nullptr : ConstraintRecordAt(ConstraintRow{object->constraint});
  if (!row) return {};
  return {RawValue(row->namingClass), row->flags};
}

bool GenusFrom(const GObj* object, int32_t genus) { return GenusIsA(GenusRow{object->genus}, GenusRow{genus}); }
bool IsDerivative(const GObj* object) { return GenusFrom(object, kDerivativeGenus); }
bool IsFunctionPlot(const GObj* object) { return GenusFrom(object, kFunctionPlotGenus); }

GObj* ParentAt(const GObj* object, int32_t i) {
  return static_cast<GObj*>(PointerList_At(object->parents, static_cast<size_t>(i)));
}
int32_t ParentCount(const GObj* object) { return static_cast<int32_t>(PointerList_Count(object->parents)); }

// The vertices of a polygon: its parents less a closing repeat of the first.
int32_t PolygonVertices(const GObj* object) {
  // Parents A, B, C, A give last = 3, which steps back to 2, so the answer is 3 vertices. Without
  // parents last is -1 and the answer 0.
  int32_t last = ParentCount(object) - 1;
  while (last > 0 && ParentAt(object, last) == ParentAt(object, 0)) --last;
  return last + 1;
}
bool IsSmallPolygon(const GObj* object) {
  return object->constraint == kPolygonRow && PolygonVertices(object) < kSmallPolygonVertices;
}

std::u16string Cut(std::u16string text) {
  if (text.size() > kLabelTextLimit) text.resize(kLabelTextLimit);
  return text;
}

// A tool's script names every object once: in a tool's sketch, while it is
// built from a construction or once its givens are indexed, automatic names
// pass over the names its objects already carry.
bool IsToolDefinition(const Sketch* sketch) {
  return sketch->toolDefinition.givenCount > 0 ||
         std::find(std::begin(kToolBuildContexts), std::end(kToolBuildContexts), sketch->creationContext) !=
             std::end(kToolBuildContexts);
}

// Compares the full text of every object in the sketch's order, whatever the level of its name, so
// provisional and typed names count as taken too.
bool NameInUse(const Sketch* sketch, std::u16string_view name) {
  for (const GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (LabelTextOf(o->label) == name) return true;
  }
  return false;
}

std::u16string AutomaticName(int32_t sequence) {
  char16_t name[kAutoNameCapacity];
  // The call fills the buffer before the string copies from it, and an answer of 0 gives an empty
  // name.
  std::u16string text(name, Label_AutoName(name, sequence));
  const Sketch* sketch = CurrentSketch();
  if (!sketch || !IsToolDefinition(sketch)) return text;
  // The sequence runs through subscripts without end; the guard only keeps a
  // sketch full of one name from holding the program.
  for (int guard = 0; guard < kUniqueNameAttempts && NameInUse(sketch, text); ++guard) {
    // A name that was passed over is spent: the sequence has moved on and does not return to it.
    text.assign(name, Label_AutoName(name, sequence));
  }
  return text;
}

// "#" and the serial counter, through the format of string list 10.
std::u16string SerialName(int32_t sequence) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || sequence < 0 || sequence >= kAutoLabelSequenceCount) return {};
  int32_t& counter = sketch->labelSequences[sequence].serialCounter;
  std::u16string format = GetListString(kLabelAlphabetList, kSerialNameFormatItem);
  std::u16string number;
  for (char c : std::to_string(counter)) number.push_back(static_cast<char16_t>(c));
  ++counter;
  // A counter of 3 in the format "#%d" gives "#3". A format without the placeholder gets the
  // number at its end, so successive names still differ.
  const size_t at = format.find(u"%d");
  if (at == std::u16string::npos) return format + number;
  return format.replace(at, 2, number);
}

std::u16string ButtonCaption(const GObj* button) {
  std::u16string caption;
  ObjectKindServicesInUse().ButtonCaption(button, caption);
  return Cut(std::move(caption));
}

// Objects awaiting a caption refresh carry flag mark 2 and are counted.
void MarkForCaptionRefresh(GObj* object) { SetFlagMark(object, kFlagMarkCaptionRefresh); }

bool IsShownOnSketch(const GObj* object) { return object->label.shown && IsDefinedAndShown(object); }

// Nesting depth of MarkLabelDependents, which comes back to itself when a regenerated name has
// dependents of its own. Only the outermost call works off the refresh marks.
int g_markDependentsDepth = 0;

}  // namespace

// With redraw the area is invalidated twice: before the layout for the place the caption leaves,
// and after it for the place it takes. Dropping either leaves stale or missing drawing when the
// size changes.
void GObj_RelayoutCaption(bool redraw, GObj* object) {
  if (object->givenIndex != -1) return;
  const int32_t appearanceClass = ObjectAppearanceClass(object);
  const bool labelClass = appearanceClass == 0 || appearanceClass == 5;
  auto invalidate = [&] {
    if (labelClass) {
      InvalidateLabel(object);
    } else {
      InvalidateObject(object);
    }
  };
  if (redraw) invalidate();
  GObj_RefreshLayout(object);
  if (redraw) invalidate();
}

// The range is empty when first exceeds last, as for an object without parents or a primed second
// parent where only one parent exists. Callers loop from first to last and so need no separate
// test.
int32_t LabelParentRange(const GObj* object, int32_t* first, int32_t* last) {
  const Naming naming = NamingOf(object);
  int32_t f = (naming.flags & kFirstParentUnnamed) ? 1 : 0;
  int32_t l = ParentCount(object) - 1;
  // These names come from the first parent alone, so further parents are kept out of the range.
  if (naming.namingClass < kGeneralNaming || IsFunctionPlot(object) || IsDerivative(object)) {
    l = std::min(l, 0);
  } else if (naming.flags & kPrimedSecondParent) {
    // Only the parent at index 1 is named, so the range shrinks to that one.
    f = 1;
    l = std::min(l, 1);
  }
  if (object->constraint == kPolygonRow) {
    // A closed vertex list names each vertex once.
    while (l > 0 && ParentAt(object, l) == ParentAt(object, 0)) --l;
  }
  if (first) *first = f;
  if (last) *last = l;
  return l;
}

// "A" and "A''" are simple anywhere. "A[1]" is simple only with endsComposedName, and "A[]" or
// "A[1][2]" is not simple at all, as the brackets must enclose something and hold no further
// bracket.
bool IsSimpleName(std::u16string_view name, bool endsComposedName) {
  if (name.size() == 1) return true;
  if (name.size() < 2) return false;
  const std::u16string_view rest = name.substr(1);
  if (rest.find_first_not_of(u'\'') == std::u16string_view::npos) return true;
  // A subscript reads right only where nothing follows it.
  if (!endsComposedName || rest.size() < 3 || rest.front() != u'[' || rest.back() != u']') return false;
  const std::u16string_view inner = rest.substr(1, rest.size() - 2);
  return inner.find_first_of(u"[]") == std::u16string_view::npos;
}

bool LabelsNotBothSimple(GObj* left, GObj* right) {
  // Copies, not views: making the right name can regenerate other names, and a view of the left
  // one would not outlive a change of its storage.
  const std::u16string leftName(GetLabelText(left, kLabelLevelComposed));
  const std::u16string rightName(GetLabelText(right, kLabelLevelComposed));
  return !(IsSimpleName(leftName, false) && IsSimpleName(rightName, true));
}

// Answers false with a result of 0 when the object has no composed form, and false with a code
// when a parent's name could not be made. Callers that fall back to a letter rely on the first
// case.
bool MakeDefaultLabelText(GObj* object, std::u16string& text, int32_t* result, bool automatic) {
  text.clear();
  if (result) *result = 0;
  const Naming naming = NamingOf(object);
  const bool general = naming.namingClass == kGeneralNaming;
  const bool special =
      IsDerivative(object) || IsFunctionPlot(object) || object->kind == kButtonKind || object->kind == kAngleMarkKind;
  // A general object gets past this test by its flags, as a small polygon outside automatic
  // naming, or as one of the special kinds.
  if (!(naming.flags & (kComposedFromParents | kPrimedSecondParent)) && general &&
      !(IsSmallPolygon(object) && !automatic) && !special) {
    return false;
  }
  // In automatic naming a general object gets a letter instead of a composed name, unless it is
  // the image of its second parent.
  if (automatic && general && !(naming.flags & kPrimedSecondParent)) return false;

  const int32_t savedLevel = object->label.level;
  // At this level GenerateObjectLabel returns at once for the object, so a chain of parents
  // leading back here ends instead of recursing. The saved level has to be restored on every way
  // out below.
  object->label.level = kLabelLevelComposing;
  bool made = true;
  if (IsFunctionPlot(object)) {
    ObjectKindServicesInUse().FunctionPlotEquation(object, text);
  } else if (object->kind == kButtonKind) {
    text = ButtonCaption(object);
  } else {
    int32_t first = 0;
    int32_t last = 0;
    LabelParentRange(object, &first, &last);
    // All parents are named before any text is joined, since naming a later one may change an
    // earlier one. The first failure ends the loop and its code goes to the caller.
    for (int32_t i = first; i <= last && made; ++i) {
      const int32_t code = GenerateObjectLabel(ParentAt(object, i), kLabelLevelComposed, nullptr, true, automatic);
      if (code != 0) {
        if (result) *result = code;
        made = false;
      }
    }
    // One pair that does not read well side by side puts a bar between all the names: "A" and
    // "B[1]" join as "AB[1]", but "A[1]" and "B" become "A[1]|B".
    bool separators = false;
    for (int32_t i = first; made && i < last && !separators; ++i) {
      separators = LabelsNotBothSimple(ParentAt(object, i), ParentAt(object, i + 1));
    }
    const bool prime =
        IsDerivative(object) || naming.namingClass < kGeneralNaming || (naming.flags & kPrimedSecondParent) != 0;
    // A segment on A and B gives "AB", and an image of A gives "A'", whose own image is "A''".
    // Joining stops once the limit is passed, and Cut below trims the rest.
    for (int32_t i = first; made && i <= last; ++i) {
      text += LabelTextOf(ParentAt(object, i));
      if (prime) text += u'\'';
      if (separators && i != last) text += u'|';
      if (text.size() > kLabelTextLimit) break;
    }
    if (!made) text.clear();
  }
  text = Cut(std::move(text));
  object->label.level = savedLevel;
  return made;
}

// The level asked for is a minimum. The name may be stored at a higher one: a free point asked for
// level 2 has no composed form, falls through levels 3 and 4 to its sequence, and ends as a letter
// at level 6.
int32_t GenerateObjectLabel(GObj* object, int32_t level, const char16_t* text, bool dependents, bool automatic) {
  const Naming naming = NamingOf(object);
  // Automatic naming raises lower requests to a letter for general objects. Images keep their
  // requested level, because their names follow from their parents.
  if (automatic && level < kLabelLevelAutomatic && naming.namingClass == kGeneralNaming &&
      !(naming.flags & kPrimedSecondParent)) {
    level = kLabelLevelAutomatic;
  }
  // An object already at or above the level keeps its name, so a repeated request spends no
  // letter.
  if (object->label.level >= level) return 0;
  // The level is part of the look: noted before it rises, Undo gives the unnamed object back.
  NoteLookChange(object);
  const int32_t sequence = level == 0 ? kLevelZeroSequence : AutoLabelSequenceOf(object);
  std::u16string name;
  int32_t result = 0;
  // Kept apart from level because the steps below may settle on another kind of name than the one
  // requested.
  int32_t stored = level;
  auto automaticName = [&] {
    name = object->kind == kButtonKind ? ButtonCaption(object) : AutomaticName(sequence);
    stored = kLabelLevelAutomatic;
  };
  // An ordinary object has no default name and takes the next of its sequence. The others are
  // composed and stay at level 4, where a parent's new name can still reach them.
  auto asLevel4 = [&] {
    if (naming.namingClass == kGeneralNaming && !(naming.flags & kPrimedSecondParent) && !IsFunctionPlot(object) &&
        !IsDerivative(object) && object->kind != kButtonKind && object->kind != kAngleMarkKind) {
      automaticName();
    } else {
      MakeDefaultLabelText(object, name, &result, automatic);
      stored = kLabelLevelDefault;
    }
  };
  // Measurements go straight to their own sequence and are not composed from parents.
  auto asLevel3 = [&] {
    if (GenusFrom(object, kMeasurementGenus)) {
      name = AutomaticName(sequence);
      stored = kLabelLevelAutomatic;
    } else {
      asLevel4();
    }
  };
  switch (level) {
    case kLabelLevelSequence20:
      name = AutomaticName(kLevelZeroSequence);
      break;
    case kLabelLevelSerial:
      name = object->kind == kButtonKind ? ButtonCaption(object) : SerialName(sequence);
      break;
    case kLabelLevelComposed:
      // A composed name is stored at level 2 as requested. Otherwise the request is handled as one
      // for level 3.
      if (!MakeDefaultLabelText(object, name, &result, automatic)) asLevel3();
      break;
    case kLabelLevelMeasured:
      asLevel3();
      break;
    case kLabelLevelDefault:
      asLevel4();
      break;
    case kLabelLevelAutomatic:
      automaticName();
      break;
    case kLabelLevelUser:
      // Without a text the object gets an empty name at the user level.
      if (text) name = Cut(std::u16string(text));
      break;
    default:
      break;
  }
  // The level is set here and not with the text, because SetObjectLabel returns early when the
  // name is unchanged, and the level may have risen all the same.
  object->label.level = stored;
  const int32_t storeResult = SetObjectLabel(object, name, dependents);
  // A failed composition takes precedence over a failure to store the name.
  return result != 0 ? result : storeResult;
}

// Names made on demand in this way update their dependents, as a composed name or caption may have
// used the provisional one.
void EnsureLabelLevel(int32_t level, GObj* object) {
  if (object->label.level < level) GenerateObjectLabel(object, level, nullptr, true, false);
}

int32_t GenerateObjectLabelAnew(GObj* object, int32_t level, bool dependents, bool automatic) {
  NoteLookChange(object);
  // Below every level, so that the name is made at the one asked for.
  object->label.level = kLabelLevelSequence20 - 1;
  return GenerateObjectLabel(object, level, nullptr, dependents, automatic);
}

// Letters and typed names lie above this range and serial names below it, so a change in a parent
// does not touch them.
void RederiveComposedLabel(GObj* object) {
  const int32_t level = object->label.level;
  if (level < kLabelLevelComposed || level > kLabelLevelDefault) return;
  GenerateObjectLabelAnew(object, level, true, false);
}

// Dependents are not updated here. A serial or sequence name is not repeated: the object takes the
// next one, which moves the counter or sequence on. Buttons get their caption again instead.
void RemakeObjectLabel(GObj* object) {
  const int32_t level = object->label.level;
  if (level < kLabelLevelSerial || level > kLabelLevelAutomatic) return;
  GenerateObjectLabelAnew(object, level, false, false);
}

// The view points into the object's own storage and ends with the next change of its name, so a
// caller that goes on to generate names must copy it. An object above the level answers with the
// name it has.
std::u16string_view GetLabelText(GObj* object, int32_t level) {
  EnsureLabelLevel(level, object);
  return LabelTextOf(object);
}

size_t GetKindAndLabelText(char16_t* buffer, GObj* object, int32_t form, int32_t level, size_t size, bool terminate) {
  std::u16string whole = GetTypeNameField(GetEffectiveGenus(object), form, 0);
  whole += u' ';
  // Shown in lists, titles and menus, where no subscript is drawn lowered.
  whole += LabelAsPlainText(GetLabelText(object, level));
  if (buffer && size > 0) {
    // A text of 7 characters with size 5 and terminate copies 4 characters and a zero, and the
    // answer is 8. A null buffer or a size of 0 copies nothing and still gives the length needed.
    const size_t room = terminate ? size - 1 : size;
    const size_t n = std::min(whole.size(), room);
    std::copy_n(whole.data(), n, buffer);
    if (terminate) buffer[n] = 0;
  }
  return whole.size() + (terminate ? 1 : 0);
}

// The text must not be a part of this object's own long name, since StoreLabelText frees that
// block before it copies.
int32_t SetObjectLabel(GObj* object, std::u16string_view text, bool dependents) {
  // The same name: nothing to redraw, nothing derived changes.
  if (LabelTextOf(object) == text) return 0;
  NoteLookChange(object);
  // The old place is invalidated while the old text and its measurements are still there, as the
  // next step discards them.
  if (IsShownOnSketch(object)) InvalidateLabel(object);
  FreeLabelTree(object);
  // When a long name cannot be stored the label is empty, and the steps below still run so that
  // the layout and the dependents match that state.
  const int32_t result = StoreLabelText(object->label, text);
  const int32_t appearanceClass = ObjectAppearanceClass(object);
  if (appearanceClass != 1 && appearanceClass != kNoAppearanceClass) {
    GObj_RelayoutCaption(object->label.shown != 0 || object->kind == kButtonKind, object);
  }
  if (object->label.shown) {
    // The new text may have another size, so the label is positioned before its new area is
    // invalidated.
    RepositionLabel(object);
    if (IsDefinedAndShown(object)) InvalidateLabel(object);
  }
  // Left to the end because the dependents read the new text when they are composed again.
  if (dependents) MarkLabelDependents(object);
  return result;
}

void SetUserLabel(GObj* object, std::u16string_view text, bool redraw) {
  if (redraw && IsShownOnSketch(object)) InvalidateLabel(object);
  NoteLookChange(object);
  // Set before the text is stored, so that typing the name the object already shows still makes it
  // a user name, which later changes to its parents leave alone.
  object->label.level = kLabelLevelUser;
  SetObjectLabel(object, text.substr(0, std::min(text.size(), kLabelTextLimit)), true);
}

// Works in two stages: names composed from this object are made again, level by level through
// nested calls, and then the outermost call refreshes the marked captions. Renaming A to P turns
// the segment "AB" into "PB", whose own dependents follow.
void MarkLabelDependents(GObj* object) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  const bool outermost = g_markDependentsDepth == 0;
  ++g_markDependentsDepth;
  if (outermost && IsLinked(object) && kinds.AcceptsNameReference(object, 0)) MarkForCaptionRefresh(object);

  const int32_t savedLevel = object->label.level;
  // A child composing its name asks for this object's name in turn. The raised level makes that
  // request return at once with the text just stored.
  object->label.level = kLabelLevelComposing;
  for (size_t i = 0; i < PointerList_Count(object->children); ++i) {
    auto* child = static_cast<GObj*>(PointerList_At(object->children, i));
    const int32_t level = child->label.level;
    // A button's first name is its caption, which names its targets: it
    // follows them as a name composed from them does, and is made so again
    // when a file is read, since such names are not stored.
    const bool buttonCaption = level == kLabelLevelSerial && child->kind == kButtonKind;
    if ((level >= kLabelLevelComposed && level <= kLabelLevelDefault) || buttonCaption) {
      // The child is made again at its own level. If its text changes, SetObjectLabel calls back
      // into this function for the child's dependents.
      GenerateObjectLabelAnew(child, level, true, false);
    }
    // Asked for every child, whether or not its name was regenerated, since a caption can show
    // this name without being named after it.
    if (IsLinked(child) && kinds.AcceptsNameReference(child, 1)) MarkForCaptionRefresh(child);
  }
  object->label.level = savedLevel;

  if (outermost) {
    // Captions that show a refreshed caption are refreshed in their turn; a
    // pass that finds nothing marked ends a count that went astray.
    while (FlagMarkCount(kFlagMarkCaptionRefresh) != 0) {
      bool found = false;
      for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
        if (!HasFlagMark(o, kFlagMarkCaptionRefresh)) continue;
        found = true;
        kinds.RefreshCaption(o);
        if (!ClearFlagMark(o, kFlagMarkCaptionRefresh)) continue;
        // Marks set here on objects earlier in the order are missed by the current pass and picked
        // up by the next one, as the outer loop runs until the count is zero.
        for (size_t i = 0; i < PointerList_Count(o->children); ++i) {
          auto* child = static_cast<GObj*>(PointerList_At(o->children, i));
          if (IsLinked(child) && kinds.AcceptsNameReference(child, 2)) MarkForCaptionRefresh(child);
        }
      }
      if (!found) sketch->marks[kFirstFlagMarkSlot + kFlagMarkCaptionRefresh].state = 0;
    }
  }
  // Lowered only after the refresh loop, so a call that comes back here during a refresh counts as
  // nested and adds marks for the running loop instead of starting its own.
  --g_markDependentsDepth;
}

// Objects of an appearance class below 6 that are shown, or hidden by the user, start with a
// serial name, which spends no letter. The rest are asked for level 0. Dependents are not updated.
void InitObjectLabel(GObj* object) {
  const int32_t appearanceClass = ObjectAppearanceClass(object);
  const int32_t level =
      appearanceClass < 6 && (object->visibility == kObjectShown || object->visibility == kObjectHiddenByUser) ? 1 : 0;
  if (object->label.tree) FreeLabelTree(object);
  GenerateObjectLabel(object, level, nullptr, false, false);
  object->label.parameter = kLabelNotPlaced;
  object->label.anchorOffset = kDefaultLabelOffset;
  if (object->kind == kAngleMarkKind) {
    // Shifts the label back by half its size, centring it on its anchor: width 20 and height 10
    // give (-10, -5). An unmeasured size of -1 counts as 0 and gives no shift.
    object->label.anchorOffset = SketchPoint{static_cast<int16_t>(-std::max<int16_t>(object->labelWidth, 0) / 2),
                                             static_cast<int16_t>(-std::max<int16_t>(object->labelHeight, 0) / 2)};
  }
}

}  // namespace vgp

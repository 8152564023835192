// What an older generation can hold opens again exactly: a sketch with one
// object of every form the older files have, in the state they can hold (a
// palette colour, a stored line style, a label of the record's styles and
// the place the record keeps for it, the header's precisions, the options
// the older buttons have), is written in both older formats by the test's
// own writer, read back by the legacy reader and compared object by object
// with the rules of the current format's round trip: kind, row, parents,
// visibility, colour, style, label, appearance, opacity and geometry to
// the bit, and every record the current format writes for it.
//
// The writer's table says how each kind and row is held. Everything else
// has no older form that reads back unchanged and is left out, with its
// dependents: loci (rebuilt from their driver with samples of their own),
// coordinate systems and their axes (rebuilt over hidden unit points of the
// reader's own), tables (they hold numbers, not what they tabulate),
// animate buttons (their settings beyond the old directions and speed
// classes have no older form), move and presentation buttons, dilations by
// a marked ratio (rebuilt over a hidden ratio and a shared parameter of the
// reader's own), calculations of parents (rebuilt over hidden coordinates), and
// what the older generations never had: functions, plots, parameters,
// iterations, pictures, custom transformations, further pages and tools.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/genera_templates.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/object_description.h"
#include "VGPCore/document/legacy/legacy_fixture.h"
#include "VGPCore/document/legacy/older_generation_writer.h"
#include "VGPCore/document/preferences/pref_group_table.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp::testing {
namespace {

using namespace older;

constexpr int32_t kSegmentLengthRow = 43;
constexpr int32_t kPerpendicularRow = 5;
constexpr int32_t kParallelRow = 6;
constexpr int32_t kDilateByFixedRatioRow = 37;
constexpr uint8_t kMeasureLength = 0;
constexpr int32_t kBisectorRow = 7;
constexpr int32_t kInchUnit = 2;  // the distance unit
constexpr int32_t kFreeTextGenus = 19;
constexpr int32_t kArcThroughPointsRow = 93;
constexpr int32_t kSectorRow = 94;
constexpr int32_t kArcSegmentRow = 95;
constexpr uint8_t kClassArc = 10;
constexpr uint8_t kClassArcInterior = 11;
// Rows whose objects take the first objects that fit their genera
// template; the measurements read the older measure codes' rows.
const int32_t kRowsByTemplate[] = {kCircleCentreRadiusRow,
                                   kBisectorRow,
                                   kArcThroughPointsRow,
                                   kArcOnCircleRow,
                                   kSectorRow,
                                   kArcSegmentRow,
                                   44,
                                   45,
                                   46,
                                   47,
                                   48,
                                   50,
                                   51,
                                   52,
                                   53,
                                   54,
                                   20,
                                   21,
                                   22,
                                   23,
                                   24,
                                   25,
                                   26,
                                   27,
                                   29,
                                   30,
                                   31,
                                   34,
                                   35,
                                   38,
                                   39,
                                   40};

// The parent orders of the older construction codes this writer uses: the
// reader keeps the stored parents, reverses them, or moves the second to
// the end.
constexpr uint8_t kKept = 0;
constexpr uint8_t kReversed = 1;
constexpr uint8_t kSecondLast = 3;

// The stored parents of an order, from the parents in today's order.
std::vector<uint16_t> StoredParents(std::vector<uint16_t> parents, uint8_t order) {
  if (order == kReversed) std::reverse(parents.begin(), parents.end());
  if (order == kSecondLast && parents.size() > 2) std::rotate(parents.begin() + 1, parents.end() - 1, parents.end());
  return parents;
}

// What follows an older record, by the kind of its object.
enum class OldData { kPoint, kStraight, kCircle, kPolygon, kArc, kMeasure, kCalculation, kText, kButton, kTransform };

// How an object of a kind and construction row is held in an older file:
// its class, genus and construction codes, whether the file keeps its
// parents in reverse, and what follows the record (with the straight
// object's type byte or the measure code).
struct OlderForm {
  int16_t kind;
  int32_t row;
  uint8_t cls;
  uint16_t genus;
  uint8_t cons;
  uint8_t order;  // how the reader rearranges the stored parents
  OldData data;
  uint8_t code = 0;
};

const OlderForm kOlderForms[] = {
    {kPointKind, kFreeRow, kClassPoint, kGenusPoint, 0, kKept, OldData::kPoint},
    {kPointKind, kMidpointRow, kClassPoint, kGenusPoint, 1, kKept, OldData::kPoint},
    {kPointKind, kPointOnPathRow, kClassPoint, kGenusPoint, 9, kKept, OldData::kPoint},
    {kPointKind, kLineLineRow, kClassPoint, kGenusPoint, 4, kKept, OldData::kPoint},
    {kPointKind, kLineCircleFirstRow, kClassPoint, kGenusPoint, 11, kKept, OldData::kPoint},
    {kPointKind, kLineCircleSecondRow, kClassPoint, kGenusPoint, 12, kKept, OldData::kPoint},
    {kPointKind, kCircleCircleFirstRow, kClassPoint, kGenusPoint, 15, kKept, OldData::kPoint},
    {kPointKind, kCircleCircleSecondRow, kClassPoint, kGenusPoint, 16, kKept, OldData::kPoint},
    {kPointKind, kReflectionRow, kClassPoint, kGenusPoint, 3, kKept, OldData::kTransform},
    {kPointKind, kDilateByFixedRatioRow, kClassPoint, kGenusPoint, 5, kKept, OldData::kTransform},
    {kPointKind, kFixedRotationRow, kClassPoint, kGenusPoint, 14, kKept, OldData::kTransform},
    {kPointKind, 20, kClassPoint, kGenusPoint, 24, kKept, OldData::kPoint},
    {kPointKind, 21, kClassPoint, kGenusPoint, 13, kKept, OldData::kTransform},
    {kPointKind, 22, kClassPoint, kGenusPoint, 45, kKept, OldData::kTransform},
    {kPointKind, 23, kClassPoint, kGenusPoint, 44, kKept, OldData::kTransform},
    {kPointKind, 25, kClassPoint, kGenusPoint, 47, kKept, OldData::kTransform},
    {kPointKind, 26, kClassPoint, kGenusPoint, 40, kKept, OldData::kTransform},
    {kPointKind, 27, kClassPoint, kGenusPoint, 39, kKept, OldData::kTransform},
    {kPointKind, 29, kClassPoint, kGenusPoint, 43, kKept, OldData::kTransform},
    {kPointKind, 24, kClassPoint, kGenusPoint, 48, kKept, OldData::kPoint},
    {kPointKind, 30, kClassPoint, kGenusPoint, 42, kSecondLast, OldData::kPoint},
    {kPointKind, 31, kClassPoint, kGenusPoint, 41, kKept, OldData::kPoint},
    {kPointKind, 34, kClassPoint, kGenusPoint, 25, kKept, OldData::kPoint},
    {kPointKind, 35, kClassPoint, kGenusPoint, 37, kKept, OldData::kPoint},
    {kPointKind, 38, kClassPoint, kGenusPoint, 29, kKept, OldData::kPoint},
    {kPointKind, 39, kClassPoint, kGenusPoint, 26, kKept, OldData::kPoint},
    {kPointKind, 40, kClassPoint, kGenusPoint, 38, kKept, OldData::kPoint},
    {kStraightKind, kSegmentRow, kClassStraight, kGenusNone, 2, kReversed, OldData::kStraight, kStraightSegment},
    {kStraightKind, kRayRow, kClassStraight, kGenusNone, 2, kReversed, OldData::kStraight, kStraightRay},
    {kStraightKind, kLineRow, kClassStraight, kGenusNone, 2, kReversed, OldData::kStraight, kStraightLine},
    {kStraightKind, kPerpendicularRow, kClassStraight, kGenusNone, 6, kReversed, OldData::kStraight},
    {kStraightKind, kParallelRow, kClassStraight, kGenusNone, 7, kReversed, OldData::kStraight},
    {kStraightKind, kBisectorRow, kClassStraight, kGenusNone, 20, kKept, OldData::kStraight},
    {kCircleKind, kCircleCentrePointRow, kClassCircle, kGenusNone, 8, kKept, OldData::kCircle},
    {kCircleKind, kCircleCentreRadiusRow, kClassCircle, kGenusNone, 19, kKept, OldData::kCircle},
    {kArcKind, kArcThroughPointsRow, kClassArc, kGenusNone, 32, kKept, OldData::kArc},
    {kArcKind, kArcOnCircleRow, kClassArc, kGenusNone, 34, kKept, OldData::kArc},
    {kArcInteriorKind, kSectorRow, kClassArcInterior, kGenusNone, 35, kKept, OldData::kArc},
    {kArcInteriorKind, kArcSegmentRow, kClassArcInterior, kGenusNone, 36, kKept, OldData::kArc},
    {kPolygonKind, kPolygonRow, kClassPolygon, kGenusNone, 18, kKept, OldData::kPolygon},
    {kMeasurementKind, kSegmentLengthRow, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, kMeasureLength},
    {kMeasurementKind, 44, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 1},
    {kMeasurementKind, 45, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 10},
    {kMeasurementKind, 46, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 2},
    {kMeasurementKind, 51, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 14},
    {kMeasurementKind, 52, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 15},
    {kMeasurementKind, 47, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 3},
    {kMeasurementKind, 48, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 4},
    {kMeasurementKind, 50, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 5},
    {kMeasurementKind, 53, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 8},
    {kMeasurementKind, 54, kClassText, kGenusMeasure, 0, kKept, OldData::kMeasure, 9},
    {kValueKind, kFreeRow, kClassText, kGenusMeasure, 0, kKept, OldData::kCalculation},
    {kTextKind, kFreeRow, kClassText, kGenusFreeText, 0, kKept, OldData::kText},
    {kButtonKind, kButtonRow, kClassButton, kGenusNone, kConsButton, kReversed, OldData::kButton},
};

const OlderForm* FormOf(const GObj* o) {
  for (const OlderForm& form : kOlderForms) {
    if (form.kind == o->kind && form.row == o->constraint) return &form;
  }
  return nullptr;
}

// The old button types of today's hide and show buttons; the others have
// no form the older reader gives back unchanged.
std::optional<uint8_t> OldButtonType(const GObj* o) {
  const ButtonObject* button = ButtonOf(o);
  if (!button) return std::nullopt;
  if (button->type == kHideButton) return kOldHide;
  if (button->type == kShowButton) return kOldShow;
  return std::nullopt;
}

uint32_t PaletteWord(uint8_t index) {
  const OldRgb rgb = kOldPalette[index];
  return uint32_t{rgb.red} | (uint32_t{rgb.green} << 8) | (uint32_t{rgb.blue} << 16);
}

// The stored label size a native file gives back as `size`, or 0.
uint16_t NativeLabelSize(int32_t size) {
  for (uint16_t stored = 1; stored < 200; ++stored) {
    if ((96 * stored + 36) / 72 == size) return stored;
  }
  return 0;
}

// The record's two stored values of a transformation, from its block by
// its layout: an angle in radians or a ratio first, or distances in 1/96
// inch (native) or 1/72 inch (big-endian), a polar pair as a vector whose
// direction is the angle, y growing downwards.
void StoreTransformValues(const GObj* o, bool big, OldObject& old) {
  const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{o->constraint});
  const TransformLayout* layout = TransformLayoutAt(RawValue(record->namingClass));
  if (!layout) return;
  const TransformBlock block = TransformObject_Block(o);
  const double perPixel = (big ? 72.0 : 96.0) / PixelsPerUnit(GlobalPreferences(), kInchUnit);
  double first = 0;
  double second = 0;
  if (layout->flags & kTransformBlockAngle) first = block.angle.angle;
  if (layout->flags & kTransformBlockRatio) first = block.ratio;
  if (layout->flags & kTransformBlockFirstDistance) first = block.first.pixels * perPixel;
  if (layout->flags & kTransformBlockSecondDistance) second = block.second.pixels * perPixel;
  if (layout->flags & kTransformPolar) {
    const double length = block.first.pixels * perPixel;
    first = length * block.angle.cos;
    second = -length * block.angle.sin;
  }
  old.values[0] = static_cast<float>(first);
  old.values[1] = static_cast<float>(second);
}

// A block of the row's layout that an older record holds exactly: an angle
// of 0.5 radians (0 for a polar pair) and a ratio of 0.5, which the record
// keeps in one value, and distances of 32 and 16 pixels.
ListHandle HoldableTransformBlock(int32_t row) {
  const int32_t naming = RawValue(ConstraintRecordAt(ConstraintRow{row})->namingClass);
  const TransformLayout* layout = TransformLayoutAt(naming);
  if (!layout) return 0;
  const double angle = (layout->flags & kTransformPolar) ? 0.0 : 0.5;
  TransformBlock block;
  block.angle.angle = angle;
  block.angle.sin = std::sin(angle);
  block.angle.cos = std::cos(angle);
  block.ratio = 0.5;
  block.first.pixels = block.first.value = 32;
  block.second.pixels = block.second.value = 16;
  ListHandle list = 0;
  return TransformBlock_MakeList(naming, block, &list) ? list : 0;
}

class OlderGenerationRoundTrip : public LegacyDocumentTest {
 protected:
  // Gives every object of the sketch the state an older record can hold:
  // a palette colour, one of the three stored line styles, a label set by
  // the user and the older interior opacity; the font is the first (the
  // older files name theirs in a trailer this writer does not write).
  void HoldableState() {
    const uint8_t colours[] = {4, 12, 20, 8, 16, 24, 13, 5};
    size_t i = 0;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder, ++i) {
      o->color = PaletteWord(colours[i % std::size(colours)]);
      o->style[0] = 1;
      o->style[1] = 2;
      o->style[2] = 1;
      if (!LabelTextOf(o).empty()) o->label.level = 7;
      o->appearance.fields[kStyleFont] = 1;
      // A native file stores sizes in points, which give back only some
      // sizes in pixels: the next of those.
      int16_t& size = o->appearance.fields[kStyleSize];
      while (size < 127 && NativeLabelSize(size) == 0) ++size;
      // The label's place: points keep their offsets; circles, arcs and
      // their interiors place theirs by the direction the record stores,
      // (1, -1) here; polygons a stored fraction along the boundary; the
      // others keep none.
      if (o->kind != kPointKind) o->label.anchorOffset = SketchPoint{0, 0};
      // A point's label is placed among the objects around it, as the
      // program places the label of a point it makes.
      if (o->kind == kPointKind) PlaceLabelAfterRead(o);
      if (o->kind == kCircleKind) {
        o->label.parameter = std::atan2(1.0, 1.0);
        o->label.anchorOffset = SketchPoint{16, -10};
      }
      if (o->kind == kPolygonKind) o->label.parameter = static_cast<double>(0.5f) / PointerList_Count(o->parents);
      // What the older measurements show, by their measure codes.
      if (const OlderForm* form = FormOf(o); form && form->data == OldData::kMeasure) {
        ValuePartOf(o)->displayMode = o->constraint == 44 || o->constraint == 45 ? 1 : 0;
      }
      // An older calculation shows the precision the header gives values.
      if (o->kind == kValueKind) ValuePartOf(o)->precision = sketch_->preferences.precisions[2];
      // The older hide and show buttons have no options of their own.
      if (ButtonObject* button = ButtonOf(o)) button->options = button->type == kShowButton ? 1 : 0;
      if (o->flags > 1) o->flags = 1;
      const uint32_t traits = ObjectStyleTraits(o);
      if (o->kind != kPictureKind && (traits & style_trait::kOpacity)) {
        SetObjectOpacity(o, GlobalPreferences().oldInteriorOpacity);
      }
    }
  }

  // The file number of each object written, 0 for one left out.
  struct Written {
    std::vector<OldObject> objects;
    std::vector<GObj*> sources;
  };

  // Writes every object of the sketch that has an older form and whose
  // parents were written; the others are left out.
  Written Write(bool big) {
    Written out;
    std::map<GObj*, uint16_t> numbers;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      const OlderForm* form = FormOf(o);
      if (!form) continue;
      if (form->data == OldData::kButton && !OldButtonType(o)) continue;
      size_t count = 0;
      GObj* const* parents = ParentsOf(o, &count);
      std::vector<uint16_t> stored;
      bool all = true;
      for (size_t k = 0; k < count; ++k) {
        const auto found = numbers.find(parents[k]);
        if (found == numbers.end()) {
          all = false;
          break;
        }
        stored.push_back(found->second);
      }
      if (!all) continue;
      stored = StoredParents(stored, form->order);
      OldObject old;
      old.cls = form->cls;
      old.genus = form->genus;
      old.cons = form->cons;
      old.parents = stored;
      old.hidden = o->visibility == kObjectHiddenByUser;
      old.secondWord = static_cast<uint8_t>(o->flags);
      old.lineStyle = o->style[0] == 2 ? 1 : o->style[1] == 1 ? 2 : 0;
      for (uint8_t c = 0; c < std::size(kOldPalette); ++c) {
        if (PaletteWord(c) == o->color) old.color = c;
      }
      for (char16_t ch : LabelTextOf(o)) old.label += static_cast<char>(ch);
      old.labelShown = o->label.shown != 0;
      const int16_t* fields = o->appearance.fields;
      old.labelSize = big ? static_cast<uint16_t>(fields[kStyleSize]) : NativeLabelSize(fields[kStyleSize]);
      old.labelFlags = static_cast<uint16_t>((fields[kStyleWeight] == 2 ? 1 : 0) | (fields[kStyleSlant] == 2 ? 2 : 0) |
                                             (fields[kStyleUnderline] == 2 ? 4 : 0));
      old.x = o->bounds.left;
      old.y = o->bounds.top;
      switch (form->data) {
        case OldData::kPoint:
        case OldData::kTransform: {
          const PointD at = PointPosition(o);
          old.data = PointData(static_cast<float>(at.x), static_cast<float>(at.y), o->label.anchorOffset.x,
                               o->label.anchorOffset.y);
          old.labelOffsetStored = true;
          if (form->data == OldData::kTransform) StoreTransformValues(o, big, old);
          break;
        }
        case OldData::kStraight:
          old.data = StraightData(form->code);
          break;
        case OldData::kCircle:
          old.data = CircleData();
          break;
        case OldData::kArc:
          old.data = ArcData();
          break;
        case OldData::kPolygon:
          old.data = PolygonData(static_cast<uint16_t>(count));
          break;
        case OldData::kMeasure:
          old.data = MeasureData(form->code);
          break;
        case OldData::kCalculation: {
          const auto* value = reinterpret_cast<const ValueObject*>(o);
          if (value->tokenCount != 1 || value->tokens[0] > 9) continue;
          old.data = NumberCalculation(static_cast<uint16_t>(value->tokens[0]));
          break;
        }
        case OldData::kText: {
          const TextObject* text = TextObjectOf(o);
          old.data = TextData(text && text->caption ? PrintMfsPlainText(text->caption, 0) : std::string());
          break;
        }
        case OldData::kButton: {
          const ButtonObject* button = ButtonOf(o);
          old.x = static_cast<int16_t>(button->x);
          old.y = static_cast<int16_t>(button->y);
          old.data = ButtonData(*OldButtonType(o), 0);
          break;
        }
      }
      out.objects.push_back(std::move(old));
      out.sources.push_back(o);
      numbers[o] = static_cast<uint16_t>(out.objects.size());
    }
    return out;
  }

  // Lays out every object of the sketch, as showing it does: captions and
  // buttons take their boxes.
  static void LayOut(Sketch* sketch) {
    Sketch* previous = nullptr;
    SetCurrentSketch(sketch, &previous);
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) GObj_RefreshLayout(o);
    SetCurrentSketch(previous);
  }

  int32_t OpenOld(const Bytes& bytes) {
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(Bytes(bytes), h), 0);
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentFile(h, nullptr, false, &opened_, outcome);
    Stream_CloseMemory(h);
    return result;
  }

  // The first object of the sketch of the genus (or of either of a choice)
  // that is defined and not taken yet.
  GObj* Fit(uint16_t code, uint16_t other, const std::vector<GObj*>& taken) const {
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (!o->defined || std::find(taken.begin(), taken.end(), o) != taken.end()) continue;
      if (GenusIsA(GenusRow{o->genus}, GenusRow{code}) ||
          (other != 0 && GenusIsA(GenusRow{o->genus}, GenusRow{other}))) {
        return o;
      }
    }
    return nullptr;
  }

  // A new object of the row over the first objects that fit its genera
  // template, a repeated code taken three times, then twice; undefined when
  // no count gives a defined one; or null.
  GObj* BuildByTemplate(int32_t row) {
    namespace gt = genera_template;
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
    const std::span<const uint16_t> codes = GeneraTemplate(record->generaTemplate);
    GObj* undefined = nullptr;
    for (int repeats : {3, 2}) {
      std::vector<GObj*> parents;
      size_t at = !codes.empty() && codes[0] == gt::kCountVariant ? 3 : 0;
      bool fits = true;
      while (fits && at < codes.size() && codes[at] != gt::kEnd && codes[at] != gt::kStop) {
        const bool repeated = codes[at] == gt::kRepeat;
        if (repeated) ++at;
        if (at >= codes.size()) break;
        uint16_t code = codes[at], other = 0;
        size_t length = 1;
        if (code == gt::kChoice) {
          code = codes[at + 1];
          other = codes[at + 2];
          length = 3;
        }
        for (int i = 0; i < (repeated ? repeats : 1) && fits; ++i) {
          GObj* fit = Fit(code, other, parents);
          fits = fit != nullptr;
          if (fit) parents.push_back(fit);
        }
        if (repeated) break;
        at += length;
      }
      if (!fits) continue;
      ListHandle list = 0;
      for (GObj* p : parents) EXPECT_TRUE(PointerList_Append(&list, p));
      uint16_t flags = 0;
      const ListHandle block = ConstraintRecordAt(ConstraintRow{row})->parameterStream != ParamStreamId::kNone
                                   ? HoldableTransformBlock(row)
                                   : 0;
      GObj* made = CreateConstrainedObject(0, ConstraintRow{row}, list, nullptr, block, true, false, &flags);
      if (!made || flags != kCreatedNew) continue;
      RecomputeObject(made, nullptr, false);
      if (made->defined) {
        if (undefined) DestroyObject(undefined, true, true);
        return made;
      }
      // An undefined object is a state the program has too; it is kept when
      // no other count of parents gives a defined one.
      if (undefined) {
        DestroyObject(made, true, true);
      } else {
        undefined = made;
      }
    }
    return undefined;
  }

  // One object of every older form, with parents the forms can hold, and a
  // few objects that have none.
  void BuildHoldable() {
    GObj* a = FreePoint(100, 100);
    GObj* b = FreePoint(160, 100);
    GObj* c = FreePoint(120, 180);
    GObj* d = FreePoint(220, 140);
    GObj* ab = Segment(a, b);
    Segment(c, d);
    SetObjectHidden(Build(kMidpointRow, {ab}), kObjectHiddenByUser, false);
    GObj* line = Line(a, c);
    Ray(b, d);
    GObj* circle = Circle(a, b);
    GObj* other = Circle(d, c);
    // At the start of the circle's parameter, where its place is exact.
    OnPath(circle, 0.0);
    Build(kLineLineRow, {line, Line(b, d)});
    Build(kLineCircleFirstRow, {line, circle});
    Build(kLineCircleSecondRow, {line, circle});
    Build(kCircleCircleFirstRow, {circle, other});
    Build(kCircleCircleSecondRow, {circle, other});
    Build(kPerpendicularRow, {d, line});
    Build(kParallelRow, {d, line});
    Polygon({a, b, c});
    Build(kReflectionRow, {d, line});
    TransformBlock ratio;
    ratio.ratio = 0.5;
    ListHandle list = 0;
    ASSERT_TRUE(TransformBlock_MakeList(
        RawValue(ConstraintRecordAt(ConstraintRow{kDilateByFixedRatioRow})->namingClass), ratio, &list));
    Build(kDilateByFixedRatioRow, {d, a}, list);
    TransformBlock turn;
    turn.angle.angle = 0.5;
    turn.angle.sin = std::sin(0.5);
    turn.angle.cos = std::cos(0.5);
    list = 0;
    ASSERT_TRUE(TransformBlock_MakeList(RawValue(ConstraintRecordAt(ConstraintRow{kFixedRotationRow})->namingClass),
                                        turn, &list));
    Build(kFixedRotationRow, {d, a}, list);
    Build(kSegmentLengthRow, {ab});
    Parameter(static_cast<ExpressionToken>(token::kDigit0 + 7));
    TextBlockInit text;
    text.caption = PlainTextToMfs(u"Hello");
    text.hasPosition = true;
    text.x = 40;
    text.y = 300;
    GObj prototype{};
    prototype.kind = kTextKind;
    prototype.genus = kFreeTextGenus;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* made = CreateObject(prototype, &text, 0, 0, nullptr, true, false, &flags, false);
    ASSERT_NE(made, nullptr);
    RecomputeObject(made, nullptr, false);
    for (int32_t row : kRowsByTemplate) EXPECT_NE(BuildByTemplate(row), nullptr) << "row " << row;
    ASSERT_NE(Button_Create(kHideButton, {circle}, nullptr, false, false), nullptr);
    ASSERT_NE(Button_Create(kShowButton, {circle}, nullptr, false, false), nullptr);
  }
};

TEST_F(OlderGenerationRoundTrip, EveryFormOfTheOlderFilesOpensAgainObjectByObject) {
  BuildHoldable();
  HoldableState();
  std::set<int32_t> formsWritten;
  for (const bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "native");
    const Written written = Write(big);
    // The described sources, with their parents numbered among the objects written.
    LayOut(sketch_);
    const std::vector<std::vector<uint8_t>> sourceRecords = ObjectRecordsOf(sketch_, written.sources);
    std::vector<std::string> expected;
    for (GObj* o : written.sources) expected.push_back(DescribeObject(o, written.sources));
    for (size_t i = 0; i < std::size(kOlderForms); ++i) {
      for (GObj* o : written.sources) {
        if (FormOf(o) == &kOlderForms[i]) formsWritten.insert(static_cast<int32_t>(i));
      }
    }
    const SketchDefaults& defaults = sketch_->preferences;
    const OldPrecisions precisions{static_cast<uint16_t>(defaults.precisions[0]),
                                   static_cast<uint16_t>(defaults.precisions[1]),
                                   static_cast<uint16_t>(defaults.precisions[2])};
    ASSERT_EQ(OpenOld(Document(written.objects, big, precisions)), 0) << "nothing dropped, nothing noted";
    ASSERT_NE(OpenedPage(), nullptr);
    LayOut(OpenedPage());
    const std::vector<std::string> read = DescribeSketch(OpenedPage());
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], expected[i]) << "object " << i;
    // What opened saves again in the current format, every record as the
    // objects it came from write it: no object is left out.
    const std::vector<std::vector<uint8_t>> records = SketchRecords(OpenedPage());
    ASSERT_EQ(records.size(), sourceRecords.size());
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_FALSE(records[i].empty()) << "object " << i << " saves nothing";
      EXPECT_EQ(records[i], sourceRecords[i]) << "records of object " << i << ": " << expected[i];
    }
    SetCurrentSketch(sketch_);
  }
  EXPECT_EQ(formsWritten.size(), std::size(kOlderForms)) << "a form of the table that nothing here wrote";
}

// An older file may give a free text or point a genus code without a
// counterpart today; the object opens as today's free text or point, and
// saves again instead of being left out of the next save.
TEST_F(OlderGenerationRoundTrip, AFreeTextOrPointOfAGenusWithoutCounterpartSavesAgain) {
  OldObject text;
  text.cls = kClassText;
  text.genus = kGenusNone;
  text.x = 50;
  text.y = 60;
  text.data = TextData("Note");
  OldObject point;
  point.genus = kGenusNone;
  point.data = PointData(100, 120);
  for (const bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "native");
    ASSERT_EQ(OpenOld(Document({text, point}, big)), 0);
    const std::vector<GObj*> objects = OpenedObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->genus, kFreeTextGenus);
    EXPECT_EQ(objects[1]->genus, kPointGenus);
    const std::vector<std::vector<uint8_t>> records = SketchRecords(OpenedPage());
    for (size_t i = 0; i < records.size(); ++i) EXPECT_FALSE(records[i].empty()) << "object " << i << " saves nothing";
    SetCurrentSketch(sketch_);
  }
}

}  // namespace
}  // namespace vgp::testing

// One object's line of the construction: its row, its arguments and its format.

#include <cmath>
#include <cstring>

#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_plain_text.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/web_export/web_export.h"
#include "VGPCore/document/web_export/web_export_table.h"
#include "VGPCore/document/web_export/web_export_text.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/symbol_text.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/records/value_caption_seam.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {

namespace {

constexpr int32_t kFunctionPlotGenus = 55;
constexpr int32_t kFirstCombinedGenus = 77;
constexpr int32_t kCoordinatesRow = 57;
constexpr int32_t kLabelCharacters = 80;
constexpr size_t kWordsPerReal = 2;
constexpr size_t kAnimationSettingWords = 8;

GObj* ParentAt(const GObj* object, size_t i) { return static_cast<GObj*>(PointerList_At(object->parents, i)); }
size_t ParentCount(const GObj* object) { return PointerList_Count(object->parents); }

// The number the object's line carries (its stamp less one).
int32_t LineNumber(const GObj* object) { return object->visitStamp - 1; }

// The reals of the parameter block, as 32-bit words: the cursor counts words.
size_t BlockWords(const GObj* object) { return PointerList_Count(object->parameterBlock) * kArenaWordBytes / 4; }
const uint32_t* BlockData(const GObj* object) {
  return object->parameterBlock ? static_cast<const uint32_t*>(PointerList_Data(object->parameterBlock)) : nullptr;
}
// The real at a word offset; 0 beyond the block, so a short block never reads past its end.
double RealAt(const GObj* object, size_t word) {
  if (word + kWordsPerReal > BlockWords(object)) return 0.0;
  double value;
  std::memcpy(&value, BlockData(object) + word, sizeof value);
  return value;
}
// The cursor moves on even when the block has ended, so arguments past a short block read 0 one
// after another.
double NextReal(WebExportWriter& w) {
  const double value = RealAt(w.object, w.cursorWords);
  w.cursorWords += kWordsPerReal;
  return value;
}

// A text's own caption comes first, then that of a value; null stands for an object with neither,
// and the callers test for it.
MfsNode* CaptionOf(GObj* object) {
  if (TextObject* text = TextObjectOf(object)) return text->caption;
  if (ValuePart* value = ValuePartOf(object)) return value->caption;
  return nullptr;
}

std::string CaptionText(GObj* object) {
  MfsNode* caption = CaptionOf(object);
  if (!caption) return {};
  // The page draws captions as plain text: a symbol is written as the
  // character the window draws, a name under a bar keeps its bar.
  MfsPrintOptions options;
  options.flags = kMfsPrintPlain | kMfsPrintColumnsAsRows | kMfsPrintAsShown;
  std::string utf8;
  AppendUtf8(&utf8, PrintMfs(caption, &options));
  return utf8;
}

// The page shows names as plain text: a subscript the sketch draws lowered
// is written in subscript characters, as the window shows it.
void AppendLabel(WebExportWriter& w, const GObj* object) {
  std::string utf8;
  const std::u16string plain = LabelAsPlainText(LabelTextOf(object));
  AppendUtf8(&utf8, CutAtCharacter(plain, kLabelCharacters));
  AppendWebQuoted(w.text, utf8);
}

bool IsButtonOfType(const GObj* object, int32_t type) {
  const auto* button = reinterpret_cast<const ButtonObject*>(object);
  return object->constraint == kButtonRow && object->kind == kButtonKind && button->type == type;
}
int32_t ButtonType(const GObj* object) {
  return object->kind == kButtonKind ? reinterpret_cast<const ButtonObject*>(object)->type : -1;
}

// The row's constraint, its kind and its extra test must all agree. kWebAnyKind lets each kind
// through, and a test not listed in the switch refuses the row.
bool RowFits(const WebExportRow& row, const GObj* object) {
  if (row.constraint != object->constraint) return false;
  if (row.kind != kWebAnyKind && row.kind != object->kind) return false;
  switch (row.test) {
    case kWebTestAlways:
      return true;
    case kWebTestParentCount:
      return static_cast<int32_t>(ParentCount(object)) == row.testValue;
    case kWebTestButtonType:
      return ButtonType(object) == row.testValue;
    case kWebTestAxisVertical: {
      const AxisObject* axis = object->kind == kAxisKind ? AxisOf(object) : nullptr;
      // A vertical axis counts as 1 and a horizontal one as 0; an object of another kind fits
      // neither.
      return axis && (axis->horizontal ? 0 : 1) == row.testValue;
    }
    case kWebTestGenusIs:
      return GenusIsA(GenusRow{object->genus}, GenusRow{row.testValue});
    case kWebTestGenusIsNot:
      return !GenusIsA(GenusRow{object->genus}, GenusRow{row.testValue});
    case kWebTestColorScheme: {
      if (object->constraint != kColorByValueRow) return row.testValue == 0;
      const uint32_t* words = BlockData(object);
      // The scheme is bits 4 to 7 of the block's first word, compared unshifted: 0x23 gives 0x20,
      // not 2. An empty block fits no row.
      return words && BlockWords(object) > 0 && static_cast<int32_t>(words[0] & 0xF0) == row.testValue;
    }
    case kWebTestToggle: {
      if (object->kind != kButtonKind) return false;
      const auto* button = reinterpret_cast<const ButtonObject*>(object);
      return (button->options & button_option::kToggle) != 0 &&
             (button->type == kHideButton || button->type == kShowButton);
    }
    case kWebTestNotSelectable:
      // The selectable box of the object's properties lives in this word.
      return object->handlesFlag == 0;
  }
  return false;
}

bool IsExportable(const GObj* object) {
  const size_t parents = ParentCount(object);
  for (size_t i = 0; i < parents; ++i) {
    // A skipped parent has no line number to refer to, so the object is skipped too, and its own
    // stamp of 1 then passes this on to its children.
    if (ParentAt(object, i)->visitStamp == 1) return false;
  }
  if (object->kind == kMeasurementKind && object->constraint == 0) {
    const ValuePart* value = ValuePartOf(object);
    if (!object->defined || !value || !value->valueValid) return false;
  }
  if (object->constraint == kPathLocusRow || object->constraint == kPathImageRow) {
    // Three parents are needed before their kinds are read. The first must then be a point or a
    // straight object, the second one of the five path kinds below and the third a point.
    if (parents < 3) return false;
    const int32_t first = ParentAt(object, 0)->kind, second = ParentAt(object, 1)->kind,
                  third = ParentAt(object, 2)->kind;
    if (first != kPointKind && first != kStraightKind) return false;
    if (third != kPointKind) return false;
    if (second != kStraightKind && second != kCircleKind && second != kPolygonKind && second != kCircleInteriorKind &&
        second != kAxisKind) {
      return false;
    }
  }
  // WriteAnimateTargets writes each target followed by its first parent as the path, so every
  // target has to be a point on a path.
  if (IsButtonOfType(object, kAnimateButton)) {
    for (size_t i = 0; i < parents; ++i) {
      if (ParentAt(object, i)->constraint != kPointOnPathRow) return false;
    }
  }
  return true;
}

// Asked by WebExport_WriteObject for objects that are not shown: a child that is a text, a tied
// text or a hide or show button makes them keep captions, labels and style in their line. The
// child's own visibility does not count.
bool HasShowingChild(const GObj* object) {
  size_t count = 0;
  ListItem* children = PointerList_Items(object->children, &count);
  for (size_t i = 0; i < count; ++i) {
    const auto* child = static_cast<const GObj*>(children[i]);
    if (child->constraint == kTextRow || child->constraint == kTiedTextRow) return true;
    if (IsButtonOfType(child, kHideButton) || IsButtonOfType(child, kShowButton)) return true;
  }
  return false;
}

// Writes x and y from the top-left corner of the visible window. A point gives its own position;
// other objects give the corner of their bounds, moved further for captions.
void WritePosition(WebExportWriter& w) {
  GObj* object = w.object;
  const Rect16& window = w.sketch->visibleRect;
  double x, y;
  if (object->kind == kPointKind) {
    const PointD at = PointPosition(object);
    x = at.x;
    y = at.y;
  } else {
    x = object->bounds.left;
    y = object->bounds.top;
    if (object->kind == kTextKind || object->kind == kMeasurementKind || object->kind == kValueKind) {
      if (MfsNode* caption = CaptionOf(object)) {
        // The ascent comes from the caption's layout, so a changed caption is laid out first. It
        // moves y from the top of the text to its baseline: for a text, top 100, ascent 12 and
        // window top 20 give 92.
        if (caption->dirty != kMfsClean) GObj_RefreshLayout(object);
        y += caption->ascent;
      }
      if (object->kind != kTextKind) {
        x += CurrentViewMetrics().captionMargins[0];
        y += CurrentViewMetrics().captionMargins[1];
      }
    }
  }
  w.Item();
  AppendWebReal(w.text, x - window.left);
  w.text += ',';
  AppendWebReal(w.text, y - window.top);
}

void WriteNumber(WebExportWriter& w, int32_t number) {
  w.Item();
  AppendWebInteger(w.text, number);
}
void WriteReal(WebExportWriter& w, double value) {
  w.Item();
  AppendWebReal(w.text, value);
}
void WriteQuoted(WebExportWriter& w, std::string_view utf8) {
  w.Item();
  AppendWebQuoted(w.text, utf8);
}

void WriteCaptionValue(WebExportWriter& w) {
  if (!w.fullFormat) return WriteQuoted(w, {});
  const std::string caption = CaptionText(w.object);
  const char mark = w.object->constraint == kCoordinatesRow ? ':' : '=';
  // The prefix ends behind the mark and one space after it: "AB = 3.5" gives "AB = ". A caption
  // without the mark gives an empty string.
  const size_t at = caption.find(mark);
  if (at == std::string::npos) return WriteQuoted(w, {});
  size_t end = at + 1;
  if (end < caption.size() && caption[end] == ' ') ++end;
  WriteQuoted(w, std::string_view(caption).substr(0, end));
}

// An angle or a length typed with its unit is kept in radians or pixels; the
// page computes in the units it measures in, as the window shows them.
double PageConstant(const Sketch* sketch, ExpressionToken tokenClass, double value) {
  // A right angle kept as pi/2 becomes 90 when the page measures in degrees, and a length of 100
  // pixels at 50 pixels per unit becomes 2. Plain constants pass unchanged.
  if (tokenClass == token::kAngleConstant && WebPageMeasuresInDegrees(sketch)) return value * kRadiansToDegrees;
  if (tokenClass == token::kDistanceConstant) return value / WebPagePixelsPerUnit(sketch);
  return value;
}

// Writes the compiled tokens in their stored order, with a space behind each. Without a compiled
// expression the argument is an empty string.
void WriteExpression(WebExportWriter& w) {
  const ValueObject* value = ValueObjectOf(w.object);
  std::string text;
  if (value && value->compiled) {
    const CompiledExpression& compiled = *value->compiled;
    const bool calculation = value->expressionClass == kFormCalculation;
    for (const ExpressionToken t : compiled.tokens) {
      const ExpressionToken tokenClass = token::ClassOf(t);
      const uint16_t index = token::OperandOf(t);
      if (tokenClass == token::kOperatorClass || tokenClass == token::kFunctionClass) {
        const std::string_view name = ExchangeNameOf(t);
        if (name.empty()) continue;
        text += name;
      } else if (tokenClass == token::kConstant || tokenClass == token::kAngleConstant ||
                 tokenClass == token::kDistanceConstant) {
        // Constant 0 stands for the variable in anything but a calculation, so it is written as x
        // and its stored number is not used.
        if (tokenClass == token::kConstant && index == 0 && !calculation) {
          text += 'x';
        } else {
          const double number =
              PageConstant(w.sketch, tokenClass, index < compiled.constants.size() ? compiled.constants[index] : 0.0);
          // The sign goes behind the number as a mark of its own: -3 is written as 3 followed by
          // an exclamation mark.
          AppendWebReal(text, std::fabs(number));
          if (number < 0) text += " !";
        }
      } else if (tokenClass == token::kParentValue) {
        text += static_cast<char>('A' + index % 26);
      } else if (tokenClass == token::kFunctionCall) {
        text += "@f";
        text += static_cast<char>('A' + index % 26);
      } else {
        continue;
      }
      text += ' ';
    }
  }
  WriteQuoted(w, text);
}

// Writes both captions as one string: hide caption, bar, show caption. Each is read as the label
// text after the button is switched to that mode, and the button's own mode is put back at the
// end.
int32_t WriteToggleCaptions(WebExportWriter& w) {
  auto* button = reinterpret_cast<ButtonObject*>(w.object);
  const int32_t type = button->type;
  if (type != kHideButton && type != kShowButton) return kResultInternal;
  std::string both;
  if (w.fullFormat) {
    for (const int32_t mode : {kHideButton, kShowButton}) {
      HideShowButton_SetMode(mode, w.object);
      if (mode == kShowButton) both += '|';
      AppendUtf8(&both, CutAtCharacter(LabelTextOf(w.object), kLabelCharacters));
    }
    HideShowButton_SetMode(type, w.object);
  }
  WriteQuoted(w, both);
  return 0;
}

// Each target's 32-byte setting: direction in bit 31 and a mode in bits 28..30
// of its first word, the speed packed in its second.
void WriteAnimateTargets(WebExportWriter& w) {
  // Fills four lists in target order: the lines of each target and its path, then speeds,
  // directions and path flags. Entry i of each later list belongs to target i.
  const GObj* button = w.object;
  const size_t targets = ParentCount(button);
  const uint32_t* words = BlockData(button);
  const size_t available = BlockWords(button) / kAnimationSettingWords;
  auto setting = [&](size_t i, size_t word) -> uint32_t {
    // A target whose setting lies beyond the block reads as 0 instead of reaching past its end.
    return words && i < available ? words[i * kAnimationSettingWords + word] : 0;
  };
  for (size_t i = 0; i < targets; ++i) {
    const GObj* target = ParentAt(button, i);
    WriteNumber(w, LineNumber(target));
    if (ParentCount(target) > 0) WriteNumber(w, LineNumber(ParentAt(target, 0)));
  }
  w.text += ")(";
  // The item count starts again with each list, or the next one would open with a comma.
  w.listItems = 0;
  for (size_t i = 0; i < targets; ++i) {
    // Speeds lose their fraction, 3.7 becoming 3, and start at 1, so 0.4 becomes 1. The upper
    // limit of 2.0e9 keeps large speeds below the int32_t maximum before the cast.
    const double speed = std::trunc(UnpackFloat32(setting(i, 1)));
    WriteNumber(w, speed < 1 ? 1 : static_cast<int32_t>(std::min(speed, 2.0e9)));
  }
  w.text += ")(";
  w.listItems = 0;
  for (size_t i = 0; i < targets; ++i) WriteNumber(w, static_cast<int32_t>(setting(i, 0) >> 31));
  w.text += ")(";
  w.listItems = 0;
  for (size_t i = 0; i < targets; ++i) {
    const GObj* target = ParentAt(button, i);
    // The mask drops the direction bit that the shift leaves above the mode: 0x30000000 and
    // 0xB0000000 both give 3.
    const int32_t mode = static_cast<int32_t>((setting(i, 0) >> 28) & 7);
    const int32_t pathKind = ParentCount(target) > 0 ? ParentAt(target, 0)->kind : -1;
    int32_t flag;
    // A straight path gets 1 unless its mode is 2. Other paths get 1 just in mode 0 and for kinds
    // from kCircleKind to kCircleInteriorKind, which relies on the order of those kind numbers.
    if (pathKind == kStraightKind && mode != 2) {
      flag = 1;
    } else if (mode != 0) {
      flag = 0;
    } else {
      flag = pathKind >= kCircleKind && pathKind <= kCircleInteriorKind ? 1 : 0;
    }
    WriteNumber(w, flag);
  }
  w.cursorWords += targets;
}

// Null for anything but a point array with a plot genus below 77. The arguments that need a plot
// turn null into kResultInternal, which ends the export instead of skipping the object.
const PointArrayObject* PlotOf(const GObj* object) {
  if (object->genus >= kFirstCombinedGenus || !GenusIsA(GenusRow{object->genus}, GenusRow{kFunctionPlotGenus}))
    return nullptr;
  return object->kind == kPointArrayKind ? reinterpret_cast<const PointArrayObject*>(object) : nullptr;
}

}  // namespace

// The first fitting row wins, so a row with a narrow test has to stand before a general one for
// the same constraint. Null makes WebExport_WriteObject skip the object.
const WebExportRow* WebExport_FindRow(const GObj* object) {
  for (const WebExportRow& row : kWebExportRows) {
    if (RowFits(row, object)) return &row;
  }
  return nullptr;
}

// Writes one argument of the row. Codes that read reals through the cursor move it on, so their
// order in the row has to follow the order of the values in the parameter block.
int32_t WebExport_WriteArgument(WebExportWriter& w, int32_t code) {
  GObj* object = w.object;
  const size_t parents = ParentCount(object);
  switch (code) {
    case kWebArgPosition:
    case kWebArgButtonPosition:
      WritePosition(w);
      return 0;
    case kWebArgParents:
      for (size_t i = 0; i < parents; ++i) WriteNumber(w, LineNumber(ParentAt(object, i)));
      return 0;
    case kWebArgParentsReversed:
      // The index counts down without passing below zero: three parents give 2, 1, 0, and an empty
      // list gives no turn.
      for (size_t i = parents; i-- > 0;) WriteNumber(w, LineNumber(ParentAt(object, i)));
      return 0;
    case kWebArgParentsFirstLast:
      // The first parent goes last: parents 1, 2, 3 are written as 2, 3, 1.
      for (size_t i = 1; i < parents; ++i) WriteNumber(w, LineNumber(ParentAt(object, i)));
      if (parents > 0) WriteNumber(w, LineNumber(ParentAt(object, 0)));
      return 0;
    case kWebArgParentsLocus:
      for (const size_t i : {size_t{0}, size_t{2}, size_t{1}}) {
        if (i < parents) WriteNumber(w, LineNumber(ParentAt(object, i)));
      }
      return 0;
    case kWebArgNextList:
      w.text += ")(";
      w.listItems = 0;
      return 0;
    case kWebArgReal:
      WriteReal(w, NextReal(w));
      return 0;
    case kWebArgMoveSpeed: {
      const uint16_t speed = object->kind == kButtonKind ? reinterpret_cast<ButtonObject*>(object)->options : 0;
      // Settings 0, 1 and 2 become 1, 3 and 5, and other settings become 0. An object that is no
      // button counts as setting 0.
      WriteNumber(w, speed == 0 ? 1 : speed == 1 ? 3 : speed == 2 ? 5 : 0);
      return 0;
    }
    case kWebArgFirstOfThree: {
      const double first = RealAt(object, w.cursorWords);
      // All three reals are passed although one is written, so the next argument starts six words
      // on rather than two.
      w.cursorWords += 3 * kWordsPerReal;
      WriteReal(w, first);
      return 0;
    }
    case kWebArgRotationAngle: {
      // The first real serves as the sine and the second as the cosine: 1 and 0 give pi/2, written
      // as -pi/2. Four reals are passed in all.
      const double a = RealAt(object, w.cursorWords), b = RealAt(object, w.cursorWords + kWordsPerReal);
      w.cursorWords += 4 * kWordsPerReal;
      // The page's y axis points up, the sketch's down.
      WriteReal(w, -std::atan2(a, b));
      return 0;
    }
    case kWebArgLabel:
      w.Item();
      if (w.fullFormat) {
        AppendLabel(w, object);
      } else {
        w.text += "''";
      }
      return 0;
    case kWebArgCaptionValue:
      WriteCaptionValue(w);
      return 0;
    case kWebArgCaption:
    case kWebArgFunctionCaption:
      WriteQuoted(w, w.fullFormat ? CaptionText(object) : std::string());
      return 0;
    case kWebArgParameterValue: {
      const ValuePart* value = ValuePartOf(object);
      WriteReal(w, value ? value->value : 0.0);
      return 0;
    }
    case kWebArgExpression:
      WriteExpression(w);
      return 0;
    case kWebArgPathParameter: {
      const GObj* path = parents > 0 ? ParentAt(object, 0) : nullptr;
      if (path && (path->kind == kCircleKind || path->kind == kCircleInteriorKind)) {
        // A circle and its interior keep the cosine and sine of the angle.
        const double cosine = RealAt(object, w.cursorWords), sine = RealAt(object, w.cursorWords + kWordsPerReal);
        w.cursorWords += 2 * kWordsPerReal;
        WriteReal(w, -std::atan2(sine, cosine));
      } else if (path && path->kind == kPolygonKind) {
        // A polygon keeps the fraction along one edge and the edge's index:
        // the fraction alone does not say where the point is.
        const double fraction = RealAt(object, w.cursorWords);
        const uint32_t* words = BlockData(object);
        const size_t edgeWord = w.cursorWords + kWordsPerReal;
        // The edge index is the low 16 bits of the word behind the fraction. That word is checked
        // against the block's length, and a missing one gives edge 0.
        const int32_t edge =
            words && edgeWord < BlockWords(object) ? static_cast<int32_t>(words[edgeWord] & 0xFFFF) : 0;
        w.cursorWords += 2 * kWordsPerReal;
        WriteReal(w, fraction);
        WriteNumber(w, edge);
      } else {
        WriteReal(w, NextReal(w));
      }
      return 0;
    }
    case kWebArgTranslationVector: {
      const size_t at = w.cursorWords;
      const double first = RealAt(object, at), second = RealAt(object, at + kWordsPerReal),
                   fifth = RealAt(object, at + 4 * kWordsPerReal);
      w.cursorWords += 7 * kWordsPerReal;
      // With 3 and 4 as the first two reals and 10 as the fifth, the vector is written as 40 and
      // -30: the first two change places and the second item changes sign.
      WriteReal(w, fifth * second);
      WriteReal(w, -(fifth * first));
      return 0;
    }
    case kWebArgSampleCount:
      WriteNumber(w, object->kind == kPointArrayKind ? reinterpret_cast<PointArrayObject*>(object)->sampleCount : 0);
      return 0;
    case kWebArgColorRange: {
      ColorByValueBlock block{};
      ColorByValue_ReadBlock(object, block);
      WriteReal(w, block.start);
      WriteReal(w, block.end);
      WriteNumber(w, static_cast<int32_t>(block.mode & 0xF));
      return 0;
    }
    case kWebArgToggleCaptions:
      return WriteToggleCaptions(w);
    case kWebArgPlotDomain: {
      const PointArrayObject* plot = PlotOf(object);
      if (!plot) return kResultInternal;
      WriteReal(w, plot->rangeStart);
      WriteReal(w, plot->rangeEnd);
      return 0;
    }
    case kWebArgPlotForm: {
      const PointArrayObject* plot = PlotOf(object);
      if (!plot) return kResultInternal;
      WriteNumber(w, plot->plotForm);
      return 0;
    }
    case kWebArgAnimateTargets:
      WriteAnimateTargets(w);
      return 0;
    default:
      return 0;
  }
}

int32_t WebExport_WriteArguments(WebExportWriter& w) {
  w.text += '(';
  // An empty slot is passed over and does not end the loop, so codes behind it still count. The
  // outer brackets enclose the whole run, and kWebArgNextList splits it in between.
  for (const WebArgument code : w.row->arguments) {
    if (code == kWebArgNone) continue;
    if (const int32_t result = WebExport_WriteArgument(w, code)) return result;
  }
  w.text += ')';
  return 0;
}

void WebExport_WriteColor(WebExportWriter& w, uint32_t rgb) {
  if (const auto name = WebExportColorName(rgb)) {
    w.text += *name;
    return;
  }
  // The low byte goes first: 0x332211, if it has no name, gives color(17,34,51).
  w.text += "color(";
  AppendWebInteger(w.text, rgb & 0xFF);
  w.text += ',';
  AppendWebInteger(w.text, (rgb >> 8) & 0xFF);
  w.text += ',';
  AppendWebInteger(w.text, (rgb >> 16) & 0xFF);
  w.text += ')';
}

// Collects the optional items between square brackets. The bracket opens with the first item, so
// an object with none gets no brackets. Without fullFormat only the hidden mark and the units can
// appear.
int32_t WebExport_WriteFormat(WebExportWriter& w) {
  const GObj* object = w.object;
  const uint32_t flags = w.row->formatFlags;
  const uint32_t traits = ObjectStyleTraits(object);
  int32_t items = 0;
  auto next = [&] { w.text += items++ == 0 ? '[' : ','; };
  const bool pointAtDefault = object->kind == kPointKind && object->label.anchorOffset == kDefaultLabelOffset;
  if (w.fullFormat && object->kind == kPointKind && object->label.shown && pointAtDefault) {
    next();
    w.text += "label(";
    AppendLabel(w, object);
    w.text += ')';
  } else if (w.fullFormat && object->label.shown && KindHasLabel(object)) {
    // The page shows every name the window shows. A point's name at its
    // kind's place beside the point keeps the page's fixed place; a name
    // placed clear of the lines through its point, or put anywhere by the
    // user, carries its label's top-left corner from the window's, and the
    // viewer keeps it that far from the object.
    Rect16 label;
    // Without a rectangle there is no place to write, so the whole label item is left out.
    if (GetLabelRect(w.object, label)) {
      next();
      w.text += "label(";
      AppendLabel(w, object);
      w.text += ',';
      AppendWebInteger(w.text, label.left - w.sketch->visibleRect.left);
      w.text += ',';
      AppendWebInteger(w.text, label.top - w.sketch->visibleRect.top);
      w.text += ')';
    }
  }
  // Both the row's flag and the object's trait must allow an item; trace, line and point size
  // below pair a flag with a trait in the same way.
  if (w.fullFormat && (flags & kWebFormatColor) && (traits & 2)) {
    next();
    WebExport_WriteColor(w, object->color);
  }
  // This does not depend on fullFormat, since an object written without it is one that is not
  // shown.
  if ((flags & kWebFormatHidden) && object->visibility != kObjectShown) {
    next();
    w.text += "hidden";
  }
  if (w.fullFormat && (flags & kWebFormatTraced) && object->traced && (traits & 1)) {
    next();
    w.text += "traced";
  }
  if (w.fullFormat && (flags & kWebFormatLine) && (traits & 8)) {
    const int32_t width = object->style[0], pattern = object->style[1];
    // Width 1, like other values not listed, writes no word; the same goes for patterns other than
    // 0 and 1.
    const char* widthName = width == 0 ? "hairline" : width == 2 ? "mediumLine" : width == 3 ? "thick" : nullptr;
    if (widthName) {
      next();
      w.text += widthName;
    }
    const char* patternName = pattern == 0 ? "dotted" : pattern == 1 ? "dashed" : nullptr;
    if (patternName) {
      next();
      w.text += patternName;
    }
  }
  if (w.fullFormat && (flags & kWebFormatPointSize) && (traits & 16)) {
    const int32_t size = object->style[2];
    const char* sizeName = size == 0 ? "dot" : size == 2 ? "mediumPoint" : size == 3 ? "large" : nullptr;
    if (sizeName) {
      next();
      w.text += sizeName;
    }
  }
  // A number the user typed with a unit shows that unit beside its value,
  // which the page cannot tell from the number alone.
  if (const ValueObject* value = ValueObjectOf(object); value && value->expressionClass == kFormCalculation) {
    const ExpressionUnits units = ValueUnitsOf(object);
    // One pair of powers can describe only an unmixed unit: an area in length units has powers 0
    // and 2 and gives units(0,2). A number without units has 0 for both and adds nothing.
    if (!units.mixed && (units.anglePower != 0 || units.distancePower != 0)) {
      next();
      w.text += "units(";
      AppendWebInteger(w.text, units.anglePower);
      w.text += ',';
      AppendWebInteger(w.text, units.distancePower);
      w.text += ')';
    }
  }
  if (items > 0) w.text += ']';
  return 0;
}

// Builds one line in the order number, keyword, arguments, format. The number is the count of
// written lines plus one, and the caller raises that count only on success, so skipped objects
// leave no gap in the numbering.
int32_t WebExport_WriteObject(WebExportWriter& w, GObj* object) {
  if (!IsExportable(object)) return kWebPageObjectsSkipped;
  w.object = object;
  w.fullFormat = object->visibility == kObjectShown || HasShowingChild(object);
  // Both counters belong to one object: a leftover item count would put a comma first, and a
  // leftover cursor would read the wrong reals.
  w.listItems = 0;
  w.cursorWords = 0;
  w.row = WebExport_FindRow(object);
  if (!w.row) return kWebPageObjectsSkipped;
  const size_t mark = w.text.size();
  w.text += '{';
  AppendWebInteger(w.text, w.written + 1);
  w.text += "} ";
  w.text += w.row->keyword;
  int32_t result = WebExport_WriteArguments(w);
  if (result == 0) result = WebExport_WriteFormat(w);
  if (result != 0) {
    // A failed line is cut back to where it began, so the gathered text ends with the last whole
    // line.
    w.text.resize(mark);
    return result;
  }
  w.text += ";\r\n";
  // Sending waits until the line is whole, because cutting back to the mark works only while the
  // earlier text is still gathered.
  return w.FlushWhenLarge();
}

}  // namespace vgp

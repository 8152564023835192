// Laying out the numbers of an axis with the styled-text engine.

#include "VGPCore/kinds/coordinates/axis_label_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/text/styled/default_text_styles.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp {

namespace {

// Turns the text chosen for a number into a laid-out tree and derives its size, its offset from
// the tick and its screen rectangle. One set of parsed templates is shared by every axis: filling
// a template overwrites the texts of the label that used it before, so a tree has to be laid out
// and drawn before its template is filled again. Results that must last go into the axis's cache
// slots, which Axis_EnsureLabel fills on demand for the rectangle and the hit test. Laying out a
// new number needs a port in the draw state.
constexpr int32_t kPlaceholderCount = 2;
// The fraction that the sample labels of a trigonometric axis show.
constexpr int32_t kSampleDenominator = 72;
constexpr double kLargestDouble = 1.7976931348623157e308;
constexpr double kSmallestNormalDouble = 2.2250738585072014e-308;

struct LabelTemplate {
  MfsNode* tree = nullptr;
  std::array<MfsNode*, kPlaceholderCount> placeholders{};
};

// The templates are the same for every axis and are filled in place, so one
// set serves them all.
std::array<LabelTemplate, kAxisLabelTemplateCount> g_templates;

// Only the placeholders 0 and 1 exist; their default content is the empty
// text node that the label's text goes into.
int LabelPlaceholderCallback(MfsNode** out, const MfsPlaceholderContent& content, MfsNode*, MfsParseOptions* options) {
  // ParseLabelTemplate passes the template being built as user data, so the nodes found here are
  // noted beside the tree they belong to.
  auto* target = static_cast<LabelTemplate*>(options->userData);
  if (content.size() == 0) return kMfsParseSyntax;
  const char16_t which = content.at(0);
  if (which != u'0' && which != u'1') return kMfsParseSyntax;
  MfsNode* node = nullptr;
  // The first unit is the placeholder's number and the rest is its default content, parsed with
  // the same options. For "1<T''>" the digit selects entry 1 and "<T''>" becomes the node.
  const int result = content.wide ? ParseMfs(options, &node, content.units.substr(1))
                                  : ParseMfs(options, &node, content.bytes.substr(1));
  if (result > kMfsParseWarning) return result;
  target->placeholders[which - u'0'] = node;
  *out = node;
  return result;
}

int ParseLabelTemplate(const char16_t* text, LabelTemplate& out) {
  MfsParseOptions options;
  options.placeholder = LabelPlaceholderCallback;
  options.userData = &out;
  return ParseMfs(&options, &out.tree, text);
}

void SetPlaceholder(MfsNode* node, const std::string& text) {
  // Templates for plain numbers have no placeholder 1, so its entry stays null and the second text
  // is dropped.
  if (node) SetTextNodeAscii(node, text.data(), text.size());
}

// Takes 64-bit input so that callers can add up coordinates first and saturate once: 40000 becomes
// 32767 instead of wrapping to a negative number.
int16_t ClampToShort(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(), INT16_MAX));
}

int32_t ClampToSketch(double v) {
  // Written as a negated comparison so that NaN also ends at the lower limit and does not reach
  // lround.
  if (!(v > -kSketchCoordinateLimit)) return -kSketchCoordinateLimit;
  if (!(v < kSketchCoordinateLimit)) return kSketchCoordinateLimit;
  return static_cast<int32_t>(std::lround(v));
}

}  // namespace

void Axis_FreeLabelTemplates() {
  for (LabelTemplate& t : g_templates) {
    FreeMfsNode(t.tree);
    // Clearing the entry drops the placeholder pointers along with the tree, and the null tree is
    // what makes Axis_LabelTemplates parse again.
    t = LabelTemplate{};
  }
}

int Axis_LabelTemplates() {
  // The first tree can stand for the whole set because a failure at any template frees them all.
  if (g_templates[0].tree) return 1;
  const auto& texts = AxisLabelTemplates();
  for (int32_t i = 0; i < kAxisLabelTemplateCount; ++i) {
    LabelTemplate& t = g_templates[static_cast<size_t>(i)];
    if (ParseLabelTemplate(texts[static_cast<size_t>(i)], t) > kMfsParseWarning || !t.tree) {
      Axis_FreeLabelTemplates();
      return 0;
    }
  }
  return 1;
}

MfsNode* Axis_FillLabelTemplate(const AxisLabelText& text) {
  if (!Axis_LabelTemplates() || text.templateIndex < 0 || text.templateIndex >= kAxisLabelTemplateCount) return nullptr;
  LabelTemplate& t = g_templates[static_cast<size_t>(text.templateIndex)];
  SetPlaceholder(t.placeholders[0], text.first);
  SetPlaceholder(t.placeholders[1], text.second);
  // The placeholder texts have just changed inside an already built tree, so it is marked dirty
  // before a caller lays it out.
  MarkMfsTreeDirty(t.tree);
  return t.tree;
}

MfsStyle Axis_TickLabelStyle(const AxisObject& axis) {
  MfsStyle own;
  for (int i = 0; i < kStyleFieldCount; ++i) own[i] = axis.tickLabelStyle.fields[i];
  MfsStyle base;
  const int32_t appearanceClass = ObjectAppearanceClass(&axis.straight.header);
  // An appearance class outside the table of default styles falls back to class 0.
  GetDefaultTextStyle(base, appearanceClass >= 0 && appearanceClass < kDefaultTextStyleCount ? appearanceClass : 0);
  MfsStyle out;
  CombineTextStyle(own, base, out);
  // A nonzero font of the axis itself wins over whatever the combination chose.
  if (own[kStyleFont] != 0) out[kStyleFont] = own[kStyleFont];
  return out;
}

int Axis_MeasureLabels(const AxisObject& axis, GraphicsPort* port, int16_t size[2]) {
  if (!port || !Axis_LabelTemplates()) return 0;
  const AxisNumberFormat& format = axis.numberFormat;
  const bool pi = axis.trigonometric != 0;
  // The third gives digits that do not end, so every decimal of the precision is printed: a
  // maximum of 9999 with precision 3 gives 9999.333 after the sign.
  const double v = -(format.fixedMaximum + 1.0 / 3.0);
  // The samples stand for the widest texts expected: negative values at both ends of the fixed
  // range, and the extreme doubles, whose exponents 308 and -308 have three digits.
  std::vector<AxisLabelText> samples{
      Axis_NumberLabel(format.precision, false, pi, -format.fixedMinimum),
      Axis_NumberLabel(format.precision, true, false, -format.fixedMinimum),
      Axis_NumberLabel(format.precision, false, false, v),
      Axis_NumberLabel(format.precision, true, false, v),
      Axis_NumberLabel(format.precision, true, pi, kLargestDouble),
      Axis_NumberLabel(format.precision, true, pi, kSmallestNormalDouble),
  };
  if (pi) {
    // The clamp keeps the cast to int32 defined. The cast cuts the fraction off, so -9999.333
    // gives the sample -9999/72.
    const double numerator =
        std::clamp(v, double{std::numeric_limits<int32_t>::min()}, double{std::numeric_limits<int32_t>::max()});
    samples.push_back(Axis_FractionLabel(static_cast<int32_t>(numerator), kSampleDenominator));
  }
  TextDrawState state;
  state.port = port;
  state.style = Axis_TickLabelStyle(axis);
  int32_t width = 0, height = 0;
  for (const AxisLabelText& sample : samples) {
    MfsNode* tree = Axis_FillLabelTemplate(sample);
    if (!tree) return 0;
    LayoutMfsTree(tree, state);
    // Width and height are maximised separately, so they may come from different samples.
    width = std::max(width, tree->width);
    height = std::max(height, tree->ascent + tree->descent);
  }
  size[0] = ClampToShort(width);
  size[1] = ClampToShort(height);
  return 1;
}

void Axis_LayoutLabel(const AxisObject& axis, MfsNode* tree, AxisLabelCacheSlot& slot, const TextDrawState& state,
                      bool centred) {
  LayoutMfsTree(tree, state);
  slot.width = tree->width;
  slot.ascent = tree->ascent;
  slot.descent = tree->descent;
  if (axis.horizontal) {
    // Centres the number on its tick. The division cuts toward zero, so a width of 25 gives -12.
    slot.dx = ClampToShort(-static_cast<int64_t>(tree->width) / 2);
    slot.dy = ClampToShort(tree->ascent);
  } else {
    slot.dx = ClampToShort(-static_cast<int64_t>(tree->width));
    // Centring puts the middle of the text box on the tick: ascent 12 and descent 4 give dy 4, so
    // the box reaches from 8 above to 8 below.
    slot.dy = centred ? ClampToShort((static_cast<int64_t>(tree->ascent) - tree->descent) / 2) : 0;
  }
  slot.valid = 1;
}

AxisLabelCacheSlot& Axis_EnsureLabel(AxisObject& axis, const TextDrawState& state, int32_t labelIndex, bool absolute,
                                     MfsNode** tree) {
  if (tree) *tree = nullptr;
  // A grid turned polar, or back, keeps the axis's tick data but changes what
  // its numbers read.
  if (axis.labelCacheAbsolute != (absolute ? 1 : 0)) {
    axis.labelCache = AxisLabelCache{};
    axis.labelCacheAbsolute = absolute ? 1 : 0;
  }
  AxisLabelCacheSlot& slot = Axis_LabelCacheSlot(axis.labelCache, axis.labelCacheBase, labelIndex);
  // Without a port an empty slot is returned as it is, so callers that may lack one have to look
  // at valid.
  if (slot.valid || !state.port) return slot;
  // The product is formed in 64 bits because a large label index times the steps per label can
  // leave int32; such a number stays without a layout.
  const int64_t fineIndex = static_cast<int64_t>(labelIndex) * axis.fineStepsPerLabel;
  if (fineIndex < std::numeric_limits<int32_t>::min() || fineIndex > std::numeric_limits<int32_t>::max()) return slot;
  MfsNode* filled = Axis_FillLabelTemplate(Axis_TickLabel(axis, static_cast<int32_t>(fineIndex), absolute));
  if (!filled) return slot;
  Axis_LayoutLabel(axis, filled, slot, state, true);
  if (tree) *tree = filled;
  return slot;
}

int Axis_LabelRect(AxisObject& axis, const TextDrawState& state, int32_t labelIndex, bool absolute, Rect16& out) {
  out = Rect16{};
  if (labelIndex == 0) return 0;
  const AxisLabelCacheSlot& slot = Axis_EnsureLabel(axis, state, labelIndex, absolute, nullptr);
  const int32_t e = ClampToSketch(static_cast<double>(labelIndex) * axis.fineStepsPerLabel * axis.fineStep);
  const int32_t ox = ClampToSketch(axis.origin.x);
  const int32_t oy = ClampToSketch(axis.origin.y);
  const int32_t h = kAxisNumberGap + kAxisTickHalfLength;
  int64_t left, top, right, bottom;
  if (axis.horizontal) {
    // With the origin at 100, e at 50, a width of 24 and dx -12, the number spans 138 to 162.
    left = int64_t{ox} + e + slot.dx;
    right = left + slot.width;
    top = int64_t{oy} + h;
    bottom = top + slot.ascent + slot.descent;
  } else {
    right = int64_t{ox} - h;
    left = right - slot.width;
    // Screen y grows downward while label indices count upward, hence the minus before e.
    top = int64_t{oy} - e + slot.dy - slot.ascent;
    bottom = int64_t{oy} - e + slot.dy + slot.descent;
  }
  out = Rect16{ClampToShort(left), ClampToShort(top), ClampToShort(right), ClampToShort(bottom)};
  return 1;
}

bool Axis_HitTestValue(GObj* object, const TextDrawState& state, PointD point, double& value, double& offset) {
  AxisObject* axis = AxisOf(object);
  int32_t labelIndex = 0;
  // This call also refreshes the tick data, so it has to come before Axis_LabelRect, which reads
  // the spacing and the label cache.
  if (!axis || !Axis_ValueAtPosition(object, point, offset, value, labelIndex)) return false;
  Rect16 r;
  // Index 0 has no rectangle, so a point nearest the origin does not grab the axis.
  if (!Axis_LabelRect(*axis, state, labelIndex, Axis_AllSystemsPolar(object), r)) return false;
  if (axis->horizontal) {
    const int32_t line = ClampToSketch(axis->origin.y);
    // The test starts at the axis line, not at the top of the number, so the ticks and the gap can
    // be grabbed too.
    return point.x >= r.left && point.x <= r.right && point.y >= line && point.y <= r.bottom;
  }
  const int32_t line = ClampToSketch(axis->origin.x);
  return point.x >= r.left && point.x <= line && point.y >= r.top && point.y <= r.bottom;
}

AxisLabelPoint Axis_LabelReference(const AxisObject& axis, const AxisLabelCacheSlot& slot, int32_t line, double tick) {
  const int32_t outward = kAxisTickHalfLength + kAxisNumberGap;
  // For a horizontal axis dy is the ascent, so the point lies on the baseline, with the top of the
  // text 7 pixels below the line.
  if (axis.horizontal)
    return {ClampToSketch(tick + slot.dx), ClampToSketch(static_cast<double>(line) + outward + slot.dy)};
  return {ClampToSketch(static_cast<double>(line) - outward + slot.dx), ClampToSketch(tick + slot.dy)};
}

}  // namespace vgp

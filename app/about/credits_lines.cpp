// The About window's credit lines: building, placing, scrolling and fading them.

#include "app/about/credits_lines.h"

#include <QPainter>
#include <cstdio>
#include <string>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kAboutTextList = 5;
constexpr int kNameItem = 13;
constexpr int kEditionItem = 14;
constexpr char16_t kBuildText[] = u"1074";
constexpr char16_t kVersionText[] = u"5.06";

int CreditsPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent, MfsParseOptions* options);

int ParseAboutItem(int item, MfsNode** out, MfsParseOptions* options) {
  const std::u16string text = GetListString(kAboutTextList, item);
  // The nested parse gets its own copy, so the item's text is read with the same settings and
  // placeholder handler without altering the outer parse's options.
  MfsParseOptions inner = *options;
  *out = nullptr;
  const int result = ParseMfs(&inner, out, std::u16string_view(text));
  // A warning still counts as success and keeps its tree; anything above it hands back null.
  if (result > kMfsParseWarning) *out = nullptr;
  return result;
}

int CreditsPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* /*parent*/,
                       MfsParseOptions* options) {
  // Only one-character placeholders are known; longer or empty content becomes 0 and ends as a
  // syntax error.
  const char16_t code = content.size() == 1 ? content.at(0) : 0;
  switch (code) {
    case u'1':
      return ParseAboutItem(kNameItem, out, options);
    case u'4':
      return ParseAboutItem(kEditionItem, out, options);
    case u'2':
      *out = CreateTextNode(nullptr, kBuildText);
      return *out ? kMfsParseOk : kMfsParseNoMemory;
    case u'3':
      *out = CreateTextNode(nullptr, kVersionText);
      return *out ? kMfsParseOk : kMfsParseNoMemory;
    default:
      return kMfsParseSyntax;
  }
}

// 0 left, 1 centred, 2 right: a column's own alignment, or that of the
// column the line starts with; any other line is left-aligned.
int LineJustification(const MfsNode* line) {
  if (line->type == kMfsColumn) return static_cast<const MfsColumnNode*>(line)->alignment;
  if (line->firstChild && line->firstChild->type == kMfsColumn)
    return static_cast<const MfsColumnNode*>(line->firstChild)->alignment;
  return 0;
}

// The next line that reads, starting at the state's next index; none when no
// line reads at all.
void TakeNextLine(CreditsState& credits) {
  for (int tries = 0; tries < kCreditLineCount && !credits.line; ++tries) {
    credits.line = CreditsLine(credits.next);
    credits.next = (credits.next + 1) % kCreditLineCount;
  }
}

}  // namespace

CreditsLayout ParseCreditsLayout(std::u16string_view text, QSize client) {
  std::string narrow;
  // A character outside ASCII becomes '?', which no number can contain, so it cannot be mistaken
  // for a digit.
  for (char16_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  long v[8] = {};
  CreditsLayout layout;
  if (std::sscanf(narrow.c_str(), "%ld %ld %ld %ld %ld %ld %ld %ld", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                  &v[7]) == 8) {
    layout = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]),
              static_cast<int>(v[4]), static_cast<int>(v[5]), static_cast<int>(v[6]), static_cast<int>(v[7])};
    return layout;
  }
  // Edges are computed as origin plus size because QRect's own right() and bottom() lie one pixel
  // short. A 400 x 300 client gives left and top 10, right 390, bottom 290 and upper bound 280.
  const QRect inner = QRect(QPoint(0, 0), client).adjusted(10, 10, -10, -10);
  layout.left = inner.left();
  layout.top = inner.top();
  layout.bottom = inner.top() + inner.height();
  layout.alignRight = inner.left() + inner.width();
  layout.rightAbout = layout.alignRight;
  layout.rightOther = layout.alignRight;
  layout.upperBound = layout.bottom - 10;
  layout.fadeBand = 0;
  return layout;
}

MfsNode* CreditsLine(int n) {
  if (n < 0 || n >= kCreditLineCount) return nullptr;
  const std::u16string markup = GetListString(kAboutTextList, 2 * n) + GetListString(kAboutTextList, 2 * n + 1);
  MfsParseOptions options;
  options.placeholder = CreditsPlaceholder;
  MfsNode* line = nullptr;
  // The caller owns the returned tree and releases it with FreeMfsNode.
  if (ParseMfs(&options, &line, std::u16string_view(markup)) > kMfsParseWarning) return nullptr;
  return line;
}

CreditsState& Credits() {
  // One state shared by the start, scroll and end functions, created on first use.
  static CreditsState state;
  return state;
}

bool Splash_StartCredits() {
  CreditsState& credits = Credits();
  FreeMfsNode(credits.line);
  credits.line = CreditsLine(0);
  credits.position = kCreditsNotPlaced;
  credits.next = 1;
  credits.active = credits.line != nullptr;
  return credits.active;
}

void Splash_EndCredits() {
  CreditsState& credits = Credits();
  FreeMfsNode(credits.line);
  credits = CreditsState{};
}

// Sets the position only when placing a line or changing to another, so a line moves only if the
// position is altered between calls.
void Splash_ScrollCredits(int right, int left, const TextDrawState& state, int upperBound, int bottom) {
  CreditsState& credits = Credits();
  if (!credits.line) return;
  MfsNode* line = credits.line;
  // Ascent, descent and width are read below, so a changed tree has to be laid out first.
  if (line->dirty != kMfsClean) LayoutMfsTree(line, state);
  // Used for the centring too: with upper bound 100, bottom 300 and height 20 the line starts at
  // 190, leaving 90 pixels on either side.
  const int height = line->ascent + line->descent;
  // The position is the line's top; it starts centred between the upper
  // bound and the bottom.
  if (credits.position == kCreditsNotPlaced) credits.position = upperBound + (bottom - height - upperBound) / 2;
  const int width = line->width;
  // Right-aligned unless the justification below says left or centred.
  int x = right - width;
  const int justification = LineJustification(line);
  if (justification == 0) x = left;
  if (justification == 1) x = left + (right - left - width) / 2;
  TextDrawState at = state;
  at.penX = static_cast<int16_t>(x);
  // The pen sits on the baseline, while the position is the line's top.
  at.penY = static_cast<int16_t>(credits.position + line->ascent);
  DrawMfsTree(line, at, nullptr);
  // Tested after drawing, so `line` is not used again once its tree is freed.
  if (credits.position + height < upperBound) {
    FreeMfsNode(credits.line);
    // TakeNextLine searches only while the line is null, so without this it would keep the freed
    // pointer.
    credits.line = nullptr;
    TakeNextLine(credits);
    // Just below the area, so a following line enters from the bottom instead of being centred
    // like the first.
    credits.position = bottom + 1;
    credits.active = credits.line != nullptr;
  }
}

// With 100 rows and a band of 10, row 0 gives 0, row 5 gives 127 and then 91 after scaling, the
// middle rows 183, and row 99 gives 0 again. Where the bands overlap, the top one wins.
int CreditsRowOpacity(int i, int h, int band) {
  int o = 255;
  if (band > 0 && i < band) {
    o = i * 255 / band;
  } else if (band > 0 && i >= h - band) {
    o = (h * 255 - i * 255 - 255) / band;
  }
  return static_cast<int>(o * 0.72);
}

QImage CreditsAlphaLayer(const QImage& whiteLayer, const QRect& rect, int band) {
  QImage layer;
  CreditsAlphaLayerInto(whiteLayer, rect, band, layer);
  return layer;
}

void CreditsAlphaLayerInto(const QImage& whiteLayer, const QRect& rect, int band, QImage& layer) {
  // An image of the right size and format is reused, which saves an allocation per frame; the fill
  // then clears what the last frame left.
  if (layer.size() != whiteLayer.size() || layer.format() != QImage::Format_ARGB32_Premultiplied)
    layer = QImage(whiteLayer.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  // The rectangle may reach beyond the image, and clipping keeps the pixel access below inside it.
  const QRect area = rect.intersected(layer.rect());
  if (area.isEmpty()) return;
  // Only the rectangle is read: the rest of the layer stays transparent.
  const QImage source = whiteLayer.format() == QImage::Format_RGB32 || whiteLayer.format() == QImage::Format_ARGB32
                            ? whiteLayer
                            : whiteLayer.convertToFormat(QImage::Format_ARGB32);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    // Counted from the unclipped rectangle, so clipping does not shift the fade bands.
    const int o = CreditsRowOpacity(y - rect.top(), rect.height(), band);
    // Reading pixels as QRgb relies on the 32-bit format ensured above.
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = in[x];
      // Darkness times row opacity: at opacity 183 black gives 183, mid-grey 128 gives 91 and
      // white 0.
      const int alpha = (255 - (qRed(p) + qGreen(p) + qBlue(p)) / 3) * o / 255;
      out[x] = qRgba(0, 0, 0, alpha);  // black: the same premultiplied
    }
  }
}

}  // namespace vgp

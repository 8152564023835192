// Laying out, drawing and hit-testing the Iterate dialog's mapping table.

#include "VGPCore/interaction/iterate/iterate_table.h"

#include <algorithm>
#include <string>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "platform/drawing/graphics_port.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns the mapping held by an IterateModel into a grid of cached caption cells, then measures,
// draws and hit-tests that grid. Rows and columns count from 1: column 1 holds titles, row 1 the
// pre-images, row 2 the arrows, and the maps start at row 3. IterateDialog_LayoutTable builds the
// cells whose valid flag is 0; drawing runs it first, while IterateTable_CellRect and
// IterateDialog_CellAtPoint read the cached sizes and need an earlier layout. Layout does not
// compare a cell with the model, so a changed image, map or pre-image shows up only once valid is
// cleared.
constexpr int32_t kPreImageTitle = 53;
constexpr int32_t kArrowTitle = 54;
constexpr int32_t kSummaryTitleOfFive = 55;
constexpr int32_t kSummaryTitle = 56;
constexpr int32_t kOnlyMapTitle = 57;
constexpr int32_t kMapTitle = 58;
constexpr int32_t kArrowCell = 59;
constexpr int32_t kSummaryCell = 60;
constexpr int32_t kUnassignedCell = 61;
// A row number, unlike the string-list items above; it equals kIterateMostRows, as the summary is
// the last row of a full table.
constexpr int32_t kSummaryRow = 7;
constexpr int32_t kSelectableExtraWidth = 5;
constexpr int32_t kSelectableExtraAscent = 3;
constexpr int32_t kSelectableExtraHeight = 2;
constexpr int16_t kAlternateGrey = 129;

// Paints nothing and ignores the highlight; it only insets, so a framed cell 40 wide leaves 36 for
// its caption.
Rect16 PlainFrame(GraphicsPort*, const Rect16& cell, bool framed, bool) {
  if (!framed) return cell;
  return Rect16{static_cast<int16_t>(cell.left + 2), static_cast<int16_t>(cell.top + 2),
                static_cast<int16_t>(cell.right - 2), static_cast<int16_t>(cell.bottom - 2)};
}

// One frame routine shared by all tables. It is never null, so drawing calls it without a test.
IterateCellFrame g_frame = &PlainFrame;

// The column widths and row heights of the last layout.
struct Extents {
  // Zero-based, so table column c is at c - 1 and entry 0 is the title column.
  std::vector<int32_t> columns;
  std::vector<int32_t> rows;
};

// Row-major with n + 1 cells to a row: with n = 2, row 3, column 2 is index 2 x 3 + 1 = 7. There
// is no bounds check, so the cells must have been sized for the present n; a different n also
// changes which index a cell has.
IterateCell& CellAt(IterateModel& model, int32_t row, int32_t column) {
  return model.cells[static_cast<size_t>(row - 1) * (model.n + 1u) + static_cast<size_t>(column - 1)];
}
const IterateCell& CellAt(const IterateModel& model, int32_t row, int32_t column) {
  return model.cells[static_cast<size_t>(row - 1) * (model.n + 1u) + static_cast<size_t>(column - 1)];
}

// Must agree with IterateTable_Rows, which stops growing at the same count of five maps.
bool HasSummaryRow(const IterateModel& model) { return model.m > 4; }

// The map of a row (3 .. rows); 0 for the summary row.
int32_t MapOfRow(const IterateModel& model, int32_t row) {
  // With m = 3, rows 3, 4, 5 give maps 3, 2, 1. With m = 6, rows 3 to 6 give maps 6 to 3, and row
  // 7 answers 0 because it stands for maps 2 and 1 together; the formula alone would give 2.
  if (HasSummaryRow(model) && row == kSummaryRow) return 0;
  return model.m - row + 3;
}

// The alternate form changes only the three colour channels, so a cut caption is drawn with the
// same font and size it was measured with.
MfsStyle CellStyle(int16_t size, bool alternate) {
  MfsStyle style;
  style[kStyleFont] = kIterateCellFont;
  style[kStyleSize] = size;
  style[kStyleWeight] = 1;
  style[kStyleSlant] = 1;
  style[kStyleUnderline] = 1;
  style[kStyleDecoration] = 1;
  style[kStyleCharWidth] = 1;
  const int16_t channel = alternate ? kAlternateGrey : 1;
  style[kStyleRed] = style[kStyleGreen] = style[kStyleBlue] = channel;
  return style;
}

struct NumberFill {
  int32_t number;
};

// Called back by the parser for a placeholder; userData is the NumberFill that ItemCaption put in
// the options. Answers 0 with the new node in out, or 2 when no node could be made.
int FillNumber(MfsNode** out, const MfsPlaceholderContent&, MfsNode* parent, MfsParseOptions* options) {
  const auto* fill = static_cast<const NumberFill*>(options->userData);
  const std::string digits = std::to_string(fill ? fill->number : 0);
  *out = CreateAsciiTextNode(parent, digits.c_str());
  return *out ? 0 : 2;
}

MfsNode* ItemCaption(int32_t item, int32_t number) {
  const std::u16string text = GetListString(kIterateTextList, item);
  // Lives on the stack, so the options that point to it must not be used after this call.
  NumberFill fill{number};
  MfsParseOptions options;
  options.placeholder = &FillNumber;
  options.userData = &fill;
  MfsNode* root = nullptr;
  // Results 0 and 1 both keep the tree; anything higher leaves the cell without a caption.
  if (ParseMfs(&options, &root, text) > 1) return nullptr;
  return root;
}

// The item is asked for first because it settles every title, arrow, summary and unassigned cell.
// What remains has column 2 or more and is either row 1 or a real map row, so the indexes below
// cannot go negative. The caller owns the node returned.
MfsNode* BuildCaption(const IterateModel& model, int32_t row, int32_t column) {
  int32_t number = 0;
  const int32_t item = IterateTable_CellItem(model, row, column, number);
  if (item != 0) return ItemCaption(item, number);
  GObj* object = nullptr;
  if (row == 1) {
    object = model.preImages[static_cast<size_t>(column - 2)];
  } else {
    object = model.maps[static_cast<size_t>(MapOfRow(model, row) - 1)][static_cast<size_t>(column - 2)];
  }
  return object ? BuildObjectNameCaption(object, nullptr, -1, object->kind != kPointKind) : nullptr;
}

// The layout leaves its measures in the nodes themselves, and drawing later reads width and ascent
// from there. No caption measures as 0.
void Measure(MfsNode* caption, GraphicsPort* port, int16_t size, int32_t& width, int32_t& ascent, int32_t& height) {
  width = ascent = height = 0;
  if (!caption) return;
  TextDrawState state;
  state.port = port;
  state.style = CellStyle(size, false);
  LayoutMfsTree(caption, state);
  width = caption->width;
  ascent = caption->ascent;
  height = caption->ascent + caption->descent;
}

bool Fits(int32_t width, int32_t ascent, int32_t height) {
  return width <= kIterateCellMaxWidth && ascent <= kIterateCellMaxAscent && height <= kIterateCellMaxHeight;
}

// A fresh caption is laid out at each size, so that no part keeps the
// measure of the other size.
void MeasureCell(IterateModel& model, GraphicsPort* port, int32_t row, int32_t column) {
  IterateCell& cell = CellAt(model, row, column);
  FreeMfsNode(cell.caption);
  cell.caption = BuildCaption(model, row, column);
  int32_t w = 0, a = 0, h = 0;
  Measure(cell.caption, port, model.normalSize, w, a, h);
  cell.mode = 0;
  // A caption 90 wide at the normal size is rebuilt at the reduced one. If it then measures 70 it
  // stays whole in mode 1; if it measures 80 it becomes mode 2 and the cell counts only 75.
  if (!Fits(w, a, h)) {
    FreeMfsNode(cell.caption);
    cell.caption = BuildCaption(model, row, column);
    Measure(cell.caption, port, model.reducedSize, w, a, h);
    cell.mode = 1;
    if (!Fits(w, a, h)) {
      cell.mode = 2;
      w = std::min(w, kIterateCellMaxWidth);
      a = std::min(a, kIterateCellMaxAscent);
      h = std::min(h, kIterateCellMaxHeight);
    }
  }
  // Added after the fitting test, so the extra never forces a smaller size; a selectable cell can
  // reach 75 + 5 = 80 wide and 30 + 2 = 32 high.
  if (IterateTable_Selectable(model, row, column)) {
    w += kSelectableExtraWidth;
    a += kSelectableExtraAscent;
    h += kSelectableExtraHeight;
  }
  cell.width = w;
  cell.ascent = a;
  cell.height = h;
  cell.valid = 1;
}

// Each column is as wide as its widest cell and each row as high as its highest, over the shown
// rows only. Cells beyond those rows may hold old measures and must not count.
Extents ExtentsOf(const IterateModel& model) {
  Extents e;
  const int32_t rows = IterateTable_Rows(model);
  e.columns.assign(model.n + 1u, 0);
  e.rows.assign(static_cast<size_t>(rows), 0);
  for (int32_t r = 1; r <= rows; ++r) {
    for (int32_t c = 1; c <= model.n + 1; ++c) {
      const IterateCell& cell = CellAt(model, r, c);
      e.columns[static_cast<size_t>(c - 1)] = std::max(e.columns[static_cast<size_t>(c - 1)], cell.width);
      e.rows[static_cast<size_t>(r - 1)] = std::max(e.rows[static_cast<size_t>(r - 1)], cell.height);
    }
  }
  return e;
}

// Adds up the extents and gaps before the cell. With columns 40 and 30 wide and x = 10, column 2
// runs from 10 + 40 + 6 = 56 to 86.
Rect16 RectOf(const Extents& e, int32_t row, int32_t column, int32_t x, int32_t y) {
  int32_t left = x;
  for (int32_t c = 1; c < column; ++c) left += e.columns[static_cast<size_t>(c - 1)] + kIterateColumnGap;
  int32_t top = y;
  for (int32_t r = 1; r < row; ++r) top += e.rows[static_cast<size_t>(r - 1)] + kIterateRowGap;
  return Rect16{static_cast<int16_t>(left), static_cast<int16_t>(top),
                static_cast<int16_t>(left + e.columns[static_cast<size_t>(column - 1)]),
                static_cast<int16_t>(top + e.rows[static_cast<size_t>(row - 1)])};
}

}  // namespace

// Null brings back the plain inset.
void SetIterateCellFrame(IterateCellFrame frame) { g_frame = frame ? frame : &PlainFrame; }

int32_t IterateTable_Rows(const IterateModel& model) { return model.m < 5 ? model.m + 2 : kIterateMostRows; }

// The row range is checked before MapOfRow, whose formula means nothing outside it; its 0 then
// rules out the summary row.
bool IterateTable_Selectable(const IterateModel& model, int32_t row, int32_t column) {
  return column >= 2 && row >= 3 && row <= IterateTable_Rows(model) && MapOfRow(model, row) != 0;
}

// currentPreImage counts from 0 and column 1 holds titles, hence the 2. When the current map is
// one of those summed up, such as map 2 of 6, no cell is current.
bool IterateTable_IsCurrent(const IterateModel& model, int32_t row, int32_t column) {
  return IterateTable_Selectable(model, row, column) && column == model.currentPreImage + 2 &&
         MapOfRow(model, row) == model.currentMap;
}

int32_t IterateTable_CellItem(const IterateModel& model, int32_t row, int32_t column, int32_t& number) {
  number = 0;
  const bool summary = HasSummaryRow(model) && row == kSummaryRow;
  if (column == 1) {
    if (row == 1) return kPreImageTitle;
    if (row == 2) return kArrowTitle;
    // Five maps leave just one for the summary, which has its own text without a number; seven
    // maps give the number 3.
    if (summary) {
      if (model.m == 5) return kSummaryTitleOfFive;
      number = model.m - 4;
      return kSummaryTitle;
    }
    if (model.m == 1) return kOnlyMapTitle;
    number = MapOfRow(model, row);
    return kMapTitle;
  }
  if (row == 1) return 0;
  if (row == 2) return kArrowCell;
  if (summary) return kSummaryCell;
  // Maps are numbered from 1 but stored from 0.
  const GObj* image = model.maps[static_cast<size_t>(MapOfRow(model, row) - 1)][static_cast<size_t>(column - 2)];
  return image ? 0 : kUnassignedCell;
}

void IterateDialog_LayoutTable(IterateDialogState& state, GraphicsPort* port, int32_t& width, int32_t& height) {
  IterateModel& model = state.model;
  width = height = 0;
  if (model.n == 0 || !port) return;
  // Sizes measured in another font or size are useless, so every cell is measured again. A new
  // model starts with zeros here and passes through this once.
  if (model.fontStyle != kIterateCellFont || model.normalSize != kIterateNormalSize ||
      model.reducedSize != kIterateReducedSize) {
    model.fontStyle = kIterateCellFont;
    model.normalSize = kIterateNormalSize;
    model.reducedSize = kIterateReducedSize;
    for (IterateCell& cell : model.cells) cell.valid = 0;
  }
  model.rowsShown = IterateTable_Rows(model);
  // Room for all seven rows is taken whatever m is, so adding a map never needs more cells. The
  // new cells start with valid 0 and are measured below.
  const size_t needed = size_t{kIterateMostRows} * (model.n + 1u);
  if (model.cells.size() < needed) model.cells.resize(needed);
  for (int32_t r = 1; r <= model.rowsShown; ++r) {
    for (int32_t c = 1; c <= model.n + 1; ++c) {
      if (!CellAt(model, r, c).valid) MeasureCell(model, port, r, c);
    }
  }
  const Extents e = ExtentsOf(model);
  for (int32_t w : e.columns) width += w;
  for (int32_t h : e.rows) height += h;
  // Gaps lie only between columns: widths 40, 30 and 30 give 100 + 2 x 6 = 112.
  width += kIterateColumnGap * static_cast<int32_t>(e.columns.size() - 1);
  height += kIterateRowGap * static_cast<int32_t>(e.rows.size() - 1);
  model.tableWidth = width;
  model.tableHeight = height;
}

Rect16 IterateTable_CellRect(const IterateModel& model, int32_t row, int32_t column) {
  return RectOf(ExtentsOf(model), row, column, 0, 0);
}

void IterateDialog_DrawMappingGrid(GraphicsPort* port, IterateDialogState& state, int32_t x, int32_t y) {
  IterateModel& model = state.model;
  if (!port || model.n == 0) return;
  int32_t width = 0, height = 0;
  // Must come before the extents are read: it sizes the cells, measures the invalid ones and sets
  // rowsShown.
  IterateDialog_LayoutTable(state, port, width, height);
  const Extents e = ExtentsOf(model);
  for (int32_t r = 1; r <= model.rowsShown; ++r) {
    for (int32_t c = 1; c <= model.n + 1; ++c) {
      IterateCell& cell = CellAt(model, r, c);
      const Rect16 rect = RectOf(e, r, c, x, y);
      const bool framed = IterateTable_Selectable(model, r, c);
      // Called before the caption test, so a cell without a caption still gets its background.
      const Rect16 inner = g_frame(port, rect, framed, IterateTable_IsCurrent(model, r, c));
      if (!cell.caption) continue;
      TextDrawState text;
      text.port = port;
      // Laid out at its mode's size when it was measured.
      text.style = CellStyle(cell.mode == 0 ? model.normalSize : model.reducedSize, cell.mode == 2);
      // Centres the caption: 40 in a space of 60 starts 10 in. A cut caption wider than the space
      // starts at the left edge instead of before it.
      const int32_t free = (inner.right - inner.left) - cell.caption->width;
      text.penX = static_cast<int16_t>(inner.left + std::max(free / 2, 0));
      // The baseline lies one ascent below the top, but never below the bottom of the inner
      // rectangle.
      text.penY = static_cast<int16_t>(inner.top + std::min<int32_t>(cell.caption->ascent, inner.bottom - inner.top));
      DrawMfsTree(cell.caption, text, &inner);
    }
  }
}

// Works on the sizes of the last layout and does not run one, so the cells must already be sized
// for n. The right and bottom edges lie outside a cell, and a point in a gap finds nothing.
bool IterateDialog_CellAtPoint(IterateDialogState& state, SketchPoint point, bool select, int32_t x, int32_t y) {
  IterateModel& model = state.model;
  if (model.n == 0) return false;
  const Extents e = ExtentsOf(model);
  for (int32_t r = 1; r <= static_cast<int32_t>(e.rows.size()); ++r) {
    for (int32_t c = 1; c <= model.n + 1; ++c) {
      const Rect16 rect = RectOf(e, r, c, x, y);
      if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom) continue;
      if (!select) return true;
      // With select, false also covers a title, an arrow, the summary and the cell that is current
      // already, so true means there is something to redraw.
      if (!IterateTable_Selectable(model, r, c) || IterateTable_IsCurrent(model, r, c)) return false;
      model.currentPreImage = static_cast<uint16_t>(c - 2);
      model.currentMap = static_cast<uint16_t>(MapOfRow(model, r));
      model.captionChanged = true;
      return true;
    }
  }
  return false;
}

}  // namespace vgp

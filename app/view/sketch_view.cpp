// The sketch view: coordinates, scrolling, double-buffered painting and input.

#include "app/view/sketch_view.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/drawing/line_margin.h"
#include "VGPCore/construction/drawing/trace_area.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/buttons/button_actions.h"
#include "VGPCore/interaction/commands/object_flash.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/drag/foreseen_drag.h"
#include "VGPCore/interaction/escape_key.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/pointer/drop_tracking.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/interaction/touch/touch_contacts.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "app/clipboard/dropped_pictures.h"
#include "app/document/document_file.h"
#include "app/document/metafile_picture_reports.h"
#include "app/document/sketch_document.h"
#include "app/pen/view_pen.h"
#include "app/startup/idle_driver.h"
#include "app/view/layer_slices.h"
#include "app/view/repaint_areas.h"
#include "app/view/sketch_frame.h"
#include "app/view/view_pick_lookup.h"
#include "platform/bridge/host_bridge.h"
#include "platform/bridge/qt_key_state.h"
#include "platform/bridge/qt_navigation_keys.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/sketch_overlays.h"
#include "platform/drawing/qt_view_render_context.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// The margin around a dirty rectangle that the paint adds: the core's
// selection handles reach this far beyond an object's bounds.
constexpr int kHandleSize = 4;
constexpr int kDirtyMargin = kHandleSize + 7;
// How far around a drag step's area its layers are drawn, in sketch units:
// enough for the next few steps near it, little enough that what lies there
// costs about what the step itself draws. The layers kept between edits take
// the same margin around the paint they follow.
constexpr int kDragLayerMargin = 24;
// Where a drag's layers grow in the idle passes between its steps: this far
// around the last step's area and as far again ahead along the way it went,
// in sketch units.
constexpr int kLayerGrowthReach = 48;
// The most moving objects whose layers grow in slices.
constexpr int32_t kMostMovingForGrowth = 10000;
// How long an idle pass goes on drawing slices of that growth, in
// milliseconds: a quarter of a frame, so that a move arriving during one
// waits little for it; the passes follow each other while nothing else
// comes.
constexpr double kLayerGrowthPassMs = 4.0;
// The most pieces a step draws the ground its layers miss in, each alone.
constexpr int kMostMissedPieces = 4;
// The shortest side a slice of that growth is cut to, in pixels: below it
// the same stacked copies meet every slice.
constexpr int kSmallestLayerSlice = 8;
// The longest whole paint the end of a drag repaints exactly, in milliseconds.
constexpr double kLongestExactRepaintMs = 100.0;
// A paint drawn as before that took less needs no layers kept between edits (ms).
constexpr double kEditLayersWorthMs = 2.0;
// The most areas a view keeps waiting to be painted each on its own.
constexpr size_t kMostAreasApart = 64;

// The core's cursor codes and the Qt cursors that stand in for the cursor
// resources: arrows for the selection tools, crosses for the construction
// tools, hands for dragging, the text beam and the sizing arrows.
struct CursorRow {
  int32_t code;
  Qt::CursorShape shape;
};
constexpr std::array<CursorRow, 37> kCursorTable = {{
    {0, Qt::ArrowCursor},      {1, Qt::CrossCursor},         {2, Qt::PointingHandCursor},  {3, Qt::ClosedHandCursor},
    {4, Qt::ArrowCursor},      {5, Qt::CrossCursor},         {6, Qt::SizeAllCursor},       {7, Qt::SizeAllCursor},
    {8, Qt::SizeAllCursor},    {9, Qt::CrossCursor},         {10, Qt::CrossCursor},        {11, Qt::CrossCursor},
    {12, Qt::IBeamCursor},     {13, Qt::IBeamCursor},        {14, Qt::PointingHandCursor}, {15, Qt::PointingHandCursor},
    {16, Qt::SizeFDiagCursor}, {17, Qt::SizeFDiagCursor},    {18, Qt::ArrowCursor},        {19, Qt::WhatsThisCursor},
    {20, Qt::ArrowCursor},     {21, Qt::PointingHandCursor}, {22, Qt::CrossCursor},        {23, Qt::CrossCursor},
    {24, Qt::CrossCursor},     {25, Qt::CrossCursor},        {26, Qt::CrossCursor},        {27, Qt::CrossCursor},
    {28, Qt::CrossCursor},     {29, Qt::CrossCursor},        {30, Qt::CrossCursor},        {31, Qt::ClosedHandCursor},
    {32, Qt::CrossCursor},     {33, Qt::CrossCursor},        {34, Qt::PointingHandCursor}, {35, Qt::SizeHorCursor},
    {36, Qt::SizeVerCursor},
}};

Qt::CursorShape CursorShapeOf(int32_t code) {
  for (const CursorRow& row : kCursorTable) {
    if (row.code == code) return row.shape;
  }
  return Qt::CrossCursor;
}

void ApplySchemeToPort(QtGraphicsPort& port, const Sketch* sketch) {
  SchemeColorTable table{};
  std::copy(std::begin(sketch->preferences.colorScheme), std::end(sketch->preferences.colorScheme), table.begin());
  SketchColorScheme scheme;
  GetSketchColorScheme(table, scheme);
  port.SetColorScheme(scheme);
}

// Moves an edge outwards unless it sits at the coordinate limits already.
int16_t Widen(int16_t edge, int by) {
  if (edge <= -kSketchCoordinateLimit || edge >= kSketchCoordinateLimit) return edge;
  return static_cast<int16_t>(std::clamp(edge + by, -kSketchCoordinateLimit, kSketchCoordinateLimit));
}

}  // namespace

uint32_t PointerModifiersOf(Qt::KeyboardModifiers modifiers, bool withAlt) {
  uint32_t word = 0;
  if (modifiers & Qt::ShiftModifier) word |= pointer_modifier::kShift;
  if (withAlt && (modifiers & Qt::AltModifier)) word |= pointer_modifier::kAlt;
  return word;
}

CVGPView::CVGPView(CVGPAppDoc* document, CChildFrame* frame, QWidget* parent)
    : QWidget(parent), document_(document), frame_(frame), pen_(std::make_unique<ViewPen>()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_InputMethodEnabled);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_AcceptTouchEvents);
  setAcceptDrops(true);
  // Held arrows are read from the key events, so the table watches from the start.
  QtKeyStateTable::Instance();
  port_.SetLayerBuffer(0, &traceLayers_[0]);
  port_.SetLayerBuffer(1, &traceLayers_[1]);
  document_->AddView(this);
  // A dialog that picks in the sketch finds the views through this.
  RegisterSketchViewLookup();
}

CVGPView::~CVGPView() {
  port_.SetLayerBuffer(0, nullptr);
  port_.SetLayerBuffer(1, nullptr);
  document_->RemoveView(this);
}

Sketch* CVGPView::ViewSketch() const { return document_->CurrentPage(); }

void CVGPView::SetScrollBars(QScrollBar* horizontal, QScrollBar* vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    bar->setSingleStep(8);  // a line step is 8 device pixels whatever the zoom
    connect(bar, &QScrollBar::valueChanged, this, [this] { OnScrolled(); });
    // An arrow moves the view a line whatever the range: the range follows
    // it, so the arrow always leads back to where the view was, also past
    // the last object.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
      if (action != QAbstractSlider::SliderSingleStepAdd && action != QAbstractSlider::SliderSingleStepSub) return;
      const int32_t origin = bar == horizontal_ ? mapping_.originX : mapping_.originY;
      const int wanted = origin + (action == QAbstractSlider::SliderSingleStepAdd ? 8 : -8);
      settingScroll_ = true;
      if (wanted > bar->maximum()) bar->setMaximum(wanted);
      if (wanted < bar->minimum()) bar->setMinimum(wanted);
      settingScroll_ = false;
      bar->setSliderPosition(wanted);
    });
  }
}

void CVGPView::EnsurePort() {
  Sketch* sketch = ViewSketch();
  if (sketch) ApplySchemeToPort(port_, sketch);
}

void CVGPView::OnInitialUpdate() {
  if (document_->GetActiveView() == nullptr || document_->GetActiveView() == this) document_->SetActiveView(this);
  EnsurePort();
  Sketch* sketch = ViewSketch();
  if (sketch) {
    SketchScope scope(sketch);
    ScrollToSketchPoint(false);
    UpdateViewport();
    PrepareBackBuffers();
  }
  initialised_ = true;
  PublishVisibleRect();
  if (sketch) {
    SketchScope scope(sketch);
    const Rect16 client = ClientSketchRect();
    vgp::InvalidateSketchRect(&client);
  }
  update();
}

void CVGPView::OnPageChanged() {
  EnsurePort();
  pending_ = kEmptyRect16;
  pendingApart_.clear();
  PrepareBackBuffers();
}

SketchPoint CVGPView::ClientToSketch(QPoint client) const {
  return ClientToSketchPoint(mapping_, client.x(), client.y());
}

Rect16 CVGPView::ClientSketchRect() const { return ClientToSketchRect(mapping_, 0, 0, width(), height()); }

void CVGPView::UpdateViewport() {
  if (horizontal_ == nullptr || vertical_ == nullptr) return;
  const Rect16& content = document_->ContentRect();
  // The range holds the content, the view and the view's home at the
  // sketch's origin: a view scrolled away, to a far-off object or to the
  // end of a small overhang, can always be scrolled back.
  auto axis = [this](QScrollBar* bar, int contentMin, int contentMax, int client, int32_t& origin) {
    const int position = origin;
    const int low = std::min({contentMin, position, 0});
    const int high = std::max({contentMax, position + client, client});
    settingScroll_ = true;
    bar->setRange(low, std::max(low, high - client));
    bar->setPageStep(std::max(client, 1));
    bar->setValue(position);
    settingScroll_ = false;
  };
  axis(horizontal_, content.left, content.right, width(), mapping_.originX);
  axis(vertical_, content.top, content.bottom, height(), mapping_.originY);
  port_.scrollX = static_cast<int16_t>(mapping_.originX);
  port_.scrollY = static_cast<int16_t>(mapping_.originY);
  if (port_.HasBackBuffer()) {
    port_.backBufferRect = {mapping_.originX, mapping_.originY, mapping_.originX + port_.BackBuffer().width(),
                            mapping_.originY + port_.BackBuffer().height()};
  }
  PublishVisibleRect();
}

bool CVGPView::PublishVisibleRect() {
  Sketch* sketch = ViewSketch();
  if (!initialised_ || sketch == nullptr || document_->GetActiveView() != this) return false;
  sketch->visibleRect = ClientSketchRect();
  // The core places new captions and labels in the visible rectangle only
  // when the sketch has a view.
  if (sketch->view == nullptr) sketch->view = this;
  return true;
}

void CVGPView::ScrollToSketchPoint(bool smooth) {
  Sketch* sketch = ViewSketch();
  if (sketch == nullptr) return;
  SketchScope scope(sketch);
  const int32_t x = RoundedViewCoordinate(sketch->visibleRect.left * mapping_.zoomX);
  const int32_t y = RoundedViewCoordinate(sketch->visibleRect.top * mapping_.zoomY);
  const int32_t dx = mapping_.originX - x;
  const int32_t dy = mapping_.originY - y;
  const PortRect clip = SegmentClip();
  mapping_.originX = x;
  mapping_.originY = y;
  UpdateViewport();
  if (smooth && initialised_ && clip == SegmentClip()) {
    // A scroll the user makes: the picture moves, traces with it.
    ScrollContents(dx, dy);
  } else {
    InvalidateSketchRect(nullptr, false, true);
  }
  document_->RedrawDirtyArea(smooth);
}

void CVGPView::OnScrolled() {
  if (settingScroll_ || horizontal_ == nullptr) return;
  const int x = horizontal_->value();
  const int y = vertical_->value();
  if (x == mapping_.originX && y == mapping_.originY) return;
  const int32_t dx = mapping_.originX - x;
  const int32_t dy = mapping_.originY - y;
  const PortRect clip = SegmentClip();
  mapping_.originX = x;
  mapping_.originY = y;
  Sketch* sketch = ViewSketch();
  if (sketch == nullptr) return;
  SketchScope scope(sketch);
  UpdateViewport();
  if (clip == SegmentClip()) {
    ScrollContents(dx, dy);
  } else {
    // Lines are cut elsewhere now: what was drawn for the old clip is
    // drawn again, traces shifted all the same.
    for (VGPPixelBuffer& layer : traceLayers_) PixelBufferScroll(layer, -dx, -dy);
    InvalidateSketchRect(nullptr, true, false);
  }
}

void CVGPView::ScrollContents(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  Sketch* sketch = ViewSketch();
  for (VGPPixelBuffer& layer : traceLayers_) PixelBufferScroll(layer, -dx, -dy);
  if (sketch == nullptr || !port_.HasBackBuffer() || port_.BackBuffer().size() != size()) {
    InvalidateSketchRect(nullptr, true, false);
    return;
  }
  SketchScope scope(sketch);
  port_.ScrollBackBuffer(dx, dy);
  update();
  const int32_t width = this->width();
  const int32_t height = this->height();
  // Both ways at once, by less than half the view: the two strips are
  // painted one after the other, as their union would be nearly all of it.
  const bool split = dx != 0 && dy != 0 && std::abs(dx) < width / 2 && std::abs(dy) < height / 2;
  auto dirty = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const Rect16 strip = ClientToSketchRect(mapping_, left, top, right, bottom);
    vgp::InvalidateSketchRect(&strip);
    if (split) document_->RedrawDirtyArea(true);
  };
  int32_t stripLeft = 0;
  int32_t stripRight = width;
  if (dx != 0) {
    if (dx < 0) {
      dirty(width + dx, 0, width, height);
      stripRight = width + dx;
    } else {
      dirty(0, 0, dx, height);
      stripLeft = dx;
    }
  }
  if (dy != 0) {
    if (!split) {
      stripLeft = 0;
      stripRight = width;
    }
    if (dy < 0) {
      dirty(stripLeft, height + dy, stripRight, height);
    } else {
      dirty(stripLeft, 0, stripRight, dy);
    }
  }
  if (!split) document_->RedrawDirtyArea(true);
}

PortRect CVGPView::SegmentClip() const {
  // The visible area widened by its own size on each side, its edges moved
  // out to whole cells: small scrolls keep the same clip.
  constexpr int32_t kCell = 1024;
  auto down = [](int32_t v) { return v >= 0 ? v / kCell * kCell : -((-v + kCell - 1) / kCell) * kCell; };
  auto up = [&](int32_t v) { return -down(-v); };
  const int32_t w = std::max(width(), 1);
  const int32_t h = std::max(height(), 1);
  return {down(mapping_.originX - w), down(mapping_.originY - h), up(mapping_.originX + 2 * w),
          up(mapping_.originY + 2 * h)};
}

void CVGPView::PrepareBackBuffers() {
  const QSize client = size();
  if (client.isEmpty()) return;
  port_.scrollX = static_cast<int16_t>(mapping_.originX);
  port_.scrollY = static_cast<int16_t>(mapping_.originY);
  // The trace layers keep a tenth of the view's size beyond each edge, so
  // that small scrolls need no new layer.
  const int32_t marginX = client.width() / 10;
  const int32_t marginY = client.height() / 10;
  for (VGPPixelBuffer& layer : traceLayers_) {
    PixelBufferResize(layer, mapping_.originX - marginX, mapping_.originY - marginY,
                      mapping_.originX + client.width() + marginX, mapping_.originY + client.height() + marginY);
  }
  if (!port_.HasBackBuffer() || port_.BackBuffer().size() != client) {
    port_.SetBackBufferSize(client.width(), client.height());
    pending_ = ClientSketchRect();
    pendingApart_.clear();
  }
}

bool CVGPView::FadeTraces() {
  Sketch* sketch = ViewSketch();
  if (sketch == nullptr || RectIsEmpty(sketch->traceArea)) return false;
  SketchScope scope(sketch);
  --port_.traceFadeCountdown;
  for (VGPPixelBuffer& layer : traceLayers_) {
    if (!layer.bitmap) continue;
    // Only what the layer holds changes on the screen.
    const PixelRect held = layer.dirty;
    if (port_.traceFadeCountdown <= 0) {
      PixelBufferClear(layer);
    } else {
      PixelBufferFade(layer, kTraceFadeFactor);
    }
    if (held.width > 0 && held.height > 0) {
      const Rect16 area =
          ClientToSketchRect(mapping_, held.x - mapping_.originX, held.y - mapping_.originY,
                             held.x + held.width - mapping_.originX, held.y + held.height - mapping_.originY);
      vgp::InvalidateSketchRect(&area);
    }
  }
  update();
  return port_.traceFadeCountdown > 0;
}

void CVGPView::ClearTraceLayers() {
  port_.ClearPortLayers();
  update();
}

bool CVGPView::InvalidateSketchRect(const Rect16* rect, bool flush, bool whole) {
  bool invalidated = false;
  Sketch* sketch = ViewSketch();
  if (rect == nullptr || whole) {
    if (sketch) {
      SketchScope scope(sketch);
      const Rect16 client = ClientSketchRect();
      vgp::InvalidateSketchRect(&client);
      if (whole) RefreshSketchViewport(sketch);
    }
    update();
    updatePending_ = true;
    invalidated = true;
  } else if (!RectIsEmpty(*rect)) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    SketchToClientPoint(mapping_, {rect->left, rect->top}, left, top);
    SketchToClientPoint(mapping_, {rect->right, rect->bottom}, right, bottom);
    const QRect area = QRect(QPoint(left, top), QPoint(right, bottom)) & this->rect();
    if (!area.isEmpty()) {
      update(area);
      updatePending_ = true;
      invalidated = true;
    }
  }
  if (flush && sketch) {
    SketchScope scope(sketch);
    document_->RedrawDirtyArea(true);
  }
  return invalidated;
}

void CVGPView::RedrawDirtyArea(bool now) {
  // Until its first update the view has neither its size nor its scroll
  // position: what it drew then would be drawn again, since the first update
  // makes the whole client area dirty.
  if (redrawGuard_ || !initialised_) return;
  Sketch* sketch = ViewSketch();
  if (sketch == nullptr || RectIsEmpty(sketch->dirtyRect)) return;
  redrawGuard_ = true;
  // The pieces of an edit are painted each alone (a sloped line as a few
  // boxes along it), so that what lies in the corners of their rectangle is
  // not drawn again; without them, two places far apart each alone, not all
  // that lies between. A drag's step paints its rectangle, over its layers,
  // and so does an edit while the layers kept between edits are in use:
  // they follow the edits paint by paint.
  std::vector<Rect16> areas;
  const bool apart = piecesApart_ && editLayerUse_ == EditLayerUse::kOff && !IsDragMoveActive();
  if (!apart || !DirtyAreaPieces(sketch, areas)) {
    Rect16 parts[2] = {sketch->dirtyRect, kEmptyRect16};
    if (!DirtyAreaParts(sketch, parts[0], parts[1])) parts[1] = kEmptyRect16;
    areas.assign(parts, parts + 2);
  }
  for (Rect16& area : areas) {
    if (RectIsEmpty(area)) continue;
    area.left = Widen(area.left, -kDirtyMargin);
    area.top = Widen(area.top, -kDirtyMargin);
    area.right = Widen(area.right, kDirtyMargin);
    area.bottom = Widen(area.bottom, kDirtyMargin);
  }
  JoinRepaintAreas(areas, LineMargin());
  // The window is told of their rectangle once: a region of many pieces
  // costs its own paint machinery more than the ground between them.
  Rect16 shown = kEmptyRect16;
  for (size_t i = 0; i < areas.size(); ++i) {
    Rect16 area = areas[i];
    if (!RectIntersect(ClientSketchRect(), area)) continue;
    RectUnion(shown, area);
    if (i == 0 || RectIsEmpty(pending_)) {
      RectUnion(pending_, area);
    } else {
      pendingApart_.push_back(area);
    }
  }
  if (!RectIsEmpty(shown)) InvalidateSketchRect(&shown, false, false);
  // Areas left waiting by flushes with no paint between are not kept
  // apart without end.
  if (pendingApart_.size() > kMostAreasApart) {
    for (const Rect16& area : pendingApart_) RectUnion(pending_, area);
    pendingApart_.clear();
  }
  if (now) PaintPendingArea();
  redrawGuard_ = false;
}

QRect CVGPView::DeviceRectOf(const Rect16& area) const {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  SketchToClientPoint(mapping_, {area.left, area.top}, left, top);
  SketchToClientPoint(mapping_, {area.right, area.bottom}, right, bottom);
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

DragLayersKey CVGPView::DragLayersKeyOf(Sketch* sketch, GObj* const* moving, int32_t movingCount) const {
  return DragLayersKey{sketch,
                       moving,
                       movingCount,
                       sketch->selectionCounter,
                       sketch->structureCounter,
                       sketch->undoHead,
                       sketch->hiddenCount,
                       mapping_.originX,
                       mapping_.originY,
                       mapping_.zoomX,
                       mapping_.zoomY,
                       size(),
                       port_.ColorScheme().background};
}

bool CVGPView::MayWalkForLayers(const QRect& regionDevice) const {
  const int64_t regionPixels = int64_t{regionDevice.width()} * regionDevice.height();
  const int64_t clientPixels = int64_t{width()} * height();
  return dragLayerUse_ == DragLayerUse::kAtOnce || 2 * regionPixels >= clientPixels;
}

bool CVGPView::MayGrowDragLayers(const Sketch* sketch) const {
  // What the step's layers wait for (traces, a text being edited, running
  // buttons) is not foreseen, nor drawn between steps.
  return dragLayerUse_ != DragLayerUse::kOff && layersAhead_ && sketch != nullptr && initialised_ &&
         FrontSketch() == sketch && RectIsEmpty(sketch->traceArea) && sketch->textEditing == nullptr &&
         sketch->runningButtons == nullptr;
}

Rect16 CVGPView::SketchRegionOf(const QRect& device) const {
  // A pixel beyond each side, so that the region's pixels take in the whole
  // rectangle however the mapping rounds.
  return ClientToSketchRect(mapping_, device.left() - 1, device.top() - 1, device.right() + 2, device.bottom() + 2);
}

QRect CVGPView::NextDragLayerSlice(Sketch* sketch, const QRegion& uncovered) {
  if (uncovered.isEmpty()) return QRect();
  std::vector<SpatialCandidate>& candidates = sliceCandidates_;
  const auto count = [&](const QRect& rect) -> int64_t {
    if (!SpatialIndex_Collect(sketch, SketchRegionOf(rect), candidates)) return -1;
    return static_cast<int64_t>(candidates.size());
  };
  // Where copies lie stacked deeper than a slice's share even in the
  // narrowest slice, it is drawn a share at a time.
  const QRect slice = NextLayerSlice(uncovered, growToward_, layerSliceObjects_, kSmallestLayerSlice, count);
  candidates.clear();
  return slice;
}

void CVGPView::BeginLayerFrame(const QRect& device) {
  // The frame's fill covers nothing of the back buffer: only the layers are
  // drawn, clipped to that area of the view.
  const Rect16 client = ClientSketchRect();
  const PortRect clip{device.left(), device.top(), device.right() + 1, device.bottom() + 1};
  const Rect16 nothing{client.left, client.top, client.left, client.top};
  port_.viewRect = {client.left, client.top, client.right, client.bottom};
  port_.BeginPortFrame(&nothing, &clip);
}

bool CVGPView::BeginSliceFrame(const QRect& slice, Rect16& region, QRect& regionDevice) {
  const Rect16 client = ClientSketchRect();
  region = SketchRegionOf(slice);
  if (!RectIntersect(client, region)) return false;
  regionDevice = DeviceRectOf(region);
  port_.clipRect = SegmentClip();
  BeginLayerFrame(regionDevice);
  return true;
}

bool CVGPView::ExtendDragLayers(Sketch* sketch, const QRect& slice, GObj* const* moving, int32_t movingCount) {
  Rect16 region;
  QRect regionDevice;
  if (!BeginSliceFrame(slice, region, regionDevice)) return false;
  bool extended = false;
  {
    QtViewRenderContext context(&port_, sketch->traceArea);
    extended = dragLayers_.Extend(context, region, regionDevice, moving, movingCount);
  }
  port_.EndPortFrame();
  return extended;
}

std::vector<QRect> CVGPView::MissedPieces(Sketch* sketch, const QRegion& missed) {
  // A drag along a slant misses an L of ground past its layers' edges, whose
  // bounding rectangle is all of the step's area: each arm alone draws far
  // less, unless the slices around have left it in many small pieces, which
  // a long line across would be drawn in once each. The index tells which
  // costs less.
  const QRect bounds = missed.boundingRect();
  if (missed.rectCount() <= 1 || missed.rectCount() > kMostMissedPieces) return {bounds};
  std::vector<SpatialCandidate>& candidates = sliceCandidates_;
  const auto count = [&](const QRect& rect) -> int64_t {
    if (!SpatialIndex_Collect(sketch, SketchRegionOf(rect), candidates)) return -1;
    return static_cast<int64_t>(candidates.size());
  };
  const int64_t whole = count(bounds);
  int64_t pieces = 0;
  for (const QRect& rect : missed) {
    const int64_t objects = count(rect);
    if (objects < 0) {
      pieces = -1;
      break;
    }
    pieces += objects;
  }
  candidates.clear();
  if (whole < 0 || pieces < 0 || pieces >= whole) return {bounds};
  return std::vector<QRect>(missed.begin(), missed.end());
}

bool CVGPView::DrawDragLayerSlice(Sketch* sketch, const QRect& slice, GObj* const* moving, int32_t movingCount) {
  Rect16 region;
  QRect regionDevice;
  if (!BeginSliceFrame(slice, region, regionDevice)) return false;
  DragLayers::SliceProgress progress = DragLayers::SliceProgress::kGone;
  {
    QtViewRenderContext context(&port_, sketch->traceArea);
    progress = dragLayers_.BeginSlice(context, region, regionDevice, moving, movingCount, layerSliceObjects_);
  }
  port_.EndPortFrame();
  // A slice the index cannot tell alone is drawn whole, walking the lists.
  if (progress == DragLayers::SliceProgress::kNeedsWalk) {
    const bool extended = ExtendDragLayers(sketch, slice, moving, movingCount);
    if (extended) ++layerSlices_;
    return extended;
  }
  if (progress == DragLayers::SliceProgress::kDone) ++layerSlices_;
  return progress != DragLayers::SliceProgress::kGone;
}

bool CVGPView::DrawDragLayerSliceOn(Sketch* sketch, int64_t most) {
  port_.clipRect = SegmentClip();
  BeginLayerFrame(dragLayers_.SliceDevice());
  DragLayers::SliceProgress progress = DragLayers::SliceProgress::kGone;
  {
    QtViewRenderContext context(&port_, sketch->traceArea);
    progress = dragLayers_.DrawSliceOn(context, most);
  }
  port_.EndPortFrame();
  if (progress == DragLayers::SliceProgress::kDone) ++layerSlices_;
  return progress == DragLayers::SliceProgress::kDone || progress == DragLayers::SliceProgress::kMore;
}

bool CVGPView::GrowsFor(int32_t movingCount) const {
  // Many moving objects repaint most of their area at every step, each
  // step drawing more than a slice; and the index's count of what lies in
  // a slice would be theirs, crossing everywhere.
  return LayersGrow() && SpatialIndexInUse() && movingCount <= kMostMovingForGrowth;
}

bool CVGPView::GrowDragLayers() {
  Sketch* sketch = ViewSketch();
  if (!LayersGrow() || !MayGrowDragLayers(sketch) || growArea_.isEmpty() || !SpatialIndexInUse()) return false;
  PrepareBackBuffers();
  if (!port_.HasBackBuffer()) return false;
  SketchScope scope(sketch);
  QRect slice;
  bool grown = false;
  if (IsDragMoveActive()) {
    const MovingSet& set = sketch->movingSet;
    if (set.stale != 0 || set.coversStates == 0 || set.count == 0 || set.structureCounter != sketch->structureCounter ||
        !GrowsFor(set.count) || !dragLayers_.Holds(DragLayersKeyOf(sketch, set.objects, set.count))) {
      return false;
    }
    if (dragLayers_.SliceUnderWay()) return DrawDragLayerSliceOn(sketch, layerSliceObjects_) || GrowDragLayers();
    slice = NextDragLayerSlice(sketch, dragLayers_.Uncovered(growArea_));
    if (!slice.isEmpty()) grown = DrawDragLayerSlice(sketch, slice, set.objects, set.count);
  } else {
    // Layers drawn at a press grow while the button is held.
    if (Pointer().state != kPointerPressedOnObject) return false;
    dragLayers_.DropIfChangedSinceParked();
    const ForeseenDrag foreseen;
    if (!foreseen.Active() || foreseen.Count() == 0 || !GrowsFor(foreseen.Count()) ||
        !dragLayers_.WaitFor(DragLayersKeyOf(sketch, foreseen.Objects(), foreseen.Count()), foreseen.Objects(),
                             foreseen.Count())) {
      return false;
    }
    if (dragLayers_.SliceUnderWay()) {
      if (DrawDragLayerSliceOn(sketch, layerSliceObjects_)) return true;
    }
    if (!dragLayers_.WaitFor(DragLayersKeyOf(sketch, foreseen.Objects(), foreseen.Count()), foreseen.Objects(),
                             foreseen.Count())) {
      return false;
    }
    slice = NextDragLayerSlice(sketch, dragLayers_.Uncovered(growArea_));
    if (!slice.isEmpty()) grown = DrawDragLayerSlice(sketch, slice, foreseen.Objects(), foreseen.Count());
  }
  if (slice.isEmpty()) growArea_ = QRegion();
  return grown;
}

void CVGPView::GrowDragLayersLater() {
  if (growPending_ || !layersAhead_ || layerGrowth_ != LayerGrowth::kInIdlePasses) return;
  growPending_ = true;
  // A zero timer: one slice an idle pass, the hand's next move handled
  // between any two.
  QTimer::singleShot(0, this, [this] {
    growPending_ = false;
    QElapsedTimer pass;
    pass.start();
    if (GrowDragLayersFor(pass)) GrowDragLayersLater();
  });
}

bool CVGPView::GrowDragLayersFor(const QElapsedTimer& pass) {
  // Slices while the pass has time left for one more as long as the
  // longest so far: how much a pass draws follows the machine, what it draws
  // does not.
  double longest = 0;
  double before = static_cast<double>(pass.nsecsElapsed()) / 1e6;
  while (GrowDragLayers()) {
    const double now = static_cast<double>(pass.nsecsElapsed()) / 1e6;
    longest = std::max(longest, now - before);
    before = now;
    if (now + longest >= kLayerGrowthPassMs) return true;
  }
  return false;
}

void CVGPView::AimLayerGrowth(const Rect16& step) {
  // Around the step, and ahead along the way the drag went since the last
  // step, the nearest to where the next step goes first. A step that
  // repaints two places apart (a selected object far from the dragged one)
  // grows around both.
  const QRect device = DeviceRectOf(step);
  const QPoint centre = device.center();
  const bool first = !stepAimed_;
  stepAimed_ = true;
  QPoint way;
  if (first) {
    if (lastStepCentre_.has_value()) way = centre - *lastStepCentre_;
    lastStepCentre_ = centre;
    // Just past the step's edge where the drag heads: the ground the next
    // step reaches first.
    const double length = std::hypot(way.x(), way.y());
    growToward_ = centre;
    if (length > 0) {
      const double ux = way.x() / length;
      const double uy = way.y() / length;
      const double edge = std::abs(ux) * device.width() / 2 + std::abs(uy) * device.height() / 2 + 2;
      growToward_ += QPoint(static_cast<int>(std::lround(ux * edge)), static_cast<int>(std::lround(uy * edge)));
    }
    growArea_ = QRegion();
  }
  if (!growthWanted_) return;
  const int reach = static_cast<int>(std::lround(kLayerGrowthReach * std::max(mapping_.zoomX, mapping_.zoomY)));
  QRect area = device.adjusted(-reach, -reach, reach, reach);
  const int length = way.manhattanLength();
  if (length > 0) area |= area.translated(way * reach / length);
  growArea_ += area & rect();
  GrowDragLayersLater();
}

void CVGPView::DrawDragLayersAhead() {
  layersAheadPending_ = false;
  QElapsedTimer pass;
  pass.start();
  Sketch* sketch = ViewSketch();
  if (!MayGrowDragLayers(sketch) || IsDragMoveActive()) return;
  PrepareBackBuffers();
  if (!port_.HasBackBuffer()) return;
  SketchScope scope(sketch);
  dragLayers_.DropIfChangedSinceParked();
  const ForeseenDrag foreseen;
  if (!foreseen.Active() || foreseen.Count() == 0) return;
  // The first step repaints where the moving objects are and where they
  // go: their area now, with the margin of a repaint and the layers'.
  Rect16 area = kEmptyRect16;
  for (int32_t i = 0; i < foreseen.Count(); ++i) UnionObjectBounds(foreseen.Objects()[i], area);
  if (RectIsEmpty(area)) return;
  constexpr int kMargin = kDirtyMargin + kDragLayerMargin;
  Rect16 region{Widen(area.left, -kMargin), Widen(area.top, -kMargin), Widen(area.right, kMargin),
                Widen(area.bottom, kMargin)};
  const Rect16 client = ClientSketchRect();
  if (!RectIntersect(client, region)) return;
  const DragLayersKey key = DragLayersKeyOf(sketch, foreseen.Objects(), foreseen.Count());
  const QRect regionDevice = DeviceRectOf(region);
  lastStepCentre_.reset();
  // Layers kept from the last drag of the same objects serve it already,
  // grown where they do not reach; otherwise one slice is drawn now, the
  // nearest to the pressed place, and the rest in the idle passes after.
  growArea_ = QRegion(regionDevice & rect());
  growToward_ = regionDevice.center();
  const bool waiting = dragLayers_.WaitFor(key, foreseen.Objects(), foreseen.Count());
  if (waiting && dragLayers_.Covers(regionDevice)) return;
  if (waiting && GrowsFor(foreseen.Count())) {
    GrowDragLayersLater();
    return;
  }
  if (waiting) {
    ExtendDragLayers(sketch, regionDevice, foreseen.Objects(), foreseen.Count());
    return;
  }
  // New layers: none of the area is theirs yet.
  const bool inSlices = GrowsFor(foreseen.Count()) &&
                        (layerGrowth_ == LayerGrowth::kInIdlePasses || layerGrowth_ == LayerGrowth::kSlicesWhenAsked);
  const QRect first = inSlices ? NextDragLayerSlice(sketch, growArea_) : regionDevice;
  if (first.isEmpty()) return;
  Rect16 firstRegion = first == regionDevice ? region : SketchRegionOf(first);
  if (!RectIntersect(client, firstRegion)) return;
  const QRect firstDevice = DeviceRectOf(firstRegion);
  port_.clipRect = SegmentClip();
  BeginLayerFrame(firstDevice);
  bool built = false;
  {
    QtViewRenderContext context(&port_, sketch->traceArea);
    // The first slice too is drawn a share at a time where copies lie
    // stacked deeper than that.
    built = inSlices ? dragLayers_.BuildAheadInSlices(key, context, client, firstRegion, firstDevice,
                                                      foreseen.Objects(), foreseen.Count(), layerSliceObjects_)
                     : dragLayers_.BuildAhead(key, context, client, firstRegion, firstDevice, foreseen.Objects(),
                                              foreseen.Count(), MayWalkForLayers(firstDevice));
  }
  port_.EndPortFrame();
  if (!built && first != regionDevice) {
    // A slice the index cannot tell alone (a small sketch whose objects
    // most of it takes in) is drawn as before, with the whole area.
    BeginLayerFrame(regionDevice);
    {
      QtViewRenderContext context(&port_, sketch->traceArea);
      built = dragLayers_.BuildAhead(key, context, client, region, regionDevice, foreseen.Objects(), foreseen.Count(),
                                     MayWalkForLayers(regionDevice));
    }
    port_.EndPortFrame();
  }
  if (!built) return;
  // The press's idle pass goes on growing them while it has time.
  if (!GrowsFor(foreseen.Count())) return;
  growthWanted_ = true;
  if (layerGrowth_ == LayerGrowth::kInIdlePasses && !GrowDragLayersFor(pass)) return;
  GrowDragLayersLater();
}

bool CVGPView::PrepareDragLayers(Sketch* sketch, const Rect16& area) {
  // Set aside, the layers stay as they are, for the paints after.
  if (dragLayerUse_ == DragLayerUse::kOff) return false;
  const MovingSet& set = sketch->movingSet;
  // Traces, a text being edited and running buttons change what lies under
  // the moving objects while they move.
  const bool drag = IsDragMoveActive() && FrontSketch() == sketch && set.stale == 0 && set.coversStates != 0 &&
                    set.count > 0 && set.structureCounter == sketch->structureCounter &&
                    RectIsEmpty(sketch->traceArea) && sketch->textEditing == nullptr &&
                    sketch->runningButtons == nullptr;
  if (!drag) {
    // The drag's own last step and its record are in by now: the layers
    // wait for the next drag, unless something moves without one (a motion).
    if (dragLayers_.Parked()) {
      dragLayers_.DropIfChangedSinceParked();
      if (set.stale == 0 && set.count > 0) dragLayers_.Drop();
    } else {
      dragLayers_.Park();
    }
    dragStepsMs_ = 0;
    return false;
  }
  const DragLayersKey key = DragLayersKeyOf(sketch, set.objects, set.count);
  const QRect device = DeviceRectOf(area);
  const bool ready = dragLayers_.Holds(key) || dragLayers_.Resume(key, sketch);
  if (ready && dragLayers_.Covers(device)) return true;
  if (!ready && dragLayers_.Refused(key)) return false;
  // The drag is on ground its layers do not hold: they grow ahead of it from
  // here on.
  growthWanted_ = true;
  const Rect16 client = ClientSketchRect();
  // Where the layers grow between steps, a step draws them over the part of
  // its own area they miss and nothing more: the idle passes draw the ground
  // around and ahead in slices, and a hand too fast for them pays at each
  // move for the strip it reaches, never for a margin's worth at once (over
  // copies stacked deep, every strip of a margin meets them all). Otherwise
  // they are drawn over the step's area and a margin, for the next steps
  // near it; a step further on draws them over its own area.
  const bool growing = GrowsFor(set.count);
  const int margin = growing ? 0 : kDragLayerMargin;
  Rect16 region{Widen(area.left, -margin), Widen(area.top, -margin), Widen(area.right, margin),
                Widen(area.bottom, margin)};
  if (ready && growing) {
    if (!RectIntersect(client, region)) return false;
    // A slice under way over the ground the step misses is drawn to its end
    // rather than let go and drawn again from its start with the step's own:
    // the step pays only for what the idle passes had left of it.
    const QRect missed = dragLayers_.Uncovered(DeviceRectOf(region)).boundingRect();
    if (dragLayers_.SliceUnderWay() && dragLayers_.SliceDevice().intersects(missed)) {
      DrawDragLayerSliceOn(sketch, std::numeric_limits<int64_t>::max());
    }
    bool extended = true;
    for (const QRect& piece : MissedPieces(sketch, dragLayers_.Uncovered(DeviceRectOf(region)))) {
      extended = extended && ExtendDragLayers(sketch, piece, set.objects, set.count);
    }
    if (extended) dragStepsMs_ = 0;
    return extended && dragLayers_.Covers(device);
  }
  if (!RectIntersect(client, region)) return false;
  const QRect regionDevice = DeviceRectOf(region);
  QElapsedTimer timer;
  timer.start();
  BeginLayerFrame(regionDevice);
  bool built = false;
  bool walked = false;
  {
    QtViewRenderContext context(&port_, sketch->traceArea);
    if (ready) {
      built = dragLayers_.Extend(context, region, regionDevice, set.objects, set.count);
    } else {
      // A build that must walk every list costs about a paint of the whole
      // view: a drag whose steps cost little draws them as before until they
      // have cost as much. A step that repaints most of the view costs that
      // much itself, and the layers little more.
      const bool mayWalk = MayWalkForLayers(regionDevice) || (wholePaintMs_ >= 0 && dragStepsMs_ >= wholePaintMs_);
      const StaticParts made =
          dragLayers_.Build(key, context, client, region, regionDevice, set.objects, set.count, mayWalk);
      built = made == StaticParts::kSplit;
      walked = made != StaticParts::kNeedsWalk && mayWalk;
    }
  }
  port_.EndPortFrame();
  // What a walk took is the best measure of what the next one takes.
  if (walked) wholePaintMs_ = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  if (built) dragStepsMs_ = 0;
  return built && dragLayers_.Covers(device);
}

EditLayersKey CVGPView::EditKey(const Sketch* sketch) const {
  return EditLayersKey{sketch,         mapping_.originX, mapping_.originY,    mapping_.zoomX,
                       mapping_.zoomY, size(),           port_.ColorScheme(), sketch->hiddenCount};
}

bool CVGPView::EditLayersMayServe(const Sketch* sketch) const {
  // Traces are drawn over the categories, and a drag, a text being edited
  // and running buttons change what lies in the layers from paint to paint;
  // a blink lifts its objects out of the passes while it runs.
  return SpatialIndexInUse() && !IsDragMoveActive() && RectIsEmpty(sketch->traceArea) &&
         sketch->textEditing == nullptr && sketch->runningButtons == nullptr && !FlashRunning();
}

bool CVGPView::PrepareEditLayers(Sketch* sketch, const Rect16& area, std::vector<GObj*> (&selected)[kCategoryCount]) {
  if (!editLayers_.Area().isValid()) return false;
  if (!editLayers_.Holds(EditKey(sketch)) || !EditLayersMayServe(sketch)) {
    editLayers_.Drop();
    return false;
  }
  if (editLayerUse_ == EditLayerUse::kOff || !editLayers_.Covers(DeviceRectOf(area))) return false;
  // The highlights go between the layers, by category in drawing order. A
  // category that shows a selected object by its highlight alone leaves the
  // object out of its pass, while its layer holds it: no layers serve then.
  Rect16 content;
  if (!SpatialIndex_Content(sketch, content)) return false;
  std::vector<std::pair<int64_t, GObj*>> order[kCategoryCount];
  for (GObj* object = sketch->selectionHead; object && object != kNoLink; object = object->nextSelected) {
    const int32_t category = GetObjectCategory(object);
    if (category <= 0 || category >= kCategoryCount) continue;
    int32_t filed = 0;
    int64_t place = 0;
    if (kCategoryHighlightModes[category] == kHighlightInstead || !SpatialIndex_OrderOf(sketch, object, filed, place) ||
        filed != category) {
      return false;
    }
    order[category].emplace_back(place, object);
  }
  for (int32_t category = 0; category < kCategoryCount; ++category) {
    std::sort(order[category].begin(), order[category].end());
    selected[category].clear();
    for (const auto& [place, object] : order[category]) selected[category].push_back(object);
  }
  // What joined since the last paint is drawn into the layers, over all of
  // their area; nothing goes into the back buffer.
  const QRect kept = editLayers_.Area();
  const Rect16 region = ClientToSketchRect(mapping_, kept.left(), kept.top(), kept.right() + 1, kept.bottom() + 1);
  BeginLayerFrame(kept);
  bool ready = false;
  {
    QtViewRenderContext context(&port_, sketch->traceArea);
    ready = editLayers_.TakeInJoined(context, region);
  }
  port_.EndPortFrame();
  return ready;
}

void CVGPView::KeepEditLayers(Sketch* sketch, const Rect16& area, double ms) {
  if (editLayerUse_ == EditLayerUse::kOff || !EditLayersMayServe(sketch)) return;
  const Rect16 client = ClientSketchRect();
  Rect16 region{Widen(area.left, -kDragLayerMargin), Widen(area.top, -kDragLayerMargin),
                Widen(area.right, kDragLayerMargin), Widen(area.bottom, kDragLayerMargin)};
  if (!RectIntersect(client, region)) return;
  const QRect device = DeviceRectOf(region);
  if (editLayerUse_ == EditLayerUse::kWhenWorthIt) {
    // A paint of most of the view (an open, a scroll, a resize) is no edit's.
    editPaintsMs_ += ms;
    const QRect painted = DeviceRectOf(area);
    const int64_t pixels = int64_t{painted.width()} * painted.height();
    const int64_t clientPixels = int64_t{width()} * height();
    const double due = editBuildMs_ * static_cast<double>(1 << std::min(unusedEditBuilds_, 6));
    if (ms < kEditLayersWorthMs || 2 * pixels >= clientPixels || editPaintsMs_ < due) return;
  }
  unusedEditBuilds_ =
      editLayers_.Paints() == editPaintsAtBuild_ && editLayers_.Builds() > 0 ? unusedEditBuilds_ + 1 : 0;
  QElapsedTimer timer;
  timer.start();
  BeginLayerFrame(device);
  {
    QtViewRenderContext context(&port_, sketch->traceArea);
    editLayers_.Build(EditKey(sketch), context, region, device);
  }
  port_.EndPortFrame();
  editBuildMs_ = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  editPaintsMs_ = 0;
  editPaintsAtBuild_ = editLayers_.Paints();
}

void CVGPView::RepaintWhatWasLaidOverLayers() {
  if (RectIsEmpty(layeredArea_) || IsDragMoveActive()) return;
  Rect16 area = layeredArea_;
  layeredArea_ = kEmptyRect16;
  if (!RectIntersect(ClientSketchRect(), area)) return;
  // Where a paint of the whole view costs more than a wait a user notices,
  // the release does not pay it for a level here and there on a smoothed
  // edge: the next whole paint puts those pixels right.
  if (wholePaintMs_ > kLongestExactRepaintMs) return;
  // The whole view: a paint of only that area would cut the slanted lines
  // through it otherwise than a paint of all of it, by a few levels.
  area = ClientSketchRect();
  RectUnion(pending_, area);
  update(DeviceRectOf(area));
  updatePending_ = true;
}

void CVGPView::PaintPendingArea() {
  Sketch* sketch = ViewSketch();
  if (sketch == nullptr) return;
  RepaintWhatWasLaidOverLayers();
  if (!pendingApart_.empty()) {
    std::vector<Rect16> apart;
    apart.swap(pendingApart_);
    for (const Rect16& area : apart) {
      PaintPendingArea();
      pending_ = area;
    }
  }
  PrepareBackBuffers();
  if (!port_.HasBackBuffer()) return;
  Rect16 area = pending_;
  if (!RectIntersect(ClientSketchRect(), area)) return;
  // The pixels painted are the ones the background fill covers: a pixel
  // drawn over without its fill would darken the smoothed edges in it.
  const QRect deviceArea = DeviceRectOf(area);
  const PortRect device{deviceArea.left(), deviceArea.top(), deviceArea.right() + 1, deviceArea.bottom() + 1};
  port_.clipRect = SegmentClip();
  SketchScope scope(sketch);
  const bool layered = PrepareDragLayers(sketch, area);
  std::vector<GObj*> selected[kCategoryCount];
  const bool kept = !layered && PrepareEditLayers(sketch, area, selected);
  QElapsedTimer timer;
  timer.start();
  port_.viewRect = {area.left, area.top, area.right, area.bottom};
  port_.BeginPortFrame(&area, &device);
  ++drawPasses_;
  {
    QtViewRenderContext context(&port_, sketch->traceArea);
    if (layered) {
      dragLayers_.Paint(context, area, deviceArea);
      RectUnion(layeredArea_, area);
      AimLayerGrowth(area);
    } else if (kept) {
      editLayers_.Paint(context, area, deviceArea, selected);
    } else {
      DrawSketch(context, area, kDrawPassScreen, nullptr);
    }
  }
  pending_ = kEmptyRect16;
  document_->repaintPending = false;
  port_.EndPortFrame();
  if (!layered && !kept) {
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (area == ClientSketchRect()) wholePaintMs_ = ms;
    // A paint drawn from the lists makes no spatial index; one is begun
    // here (a lookup once it exists) and filed in the idle passes after, so
    // that the first hover or small repaint does not wait for all of it.
    SpatialIndex_MakeInIdlePasses(sketch);
    if (IsDragMoveActive()) dragStepsMs_ += ms;
    KeepEditLayers(sketch, area, ms);
  }
}

void CVGPView::DrawOverlaysOver(Sketch* sketch, const QRect& device) {
  const Rect16 region = SketchRegionOf(device);
  const PortRect clip{device.left(), device.top(), device.right() + 1, device.bottom() + 1};
  // A frame that fills nothing: the objects stay as the back buffer has them.
  const Rect16 none{region.left, region.top, region.left, region.top};
  SketchScope scope(sketch);
  port_.clipRect = SegmentClip();
  port_.viewRect = {region.left, region.top, region.right, region.bottom};
  port_.BeginPortFrame(&none, &clip);
  DispatchSketchOverlays(sketch, port_);
  port_.EndPortFrame();
}

void CVGPView::RepaintOverlayArea(const Rect16& area) {
  if (!initialised_ || RectIsEmpty(area)) return;
  // A pixel beyond each side: smoothed edges reach past the area's own.
  update(DeviceRectOf(area).adjusted(-2, -2, 2, 2) & rect());
}

void CVGPView::paintEvent(QPaintEvent* event) {
  inPaint_ = true;
  updatePending_ = false;
  Sketch* sketch = ViewSketch();
  if (sketch && !RectIsEmpty(sketch->dirtyRect)) {
    SketchScope scope(sketch);
    document_->RedrawDirtyArea(true);
  }
  PaintPendingArea();
  QPainter painter(this);
  const QRect area = event->rect().adjusted(-1, -1, 1, 1) & rect();
  if (port_.HasBackBuffer() && sketch != nullptr && HasSketchOverlays(sketch)) {
    // Transient feedback (a mark just set, a marquee) lies over the objects
    // on screen only: the back buffer gets its pixels back, so that the
    // feedback's next step repaints no object under it.
    const QImage under = port_.BackBuffer().copy(area);
    DrawOverlaysOver(sketch, area);
    painter.drawImage(area.topLeft(), port_.BackBuffer(), area);
    port_.PutBackBufferPixels(under, area.topLeft());
    ++overlayPaints_;
  } else if (port_.HasBackBuffer()) {
    painter.drawImage(area.topLeft(), port_.BackBuffer(), area);
  } else {
    painter.fillRect(area, Qt::white);
  }
  inPaint_ = false;
}

void CVGPView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!initialised_) return;
  Sketch* sketch = ViewSketch();
  if (sketch == nullptr) return;
  SketchScope scope(sketch);
  document_->UpdateScrollExtent();
  UpdateViewport();
  PrepareBackBuffers();
  const Rect16 client = ClientSketchRect();
  vgp::InvalidateSketchRect(&client);
  RectUnion(pending_, client);
  document_->RedrawDirtyArea(true);
  // A bar that opens below the view (the notation bar, as a text edit
  // starts) takes the room the edited line stood in: the view follows the
  // caret as typing would.
  if (IsContentEditOpen()) ScrollCaretIntoView();
}

void CVGPView::Activate() {
  Sketch* sketch = ViewSketch();
  if (sketch == nullptr) return;
  const bool first = !everActivated_;
  everActivated_ = true;
  if (FrontSketch() == sketch && !first) return;
  {
    SketchScope scope(sketch);
    if (FrontSketch() != sketch) ActivateCurrentSketch();
    // A document saved with buttons selected runs them when it is first
    // shown: a worksheet that starts itself.
    if (first) Buttons_PerformSelected();
  }
  ServiceCoreIdle(false);
}

void CVGPView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Activate();
}

void CVGPView::HandlePointerDown(uint32_t modifiers, SketchPoint point) {
  if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) modifiers |= pointer_modifier::kShift;
  {
    SketchScope scope(ViewSketch());
    vgp::HandlePointerMove(modifiers, PackSketchPoint(point));
    vgp::HandlePointerDown(modifiers, PackSketchPoint(point));
  }
  ServiceCoreIdle(false);
  if (document_->GetActiveView() != this) {
    document_->SetActiveView(this);
    PublishVisibleRect();
  }
  UpdateViewCursor();
}

bool CVGPView::HoldsPointer() const {
  // A release that went elsewhere (the window lost the desktop) ends the hold too.
  return holdsPointer_ && (QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void CVGPView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) holdsPointer_ = true;
  if (ViewSketch() == nullptr) return;
  const SketchPoint point = ClientToSketch(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    const uint32_t modifiers = PointerModifiersOf(event->modifiers(), false) | pointer_modifier::kRightButton;
    SketchScope scope(ViewSketch());
    vgp::HandlePointerDown(modifiers, PackSketchPoint(point));
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // A press may start a drag: layers kept from the last one are of no use
  // once anything has changed since (a motion's steps among it).
  if (!IsDragMoveActive()) dragLayers_.Park();
  dragLayers_.DropIfChangedSinceParked();
  // Where the last drag's layers were growing is no concern of this one.
  growArea_ = QRegion();
  growthWanted_ = false;
  lastStepCentre_.reset();
  stepAimed_ = false;
  Activate();
  pen_->SetPrecisePoint(event->position(), kNoPenPressure);
  if (document_->swallowNextClick) {
    document_->swallowNextClick = false;
    return;
  }
  if (document_->activatedWithButtonDown) {
    document_->activatedWithButtonDown = false;
    UpdateViewCursor();
  }
  // The press's own Shift counts too: the keyboard state may not have seen
  // the key yet when the press is delivered at once.
  uint32_t modifiers = (event->modifiers() & Qt::ShiftModifier) ? pointer_modifier::kShift : 0;
  if (event->modifiers() & Qt::AltModifier) {
    modifiers |= pointer_modifier::kAlt;
    altDrag_ = true;
  }
  HandlePointerDown(modifiers, point);
  ServiceCoreIdle(false);
  // The layers of the drag this press may begin are drawn once the press's
  // own repaint is on the screen, before the pointer moves far enough.
  if (Pointer().state == kPointerPressedOnObject && !layersAheadPending_ && layersAhead_ &&
      dragLayerUse_ != DragLayerUse::kOff) {
    layersAheadPending_ = true;
    QTimer::singleShot(0, this, [this] { DrawDragLayersAhead(); });
  }
}

void CVGPView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) holdsPointer_ = false;
  if (event->button() != Qt::LeftButton || ViewSketch() == nullptr) return;
  if (document_->activatedWithButtonDown) {
    document_->activatedWithButtonDown = false;
    document_->swallowNextClick = false;
    HandlePointerMove(PointerModifiersOf(event->modifiers(), false), event->position().toPoint());
    return;
  }
  const uint32_t modifiers = PointerModifiersOf(event->modifiers(), false);
  {
    SketchScope scope(ViewSketch());
    altDrag_ = false;
    vgp::HandlePointerUp(modifiers, PackSketchPoint(ClientToSketch(event->position().toPoint())));
    ServiceCoreIdle(false);
  }
  RepaintWhatWasLaidOverLayers();
  document_->SetActiveView(this);
}

void CVGPView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || ViewSketch() == nullptr) return;
  const uint32_t modifiers = PointerModifiersOf(event->modifiers(), false);
  {
    SketchScope scope(ViewSketch());
    vgp::HandlePointerDoubleClick(modifiers, PackSketchPoint(ClientToSketch(event->position().toPoint())));
  }
  ServiceCoreIdle(false);
}

void CVGPView::mouseMoveEvent(QMouseEvent* event) {
  if (document_->activatedWithButtonDown && Host().IsPrimaryButtonDown()) return;
  if (ViewSketch() == nullptr || FrontSketch() != ViewSketch()) return;
  if (!isActiveWindow()) return;
  pen_->SetPrecisePoint(event->position(), kNoPenPressure);
  HandlePointerMove(PointerModifiersOf(event->modifiers(), true), event->position().toPoint());
}

void CVGPView::tabletEvent(QTabletEvent* event) {
  FeedTabletEvent(pen_->record, *event);
  event->ignore();
}

void CVGPView::HandlePointerMove(uint32_t modifiers, QPoint client) {
  Sketch* sketch = ViewSketch();
  if (sketch == nullptr || FrontSketch() != sketch) return;
  // The paints this move causes aim the growth of a drag's layers afresh.
  stepAimed_ = false;
  SketchScope scope(sketch);
  vgp::HandlePointerMove(modifiers, PackSketchPoint(ClientToSketch(client)));
  ServiceCoreIdle(false);
  Host().FlushDirtyRegion(true);
  UpdateViewCursor();
}

void CVGPView::wheelEvent(QWheelEvent* event) {
  Sketch* front = FrontSketch();
  if (front == nullptr) return;
  const int lines = std::max(QApplication::wheelScrollLines(), 1);
  {
    SketchScope scope(front);
    const QPoint delta = event->angleDelta();
    const int16_t width = static_cast<int16_t>(front->visibleRect.right - front->visibleRect.left);
    const int16_t height = static_cast<int16_t>(front->visibleRect.bottom - front->visibleRect.top);
    if (delta.y() != 0) {
      front->visibleRect.top = static_cast<int16_t>(front->visibleRect.top - WheelScrollAmount(delta.y(), lines));
      front->visibleRect.bottom = static_cast<int16_t>(front->visibleRect.top + height);
    }
    if (delta.x() != 0) {
      // Qt counts a turn to the right as negative.
      front->visibleRect.left = static_cast<int16_t>(front->visibleRect.left - WheelScrollAmount(delta.x(), lines));
      front->visibleRect.right = static_cast<int16_t>(front->visibleRect.left + width);
    }
    if (CVGPAppDoc* doc = DocumentOfSketch(front)) doc->SyncViewScroll(true);
  }
  event->accept();
}

void CVGPView::keyPressEvent(QKeyEvent* event) {
  if (FrontSketch() == nullptr) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (NavigationKeyCode(event->key(), event->modifiers()) != 0) {
    const bool handled = TranslateNavigationKey(event->key(), event->modifiers());
    ServiceCoreIdle(false);
    UpdateViewCursor();
    if (!handled) QWidget::keyPressEvent(event);
    return;
  }
  // Typed characters go to the core's front sketch; keys with Ctrl or Alt
  // are the menus' and the accelerators'.
  const QString text = event->text();
  if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QWidget::keyPressEvent(event);
    return;
  }
  for (const QChar c : text) {
    if (c.unicode() < 0x20) continue;
    HandleSketchCharacter(c.unicode());
    ServiceCoreIdle(false);
  }
}

void CVGPView::inputMethodEvent(QInputMethodEvent* event) {
  event->accept();
  if (FrontSketch() == nullptr) return;
  Sketch* previous = nullptr;
  SetCurrentSketch(FrontSketch(), &previous);
  // The composition is shown at the caret; only committed text enters the text.
  if (IsContentEditOpen()) SetTextEditComposition(event->preeditString().toStdU16String());
  const std::u16string committed = event->commitString().toStdU16String();
  if (!committed.empty()) {
    if (IsContentEditOpen()) {
      InsertTypedText(committed);
    } else {
      for (const char16_t c : committed) HandleSketchCharacter(c);
    }
  }
  SetCurrentSketch(previous);
  ServiceCoreIdle(false);
}

QVariant CVGPView::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return true;
  if (query == Qt::ImCursorRectangle) {
    Rect16 caret;
    if (TextEditCaretRect(&caret)) {
      int32_t left = 0;
      int32_t top = 0;
      int32_t right = 0;
      int32_t bottom = 0;
      SketchToClientPoint(mapping_, SketchPoint{caret.left, caret.top}, left, top);
      SketchToClientPoint(mapping_, SketchPoint{caret.right, caret.bottom}, right, bottom);
      return QRect(QPoint(left, top), QPoint(right, bottom));
    }
  }
  return QWidget::inputMethodQuery(query);
}

bool CVGPView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Leave:
      UpdateViewCursor();
      break;
    case QEvent::KeyPress: {
      // Tab walks the sketch's objects, not the focus chain of the window.
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        keyPressEvent(key);
        return true;
      }
      break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      HandleTouchEvent(static_cast<QTouchEvent*>(event));
      return true;
    default:
      break;
  }
  return QWidget::event(event);
}

QPointF CVGPView::ClientToSketchPrecise(QPointF client) const {
  return {(mapping_.originX + client.x()) / mapping_.zoomX, (mapping_.originY + client.y()) / mapping_.zoomY};
}

void CVGPView::HandleTouchEvent(QTouchEvent* event) {
  if (ViewSketch() == nullptr) return;
  const bool cancel = event->type() == QEvent::TouchCancel;
  for (const QEventPoint& point : event->points()) {
    const QPoint client = point.position().toPoint();
    const QPointF at = ClientToSketchPrecise(point.position());
    const int32_t id = point.id();
    if (point.state() == QEventPoint::Pressed && primaryTouch_ < 0) primaryTouch_ = id;
    if (id == primaryTouch_) {
      // The first contact is the mouse.
      switch (point.state()) {
        case QEventPoint::Pressed:
          Activate();
          HandlePointerDown(0, ClientToSketch(client));
          break;
        case QEventPoint::Released: {
          SketchScope scope(ViewSketch());
          vgp::HandlePointerUp(0, PackSketchPoint(ClientToSketch(client)));
          ServiceCoreIdle(false);
          primaryTouch_ = -1;
          break;
        }
        default:
          if (!cancel) HandlePointerMove(0, client);
          break;
      }
      if (cancel) {
        SketchScope scope(ViewSketch());
        AbortPointerState();
        primaryTouch_ = -1;
      }
      continue;
    }
    // Further contacts are the touch surface's own.
    switch (point.state()) {
      case QEventPoint::Pressed:
        Touch_Down(at.x(), at.y(), id);
        break;
      case QEventPoint::Released:
        Touch_Up(id, at.x(), at.y());
        break;
      default:
        if (cancel) {
          Touch_Up(id, at.x(), at.y());
        } else {
          Touch_Move(id, at.x(), at.y());
        }
        break;
    }
  }
  if (event->type() == QEvent::TouchEnd || cancel) primaryTouch_ = -1;
  ServiceCoreIdle(false);
  event->accept();
}

void CVGPView::RebuildPageTabs() {
  if (frame_) frame_->RebuildPageTabs();
}

void CVGPView::UpdateFrameTitle() {
  if (frame_) frame_->UpdateFrameCaption();
}

void CVGPView::UpdateViewCursor() {
  if (ViewSketch() != nullptr && FrontSketch() == ViewSketch() &&
      !(document_->activatedWithButtonDown && Host().IsPrimaryButtonDown())) {
    setCursor(CursorShapeOf(Pointer().cursorCode));
  } else {
    setCursor(Qt::ArrowCursor);
  }
}

void CVGPView::dragEnterEvent(QDragEnterEvent* event) {
  dropCount_ = event->mimeData() ? CountDroppablePictures(*event->mimeData()) : 0;
  Sketch* sketch = ViewSketch();
  if (dropCount_ == 0 || sketch == nullptr) {
    event->ignore();
    return;
  }
  {
    SketchScope scope(sketch);
    dropAccepted_ = BeginDropTracking(sketch);
  }
  dragMoveEvent(event);
}

void CVGPView::dragMoveEvent(QDragMoveEvent* event) {
  Sketch* sketch = ViewSketch();
  if (!dropAccepted_ || sketch == nullptr || dropCount_ == 0) {
    event->ignore();
    return;
  }
  SketchScope scope(sketch);
  const bool inside = TrackDropTarget(ClientToSketch(event->position().toPoint()), dropCount_ == 1, nullptr);
  Host().FlushDirtyRegion(true);
  if (inside) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void CVGPView::dragLeaveEvent(QDragLeaveEvent* event) {
  if (dropAccepted_) {
    if (Sketch* sketch = ViewSketch()) {
      SketchScope scope(sketch);
      EndDropTracking();
      Host().FlushDirtyRegion(true);
    } else {
      EndDropTracking();
    }
  }
  dropAccepted_ = false;
  event->accept();
}

void CVGPView::dropEvent(QDropEvent* event) {
  Sketch* sketch = ViewSketch();
  const bool accepted = dropAccepted_;
  dropAccepted_ = false;
  const QMimeData* data = event->mimeData();
  if (!accepted || sketch == nullptr || GetDropSketch() != sketch || dropCount_ == 0 || data == nullptr) {
    if (accepted) EndDropTracking();
    event->ignore();
    return;
  }
  SketchScope scope(sketch);
  const SketchPoint point = ClientToSketch(event->position().toPoint());
  GObj* target = nullptr;
  if (!TrackDropTarget(point, dropCount_ == 1, &target)) {
    EndDropTracking();
    event->ignore();
    return;
  }
  const bool keepPixelSize = (event->modifiers() & Qt::AltModifier) != 0;
  // Without Shift the paste options apply, as for a paste.
  const bool pasteOptions = (event->modifiers() & Qt::ShiftModifier) == 0;
  int inserted = 0;
  int undrawn = 0;
  QStringList unreadable;
  ForEachDroppedPicture(
      *data,
      [&](DroppedPicture dropped) {
        PictureSource source{
            MakeDroppedPicture(dropped, keepPixelSize, Platform().ScreenDotsPerInch(), MetafileReportName(*document_)),
            kPictureOriginCode};
        if (source.image == nullptr) {
          ++undrawn;
          return true;
        }
        const bool done = target != nullptr ? Picture_ReplaceFromSource(pasteOptions, target, &source) != 0
                                            : Picture_Insert(pasteOptions, &point, &source,
                                                             inserted == 0 ? kPlaceCentred : kPlaceOnSelection) != 0;
        if (done) {
          ++inserted;
          // Only the first picture can replace one.
          target = nullptr;
        }
        return true;
      },
      &unreadable);
  EndDropTracking();
  // One flush shows the inserted pictures and takes the drop feedback away.
  Host().FlushDirtyRegion(true);
  // A picture file (or dragged data) that cannot be read is said, not passed
  // over in silence.
  if (!unreadable.isEmpty() || (inserted == 0 && undrawn > 0)) {
    Error_ShowText(kResultPictureUnreadable, MessageNamingFiles(kResultPictureUnreadable, unreadable).toStdU16String(),
                   false);
  }
  if (inserted > 0) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace vgp

#pragma once
// The window in which a document shows its current sketch page: the drawing
// port with its back buffer, the conversions between client pixels and
// sketch coordinates, scrolling, the paint of the dirty areas, and the
// pointer, wheel, key and input-method events handed to the core.
//
// Painting is double-buffered: the core's dirty rectangle is widened by the
// handle margin, drawn into the port's back buffer, and the paint event only
// copies the back buffer to the screen.

#include <QElapsedTimer>
#include <QPointF>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/interaction/printing/sketch_print_steps.h"
#include "app/view/drag_layers.h"
#include "app/view/edit_layers.h"
#include "app/view/view_coordinates.h"
#include "platform/drawing/qt_graphics_port.h"

class QScrollBar;
class QTabletEvent;
class QTouchEvent;

namespace vgp {

class CVGPAppDoc;
class CChildFrame;
struct Sketch;
struct ViewPen;

class CVGPView final : public QWidget {
  Q_OBJECT
 public:
  CVGPView(CVGPAppDoc* document, CChildFrame* frame, QWidget* parent);
  ~CVGPView() override;

  CVGPAppDoc* Document() const { return document_; }
  Sketch* ViewSketch() const;
  QtGraphicsPort& Port() { return port_; }
  // The layout of this view's print jobs and previews.
  ViewPrintLayout& PrintLayout() { return printLayout_; }
  const ViewMapping& Mapping() const { return mapping_; }
  QSize ClientSize() const { return size(); }
  void SetScrollBars(QScrollBar* horizontal, QScrollBar* vertical);

  // The first update: scroll position, viewport, back buffer, everything
  // dirty; from then on resizing and publishing work.
  void OnInitialUpdate();
  void OnPageChanged();

  SketchPoint ClientToSketch(QPoint client) const;
  // Unrounded sketch coordinates of a client point, for touch and pen points.
  QPointF ClientToSketchPrecise(QPointF client) const;
  Rect16 ClientSketchRect() const;
  // Scroll bars and origin from the document's content; the active view
  // publishes the sketch's visible rectangle.
  void UpdateViewport();
  // Scrolls so that the visible rectangle's top-left corner is at client (0, 0).
  void ScrollToSketchPoint(bool smooth);
  bool PublishVisibleRect();
  // Null or whole: the whole client area. Answers whether anything was invalidated.
  bool InvalidateSketchRect(const Rect16* rect, bool flush, bool whole);
  void RedrawDirtyArea(bool now);
  // Asks for a paint of the area that takes the back buffer as it is and
  // draws the overlays over it: only they changed there.
  void RepaintOverlayArea(const Rect16& area);
  // The left button went down in this view and is still held: a drag in the
  // sketch, during which its window keeps the front.
  bool HoldsPointer() const;
  bool HasPendingPaint() const { return !RectIsEmpty(pending_) || !pendingApart_.empty() || updatePending_; }
  const Rect16& PendingArea() const { return pending_; }
  // How many passes have drawn sketch objects into the back buffer.
  int32_t DrawPassCount() const { return drawPasses_; }
  // The paints that laid overlays over what the back buffer holds.
  int32_t OverlayPaintCount() const { return overlayPaints_; }
  // What does not move in a drag, drawn once for all its steps.
  const DragLayers& Layers() const { return dragLayers_; }
  // When a drag's layers are made: once the drag's steps drawn as before
  // have cost as much as a paint of the whole view (the layers' cost), so
  // that a drag whose steps are cheap never waits for them; at once (for
  // tests); or never, every paint drawing the whole sketch over its area as a
  // reference for the layers' pixels and their cost (the layers made are
  // kept for when they are in use again).
  enum class DragLayerUse { kWhenWorthIt, kAtOnce, kOff };
  void SetDragLayerUse(DragLayerUse use) { dragLayerUse_ = use; }
  // Draws the layers of the drag that the press now held would begin, so
  // that its first step finds them made: run in the idle time after a press
  // on an object, before the pointer has moved far enough to drag.
  void DrawDragLayersAhead();
  // Whether a press draws them, and the layers grow in the idle passes
  // between a drag's steps, over the ground around its last step and ahead
  // of it (on unless a benchmark compares without).
  void SetDragLayersAhead(bool ahead) { layersAhead_ = ahead; }
  // About what Qt's raster engine draws in a millisecond or two: a point's
  // rim and disc, or a smoothed segment, each a few microseconds.
  static constexpr int64_t kLayerSliceObjects = 250;
  // How many objects one slice of that growth may meet, and one call of
  // its drawing draws at most: a slice a few pixels wide over copies
  // stacked deeper is drawn that many at a time, over several calls.
  void SetLayerSliceObjects(int64_t most) { layerSliceObjects_ = most; }
  // How the layers grow: in slices in the idle passes, as many as a pass has
  // half a frame for (a timed choice, of how much and never of what is
  // drawn, the press drawing one slice and more while its pass has time);
  // in slices only when GrowDragLayers is called, the press drawing its
  // whole area (for tests that cut them at chosen places and count what
  // each step draws); or
  // not between steps, the press drawing them in one piece and a step over
  // its area and a margin (for a benchmark's comparison). kSlicesWhenAsked
  // is kWhenAsked with the press drawing its first slice as the idle passes
  // do, a share of objects at most, and nothing more (for tests that cut a
  // slice drawn in part).
  enum class LayerGrowth { kInIdlePasses, kWhenAsked, kSlicesWhenAsked, kOff };
  void SetLayerGrowth(LayerGrowth growth) { layerGrowth_ = growth; }
  // Draws one slice of the growth now, or the next share of objects of a
  // slice under way; false when none was left to draw or the layers are
  // not those of the drag (or the press) under way.
  bool GrowDragLayers();
  // Slices of layers grown between steps so far, counted when drawn to
  // their end.
  int32_t LayerSlicesGrown() const { return layerSlices_; }
  // Lets the layers kept for a next drag go, for a benchmark's first drag.
  void DropDragLayers() { dragLayers_.Drop(); }
  DragLayerUse GetDragLayerUse() const { return dragLayerUse_; }
  // The sketch kept by category between edits, so that what a paste or its
  // undo repaints costs what it changed.
  const EditLayers& KeptLayers() const { return editLayers_; }
  // When they are made: after a paint of part of the view drawn as before
  // that cost enough, and not again before paints drawn as before have cost
  // what the last making did (doubled for each making no paint used); after
  // every paint drawn as before (for tests); or never, every paint drawing
  // the whole sketch over its area (the layers made stay, following the
  // edits, for when they are in use again).
  enum class EditLayerUse { kWhenWorthIt, kAtOnce, kOff };
  void SetEditLayerUse(EditLayerUse use) { editLayerUse_ = use; }
  EditLayerUse GetEditLayerUse() const { return editLayerUse_; }
  // Whether the pieces of an edit's dirty area (a sloped line as boxes
  // along it, each label apart) are painted each alone (the default), or
  // their rectangle whole as before, for comparison. While the layers kept
  // between edits are in use, the rectangle whole.
  void SetPaintsPiecesApart(bool apart) { piecesApart_ = apart; }
  void RebuildPageTabs();
  void UpdateFrameTitle();
  // Sets the cursor the core asks for (its cursor code).
  void UpdateViewCursor();
  // The pen's points, the annotation layer and the precise pointer point.
  ViewPen& Pen() { return *pen_; }

  // --- traces -----------------------------------------------------------------------
  // Trace layer 0 lies under the first drawing layer, 1 under the others.
  VGPPixelBuffer& TraceLayer(int32_t index) { return traceLayers_[index == 0 ? 0 : 1]; }
  // One fade step: the layers dimmed by 15/16, or cleared once the port's
  // countdown runs out; what they hold is repainted. Answers whether fade
  // steps are left.
  bool FadeTraces();
  // Empties both trace layers (erased traces, a new viewport).
  void ClearTraceLayers();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // The pen's points go to its record; the event stays unaccepted so that
  // the mouse events Qt makes of it drive the pointer as before.
  void tabletEvent(QTabletEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  // Pictures dragged in from files or other programs land in the sketch;
  // anything else (documents among it) goes on to the main window.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void EnsurePort();
  void PrepareBackBuffers();
  // Draws the pending area into the back buffer.
  void PaintPendingArea();
  // Draws the overlays into the back buffer over the device rectangle, for
  // the screen; the caller puts the pixels under them back.
  void DrawOverlaysOver(Sketch* sketch, const QRect& device);
  // Whether the step being painted may draw over the drag's layers, and what
  // they must have been drawn for; the layers are made when they are missing.
  bool PrepareDragLayers(Sketch* sketch, const Rect16& area);
  // Once a drag that laid its steps over layers is over, makes the whole
  // view the area to paint.
  void RepaintWhatWasLaidOverLayers();
  DragLayersKey DragLayersKeyOf(Sketch* sketch, GObj* const* moving, int32_t movingCount) const;
  // Whether the layers may grow outside a step's paint: a front sketch with
  // no traces, no text being edited and no running buttons.
  bool MayGrowDragLayers(const Sketch* sketch) const;
  bool LayersGrow() const { return layersAhead_ && layerGrowth_ != LayerGrowth::kOff; }
  // Whether layers for that many moving objects grow in slices.
  bool GrowsFor(int32_t movingCount) const;
  // The sketch area whose paint covers the device rectangle.
  Rect16 SketchRegionOf(const QRect& device) const;
  // The next slice of what the layers miss of the growth area, in device
  // pixels.
  QRect NextDragLayerSlice(Sketch* sketch, const QRegion& uncovered);
  // Begins a port frame that draws into the layers over that device area and
  // into nothing of the back buffer.
  void BeginLayerFrame(const QRect& device);
  // The sketch region of a slice of the view and its device rectangle, the
  // frame begun over it; false, with nothing begun, when it lies outside
  // the view.
  bool BeginSliceFrame(const QRect& slice, Rect16& region, QRect& regionDevice);
  // Draws the layers over the slice, in a pass of its own.
  bool ExtendDragLayers(Sketch* sketch, const QRect& slice, GObj* const* moving, int32_t movingCount);
  // Begins drawing the layers over the slice a share of objects at a time,
  // or draws on with the slice under way; false when nothing was drawn.
  bool DrawDragLayerSlice(Sketch* sketch, const QRect& slice, GObj* const* moving, int32_t movingCount);
  // Draws on with the slice under way, most objects at most.
  bool DrawDragLayerSliceOn(Sketch* sketch, int64_t most);
  // The rectangles a step draws the ground its layers miss in: the pieces
  // of it, or their bounding rectangle where that meets fewer objects.
  std::vector<QRect> MissedPieces(Sketch* sketch, const QRegion& missed);
  void GrowDragLayersLater();
  // Slices until none is left (false) or the pass has run its time.
  bool GrowDragLayersFor(const QElapsedTimer& pass);
  // After a step painted over the layers: where they grow next.
  void AimLayerGrowth(const Rect16& step);
  // Whether the layers may be made by a walk of every list over the region
  // (in device pixels): it costs about a paint of the whole view.
  bool MayWalkForLayers(const QRect& regionDevice) const;
  // What the layers kept between edits are drawn for, and whether they may
  // stand for the sketch now (no drag, trace, text edit or running button).
  EditLayersKey EditKey(const Sketch* sketch) const;
  bool EditLayersMayServe(const Sketch* sketch) const;
  // Whether the paint of the area may lay the kept layers over each other,
  // with the selected objects of each category in drawing order for their
  // highlights; what joined the sketch since the last paint is drawn into
  // them first.
  bool PrepareEditLayers(Sketch* sketch, const Rect16& area, std::vector<GObj*> (&selected)[kCategoryCount]);
  // After a paint of the area drawn as before that took ms: the layers made
  // over it when that is worth it.
  void KeepEditLayers(Sketch* sketch, const Rect16& area, double ms);
  // The back-buffer pixels a paint of the sketch area covers.
  QRect DeviceRectOf(const Rect16& area) const;
  void HandlePointerDown(uint32_t modifiers, SketchPoint point);
  void HandlePointerMove(uint32_t modifiers, QPoint client);
  // The first contact of a touch acts as the mouse; the others are touch contacts of the core.
  void HandleTouchEvent(QTouchEvent* event);
  void OnScrolled();
  // The contents move by (dx, dy) client pixels after the origin moved by
  // (-dx, -dy): the back buffer and the trace layers shift, and only the
  // strips that came into view are painted.
  void ScrollContents(int32_t dx, int32_t dy);
  // Segments, grids and axes are clipped to this logical rectangle; it
  // depends on the visible area alone, so every paint cuts a line at the
  // same points.
  PortRect SegmentClip() const;
  void Activate();

  CVGPAppDoc* document_;
  CChildFrame* frame_;
  QtGraphicsPort port_;
  std::array<VGPPixelBuffer, 2> traceLayers_;
  DragLayers dragLayers_{port_};
  DragLayerUse dragLayerUse_ = DragLayerUse::kWhenWorthIt;
  EditLayers editLayers_{port_};
  // Off until their pixels equal a whole paint's: laid over each other, the
  // layers round smoothed edges (text, stacked copies) otherwise than one paint
  // does, by up to a fifth of the range on a slow machine's dialog edits.
  EditLayerUse editLayerUse_ = EditLayerUse::kOff;
  bool piecesApart_ = true;
  // Paints drawn as before since the edit layers were last made, what that
  // making took, and how many makings in a row no paint used (ms).
  double editPaintsMs_ = 0;
  double editBuildMs_ = 0;
  int32_t editPaintsAtBuild_ = 0;
  int32_t unusedEditBuilds_ = 0;
  // What the last paint of the whole client area took, and what this drag's
  // steps took drawn without layers (ms; -1: not known).
  double wholePaintMs_ = -1;
  double dragStepsMs_ = 0;
  ViewPrintLayout printLayout_;
  ViewMapping mapping_;
  Rect16 pending_ = kEmptyRect16;
  // Where this drag's steps were laid over its layers. Laid over each other,
  // the layers round a smoothed edge a level otherwise than one paint of the
  // whole sketch here and there, so once the drag is over the view is
  // painted again as such a paint does.
  Rect16 layeredArea_ = kEmptyRect16;
  // Areas to paint each on its own after the first (far from it, or the
  // pieces of an edit).
  std::vector<Rect16> pendingApart_;
  QScrollBar* horizontal_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  bool initialised_ = false;
  // Whether the view has been the active view of its document yet.
  bool everActivated_ = false;
  bool inPaint_ = false;
  bool redrawGuard_ = false;
  bool altDrag_ = false;
  bool holdsPointer_ = false;
  bool settingScroll_ = false;
  bool updatePending_ = false;
  bool layersAheadPending_ = false;
  bool layersAhead_ = true;
  // The growth of the layers between steps: the area they should cover and
  // the point its slices are drawn nearest to first (device pixels), the
  // last step's centre for the way the drag goes.
  QRegion growArea_;
  QPoint growToward_;
  std::optional<QPoint> lastStepCentre_;
  // Whether a paint since the last pointer move aimed the growth.
  bool stepAimed_ = false;
  bool growPending_ = false;
  // Whether this press's drag grows its layers around its steps: layers
  // kept from a drag of the same objects hold the ground that drag went
  // over (the press still grows them over the moving objects' own area),
  // and a drag over it again grows none until one of its steps finds
  // ground they miss.
  bool growthWanted_ = false;
  LayerGrowth layerGrowth_ = LayerGrowth::kInIdlePasses;
  int64_t layerSliceObjects_ = kLayerSliceObjects;
  int32_t layerSlices_ = 0;
  std::vector<SpatialCandidate> sliceCandidates_;
  int32_t drawPasses_ = 0;
  int32_t overlayPaints_ = 0;
  int primaryTouch_ = -1;
  // The pictures the drag over the view carries, and whether the core took
  // the view's sketch as the drop target.
  int dropCount_ = 0;
  bool dropAccepted_ = false;
  std::unique_ptr<ViewPen> pen_;
};

// The sketch view's modifier word of the keyboard state: Shift 0x123, Alt 0x10.
uint32_t PointerModifiersOf(Qt::KeyboardModifiers modifiers, bool withAlt);

}  // namespace vgp

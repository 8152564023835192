// Drawing the samples of loci and iterated images in one pass: point discs and
// curves, straight samples (aliased where they can be) and polygon samples.

#include "platform/drawing/objects/sample_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "platform/drawing/objects/area_brushes.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/point_batch.h"
#include "platform/drawing/render_context.h"
#include "platform/drawing/segment_clip.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// Draws the copies held by a locus or an iterated image, walking the raw sample bytes once for
// each drawing. ShapeSamples_Draw chooses the routine by shape and by whether the selection is
// being drawn. Each routine opens a SamplePass, which holds the drawing scope, the opacity and any
// thinning until the walk ends, then visits the samples, skips undefined ones and draws the rest.
// Connected points go through a PointBatch, which must be flushed after the walk and ended before
// return. The other shapes are drawn sample by sample.
constexpr double kMarkRadius = 4.5;
constexpr int32_t kMostMarks = 10;
constexpr double kAliasedCoordinateLimit = 30000;

// One pass over an owner's samples: its drawing scope, the thinning of
// selected samples, and whether the samples bring their own colours.
class SamplePass {
 public:
  // The thinning opened here is closed by the destructor, so a routine may return early without
  // leaving the port thinned. The destructor's body runs before the drawing scope is released.
  SamplePass(GraphicsPort& port, const SampleSource& source, bool selectionPass, bool thinning)
      : port_(port), scope_(port, *source.owner), thinning_(thinning) {
    if (thinning_) BeginDashThinning(port_, *source.owner, static_cast<int32_t>(source.count));
    // Highlighting and the selection pass each override the samples' own colours, so the callers
    // need test only this one flag.
    perSampleColours_ = !selectionPass && source.colourBySample && !IsHighlighted(*source.owner);
    opacity_ = GetDrawOpacity(*source.owner) * source.owner->opacity;
  }
  ~SamplePass() {
    if (thinning_) EndDashThinning(port_);
  }
  SamplePass(const SamplePass&) = delete;
  SamplePass& operator=(const SamplePass&) = delete;

  const ObjectDrawScope& Scope() const { return scope_; }
  bool PerSampleColours() const { return perSampleColours_; }
  float Opacity() const { return opacity_; }

 private:
  GraphicsPort& port_;
  ObjectDrawScope scope_;
  bool thinning_;
  bool perSampleColours_ = false;
  float opacity_ = 1.0f;
};

template <class Record>
Record Read(const uint8_t* sample) {
  // Copying the bytes out avoids any demand on the alignment of the sample storage. Record must be
  // trivially copyable, and the sample must hold at least its size in bytes.
  Record record;
  std::memcpy(&record, sample, sizeof record);
  return record;
}

ColorRef SampleColour(const SampleSource& source, const uint8_t* sample) {
  return Read<uint32_t>(sample + source.colourOffset);
}

// A point sample with its state: a locus's as stored, an iterated image's
// 1 when defined.
struct PointSampleRead {
  PointD p;
  int32_t state = 0;
};

PointSampleRead ReadPoint(const SampleSource& source, const uint8_t* sample) {
  if (source.owner->kind == kPointArrayKind) {
    const auto locus = Read<PointLocusSample>(sample);
    return {{locus.x, locus.y}, locus.state};
  }
  const auto iteration = Read<PointIterationSample>(sample);
  // The state 1 would start a new piece at every sample of a curve, but iterated points are drawn
  // as discs, where only zero or non-zero matters.
  return {{iteration.x, iteration.y}, iteration.defined != 0 ? 1 : 0};
}

bool DrawnAsDiscs(const SampleSource& source) { return source.owner->kind != kPointArrayKind || source.drawAsPoints; }

void DrawEndMarker(GraphicsPort& port, const PointBatch& batch, PointD at, int32_t type, double angle) {
  const ShapeBrush brush{ArgbFromColorRef(batch.colour, batch.opacity)};
  const LineStyleRow& row = LineStyleMetrics(batch.lineRow);
  if (type == kEndMarkerSquare) {
    const double h = row.hitReach;
    FillRectF(port, brush, static_cast<float>(at.x - h), static_cast<float>(at.y - h), static_cast<float>(at.x + h),
              static_cast<float>(at.y + h));
    return;
  }
  if (type != kEndMarkerArrow) return;
  // The arrow is a quad with a notched back, its tip pushed one line width past the end so that it
  // covers the stroke's end. At (100, 50) with angle 0, width 2 and length 10, the tip is (102,
  // 50), the back corners are (92, 55) and (92, 45), and the notch is (97, 50).
  const PointD u{std::cos(angle), std::sin(angle)};
  const PointD n{-u.y, u.x};
  const double w = row.width;
  const double length = row.arrowLength;
  const PointD tip{at.x + w * u.x, at.y + w * u.y};
  const PointD base{tip.x - length * u.x, tip.y - length * u.y};
  const PointD notch{(tip.x + base.x) / 2, (tip.y + base.y) / 2};
  const PointD corners[4] = {tip,
                             {base.x + length / 2 * n.x, base.y + length / 2 * n.y},
                             notch,
                             {base.x - length / 2 * n.x, base.y - length / 2 * n.y}};
  FillQuadF(port, brush, corners);
}

bool StraightShown(const StraightSample& sample) { return sample.defined != 0; }

ColorRef ColorRefFromArgb(uint32_t argb) {
  // Red and blue change places and the alpha is dropped: 0xFF102030 becomes 0x302010. The loss
  // does no harm to the aliased path, which is taken only by opaque pens.
  return ((argb >> 16) & 0xFF) | (((argb >> 8) & 0xFF) << 8) | ((argb & 0xFF) << 16);
}

}  // namespace

void DrawPointSamples(const SampleSource& source, GraphicsPort& port, bool selectionPass) {
  if (!source.owner) return;
  SamplePass pass(port, source, selectionPass, false);
  GObj& owner = *source.owner;
  const bool highlighted = IsHighlighted(owner);
  PointBatch batch;
  batch.port = &port;
  // Nothing is drawn when the point array cannot be had. The pass still closes itself on this
  // return.
  if (!PointBatch_Begin(batch)) return;
  batch.lineRow = pass.Scope().LineRow();
  batch.pointRow = pass.Scope().PointRow();
  batch.colour = highlighted ? PortSelectionColor(port) : owner.color;
  batch.opacity = pass.Opacity();
  batch.perSampleColours = pass.PerSampleColours();
  // With colours by sample each segment is stroked as a polyline of its own, so a dash pattern
  // would start afresh at every sample; a solid pen avoids that.
  batch.dash = pass.PerSampleColours() || selectionPass ? kPenSolid : owner.style[1];
  batch.highlighted = highlighted;
  batch.selectionPass = selectionPass;
  batch.discs = DrawnAsDiscs(source);

  // Kept from the walk for two uses: first and last place the end markers, while first and onward
  // let a closed curve be joined up when index 0 comes round again.
  std::optional<PointSampleRead> first;
  // The first sample after the first that the curve passes through.
  std::optional<PointSampleRead> onward;
  PointSampleRead last;
  source.samples.Visit([&](const uint8_t* sample, size_t index) {
    PointSampleRead read = ReadPoint(source, sample);
    const ColorRef colour = batch.perSampleColours ? SampleColour(source, sample) : batch.colour;
    if (index == 0 && first.has_value()) {
      // A closed walk comes back to its first sample to close the curve.
      // Lying on a straight run it would be skipped, with nothing after it
      // to reach: the run goes on to the first sample the curve passed
      // through, where the curve began.
      if (read.state == kSampleStraight) {
        // If the curve began with samples in states 3, 3, 2, the closing visit is turned into a
        // joined sample at the third one's position, which draws the run skipped at the start.
        // When the first sample off the run is undefined or starts a piece, the line stops at the
        // first sample's own position instead.
        const bool runsOn = onward && onward->state == kSampleJoined;
        read = {runsOn ? onward->p : read.p, kSampleJoined};
      }
    } else if (index == 0) {
      first = read;
    } else if (!onward && read.state != kSampleStraight) {
      onward = read;
    }
    // Taken after the closing sample has been rewritten, so an end marker on a closed curve sits
    // where the stroke really ends.
    last = read;
    if (batch.discs) {
      if (read.state != 0) PointBatch_DrawDisc(batch, read.p, colour);
    } else {
      PointBatch_AddCurveSample(batch, read.p, read.state, colour);
    }
    return true;
  });
  // The batch strokes only when it is full, broken or leaves the view, so the tail of the curve is
  // still waiting here. It must be drawn before the markers, which go on top.
  if (!batch.discs) PointBatch_Flush(batch);

  const bool markers = owner.kind == kPointArrayKind && !batch.discs && !selectionPass && !IsDimmed(owner) &&
                       source.endMarkers && first.has_value();
  if (markers) {
    // Each end is tested by itself: an undefined first sample drops the start marker but leaves
    // the end marker in place.
    if (first->state != 0 && source.startMarker != kEndMarkerNone) {
      DrawEndMarker(port, batch, first->p, source.startMarker, source.startAngle);
    }
    if (last.state != 0 && source.endMarker != kEndMarkerNone) {
      DrawEndMarker(port, batch, last.p, source.endMarker, source.endAngle);
    }
  }
  PointBatch_End(batch);
}

void PointSamples_Draw(GraphicsPort* port, const SampleSource& source) { DrawPointSamples(source, *port, false); }

int32_t SampleMarkCount(const GObj& owner) {
  if (owner.kind != kPointArrayKind) return 0;
  const int32_t width = owner.bounds.right - owner.bounds.left;
  const int32_t height = owner.bounds.bottom - owner.bounds.top;
  // The count falls from 10 to 5 to 2 while both sides of the bounds are under 4 pixels a mark.
  // Bounds of 30 by 12 give 5, since 30 is less than 40 but not less than 20; 60 by 3 keeps all
  // 10, because one long side is enough.
  int32_t n = kMostMarks;
  while (n > 2 && width < 4 * n && height < 4 * n) n = n == kMostMarks ? kMostMarks / 2 : 2;
  return n;
}

void PointSamples_DrawSelected(GraphicsPort* port, const SampleSource& source) {
  if (!source.owner) return;
  // A locus drawn as a curve shows its selection along the whole curve. The marks below are for
  // samples drawn as discs.
  if (source.owner->kind == kPointArrayKind && !DrawnAsDiscs(source)) {
    DrawPointSamples(source, *port, true);
    return;
  }
  SamplePass pass(*port, source, true, false);
  const int32_t n = SampleMarkCount(*source.owner);
  const double samples = static_cast<double>(source.count) - (source.closed ? 1 : 0);
  // A count of zero means no spacing: the step is 0, the counter stays above it, and every defined
  // sample is marked. The test also keeps the division from a zero divisor.
  const double step = n == 0 ? 0 : samples / n;
  // Starting half a sample above the step marks the first sample if it is defined. With 100
  // samples and 10 marks the step is 10 and the counter starts at 10.5, so the marks fall on
  // indices 0, 10, 20 and so on to 90.
  double counter = step + 0.5;
  const ShapeBrush brush{ArgbFromColorRef(PortHighlightColor(*port), 1.0f)};
  source.samples.Visit([&](const uint8_t* sample, size_t) {
    const PointSampleRead read = ReadPoint(source, sample);
    // The counter goes on growing over undefined samples, so a mark that falls due in a gap is
    // placed on the next defined sample rather than lost.
    if (counter > step && read.state != 0) {
      counter -= step;
      FillEllipseInRect(*port, brush, static_cast<float>(read.p.x - kMarkRadius),
                        static_cast<float>(read.p.y - kMarkRadius), static_cast<float>(read.p.x + kMarkRadius),
                        static_cast<float>(read.p.y + kMarkRadius));
    }
    counter += 1;
    return true;
  });
}

// Plain lines can stand in for antialiased ones only when the whole set qualifies: unscaled
// output, one opaque solid colour, an odd whole width, and shown samples that are all horizontal
// or all vertical. Widths 1 and 3 pass; 2 and 1.5 do not. The walk over the samples comes last,
// after the cheaper tests.
bool StraightSamplesTakeAliasedPath(GraphicsPort& port, const SampleSource& source, const ShapePen& pen) {
  const RenderContext* context = port.CurrentRenderContext();
  if (context && context->scaledOutput.active) return false;
  if (source.colourBySample && !IsHighlighted(*source.owner)) return false;
  if (pen.dash != ShapeDash::kSolid || (pen.argb >> 24) != 0xFF) return false;
  const double width = pen.width;
  if (width != std::floor(width) || static_cast<int64_t>(width) % 2 == 0) return false;
  bool horizontal = true;
  bool vertical = true;
  source.samples.Visit([&](const uint8_t* bytes, size_t) {
    const auto sample = Read<StraightSample>(bytes);
    if (!StraightShown(sample)) return true;
    // Exact equality is meant: a slope of a fraction of a pixel already rules the direction out.
    // One horizontal and one vertical sample together clear both flags, while a sample of zero
    // length clears neither.
    horizontal = horizontal && sample.first.y == sample.second.y;
    vertical = vertical && sample.first.x == sample.second.x;
    return horizontal || vertical;
  });
  return horizontal || vertical;
}

void StraightSamples_Draw(GraphicsPort* port, const SampleSource& source) {
  if (!source.owner) return;
  ShapePen pen = CreateObjectPen(*port, *source.owner);
  SamplePass pass(*port, source, false, false);
  if (StraightSamplesTakeAliasedPath(*port, source, pen)) {
    // The aliased path: the port's plain lines with antialiasing off, whole
    // pixels, a pen of the odd width; what the anti-aliased path would draw
    // for such lines to within a pixel's fringe, at a fraction of the cost.
    PortModeScope plain(*port, DrawingMode::kGdi);
    // The port's pen is shared state, so it is saved here and put back before the return;
    // otherwise later plain lines would inherit this owner's colour and width.
    const CurrentPenState saved = port->GetPenState();
    port->SetPenState({ColorRefFromArgb(pen.argb), 1.0f, pen.width, kPenSolid});
    // Rounds to the nearest whole pixel with halves going up, so 10.5 gives 11 and -2.5 gives -2,
    // then holds the result within 30000 either side of zero.
    auto held = [](double v) {
      return static_cast<float>(std::clamp(std::floor(v + 0.5), -kAliasedCoordinateLimit, kAliasedCoordinateLimit));
    };
    source.samples.Visit([&](const uint8_t* bytes, size_t) {
      const auto sample = Read<StraightSample>(bytes);
      // The order of the tests matters: an undefined sample is dropped before NextDashSample is
      // asked, so it takes no turn in the thinning.
      if (!StraightShown(sample) || !NextDashSample(*port)) return true;
      // The ends are copied because clipping is applied to them before rounding.
      PointD a = sample.first;
      PointD b = sample.second;
      if (ClipSegmentToRect(port->clipRect, a, b)) port->PortDrawLine({held(a.x), held(a.y)}, {held(b.x), held(b.y)});
      return true;
    });
    port->SetPenState(saved);
    return;
  }
  source.samples.Visit([&](const uint8_t* bytes, size_t) {
    const auto sample = Read<StraightSample>(bytes);
    if (!StraightShown(sample) || !NextDashSample(*port)) return true;
    // The colour word carries the alpha as well, so the pass's opacity has to be worked in again
    // for each sample.
    if (pass.PerSampleColours()) pen.argb = ArgbFromColorRef(SampleColour(source, bytes), pass.Opacity());
    DrawClippedLine(*port, sample.first, sample.second, pen);
    return true;
  });
}

void StraightSamples_DrawSelected(GraphicsPort* port, const SampleSource& source) {
  if (!source.owner) return;
  const ShapePen pen = CreateSelectionOutlinePen(*port);
  SamplePass pass(*port, source, true, true);
  // The two outlines stand this far either side of the line, and one further out when the owner is
  // highlighted, as its own stroke may then be wider.
  const double distance =
      LineStyleMetrics(pass.Scope().LineRow()).outlineDistance + (IsHighlighted(*source.owner) ? 1 : 0);
  source.samples.Visit([&](const uint8_t* bytes, size_t) {
    const auto sample = Read<StraightSample>(bytes);
    if (!StraightShown(sample) || !NextDashSample(*port)) return true;
    DrawOffsetLinePair(*port, sample.first, sample.second, distance, pen);
    return true;
  });
}

namespace {

// A polygon sample: its defined word, then its screen vertices.
bool ReadPolygon(const uint8_t* bytes, int32_t vertexCount, std::vector<SketchPoint>& vertices) {
  // On false the vector still holds the previous polygon, so callers must skip the sample. On true
  // it holds exactly vertexCount vertices, at least one, and its storage is reused from sample to
  // sample.
  if (Read<int32_t>(bytes) == 0 || vertexCount <= 0) return false;
  vertices.resize(static_cast<size_t>(vertexCount));
  std::memcpy(vertices.data(), bytes + sizeof(int32_t), sizeof(SketchPoint) * vertices.size());
  return true;
}

}  // namespace

void PolygonSamples_Draw(GraphicsPort* port, const SampleSource& source) {
  if (!source.owner) return;
  ShapeBrush brush = AreaGObjBrush(*source.owner);
  const bool outlined = IsHighlighted(*source.owner);
  const ShapePen pen = CreateHighlightPen(*port);
  SamplePass pass(*port, source, false, false);
  std::vector<SketchPoint> vertices;
  source.samples.Visit([&](const uint8_t* bytes, size_t) {
    if (!ReadPolygon(bytes, source.vertexCount, vertices)) return true;
    if (pass.PerSampleColours()) brush.argb = ArgbFromColorRef(SampleColour(source, bytes), pass.Opacity());
    FillPolygon16(*port, brush, vertices);
    // The outline follows its own fill, so a later copy that overlaps an earlier one also covers
    // part of that one's outline.
    if (outlined) DrawPolygon16(*port, pen, vertices);
    return true;
  });
}

void PolygonSamples_DrawSelected(GraphicsPort* port, const SampleSource& source) {
  if (!source.owner) return;
  const AreaGObjSelectionBrush hatch(*port);
  SamplePass pass(*port, source, true, false);
  std::vector<SketchPoint> vertices;
  bool anchored = false;
  source.samples.Visit([&](const uint8_t* bytes, size_t) {
    if (!ReadPolygon(bytes, source.vertexCount, vertices)) return true;
    // The hatch is anchored once, at the first vertex of the first defined polygon. The pattern
    // thus moves with the samples, and overlapping copies share one set of lines instead of each
    // shifting it.
    if (!anchored) {
      SetHatchOrigin(*port, {static_cast<double>(vertices[0].x), static_cast<double>(vertices[0].y)});
      anchored = true;
    }
    FillPolygon16(*port, hatch, vertices);
    return true;
  });
}

namespace {

RectF BoxAbout(PointD centre, double radius) {
  return RectFFromCorners(static_cast<float>(centre.x - radius), static_cast<float>(centre.y - radius),
                          static_cast<float>(centre.x + radius), static_cast<float>(centre.y + radius));
}

// One copy of a circle: its outline, or its disc for an interior.
void DrawCircleSample(GraphicsPort& port, const CircleSample& sample, const ShapePen& pen, const ShapeBrush* fill) {
  const RectF box = BoxAbout(sample.centre, sample.radius);
  if (fill) {
    FillEllipseInRect(port, *fill, box.left, box.top, box.right, box.bottom);
  } else {
    DrawEllipseInRect(port, pen, box.left, box.top, box.right, box.bottom);
  }
}

// One copy of an arc: a straight arc keeps its two points in the centre and
// in (radius, start angle); copies of an arc interior are filled as sectors
// or circular segments.
void DrawArcSample(GraphicsPort& port, const ArcSample& sample, const GObj* traced, const ShapePen& pen,
                   const ShapeBrush* fill) {
  // This comes before the fill is looked at, so a straight arc is stroked with the pen even when
  // copies of an interior are being filled.
  if (sample.orientation == 0) {
    port.ShapeDrawLine(pen, {static_cast<float>(sample.centre.x), static_cast<float>(sample.centre.y)},
                       {static_cast<float>(sample.radius), static_cast<float>(sample.startAngle)});
    return;
  }
  const RectF box = BoxAbout(sample.centre, sample.radius);
  if (!fill || !traced || traced->kind != kArcInteriorKind) {
    DrawArcInRect(port, pen, box.left, box.top, box.right, box.bottom, sample.startAngle, sample.endAngle);
  } else if (Arc_OutlineKindOf(traced) == ArcOutlineKind::kSector) {
    FillPieInRect(port, *fill, box.left, box.top, box.right, box.bottom, sample.startAngle, sample.endAngle);
  } else {
    FillChordInRect(port, *fill, box, sample.startAngle, sample.endAngle);
  }
}

bool FillsCopies(const SampleSource& source, int32_t shape) {
  // Circles are told apart by the source's own flag, arcs by the kind of the object they were
  // traced from; an arc source with no traced object is therefore outlined.
  if (shape == kShapeCircles) return source.interiors;
  return source.traced && source.traced->kind == kArcInteriorKind;
}

// A selected copy as the traced kind shows its own selection: two outlines
// at the outline distance either side of it, in the selection outline pen.
void DrawSelectedCircleSample(GraphicsPort& port, const CircleSample& sample, double distance, const ShapePen& pen) {
  // A circle no larger than the distance has no room for an inner outline: radius 3 at distance 4
  // gets only the outer one, at radius 7.
  if (sample.radius > distance) {
    const RectF inner = BoxAbout(sample.centre, sample.radius - distance);
    DrawEllipseInRect(port, pen, inner.left, inner.top, inner.right, inner.bottom);
  }
  const RectF outer = BoxAbout(sample.centre, sample.radius + distance);
  DrawEllipseInRect(port, pen, outer.left, outer.top, outer.right, outer.bottom);
}

void DrawSelectedArcSample(GraphicsPort& port, const ArcSample& sample, double distance, const ShapePen& pen) {
  if (sample.orientation == 0) {
    DrawOffsetLinePair(port, sample.centre, {sample.radius, sample.startAngle}, distance, pen);
    return;
  }
  // Radius 10 at distance 3 gives arcs at 7 and 13. An inner radius of zero or less is passed
  // over, and the outer arc is still drawn.
  for (const double r : {sample.radius - distance, sample.radius + distance}) {
    if (r <= 0) continue;
    const RectF box = BoxAbout(sample.centre, r);
    DrawArcInRect(port, pen, box.left, box.top, box.right, box.bottom, sample.startAngle, sample.endAngle);
  }
}

// The walk of circle or arc copies; selected, with thinning only every so
// many of them.
void DrawRoundSamples(GraphicsPort& port, const SampleSource& source, int32_t shape, bool selected, bool thinning) {
  if (!source.owner) return;
  SamplePass pass(port, source, selected, thinning);
  ShapePen pen = selected ? CreateSelectionOutlinePen(port) : CreateObjectPen(port, *source.owner);
  ShapeBrush fill{ObjectFillArgb(*source.owner)};
  const bool fills = !selected && FillsCopies(source, shape);
  const double distance =
      LineStyleMetrics(pass.Scope().LineRow()).outlineDistance + (IsHighlighted(*source.owner) ? 1 : 0);
  source.samples.Visit([&](const uint8_t* bytes, size_t) {
    if (pass.PerSampleColours()) {
      // Both are set because the shape and the fill choice decide later which of them a copy uses.
      pen.argb = fill.argb = ArgbFromColorRef(SampleColour(source, bytes), pass.Opacity());
    }
    if (shape == kShapeCircles) {
      const auto sample = Read<CircleSample>(bytes);
      // NextDashSample is asked only when this walk set up thinning, and only for defined copies,
      // so gaps do not upset the spacing of those shown.
      if (!sample.defined || (thinning && !NextDashSample(port))) return true;
      if (selected) {
        DrawSelectedCircleSample(port, sample, distance, pen);
      } else {
        DrawCircleSample(port, sample, pen, fills ? &fill : nullptr);
      }
    } else {
      const auto sample = Read<ArcSample>(bytes);
      if (!sample.defined || (thinning && !NextDashSample(port))) return true;
      if (selected) {
        DrawSelectedArcSample(port, sample, distance, pen);
      } else {
        DrawArcSample(port, sample, source.traced, pen, fills ? &fill : nullptr);
      }
    }
    return true;
  });
}

}  // namespace

void CircleSamples_Draw(GraphicsPort* port, const SampleSource& source) {
  DrawRoundSamples(*port, source, kShapeCircles, false, false);
}

void CircleSamples_DrawSelected(GraphicsPort* port, const SampleSource& source) {
  DrawRoundSamples(*port, source, kShapeCircles, true, true);
}

void ArcSamples_Draw(GraphicsPort* port, const SampleSource& source) {
  DrawRoundSamples(*port, source, kShapeArcs, false, false);
}

void ArcSamples_DrawSelected(GraphicsPort* port, const SampleSource& source) {
  // Copies of an arc interior are each outlined: thinning them would leave
  // filled copies without a sign of their selection.
  const bool interiors = source.traced && GenusIsA(GenusRow{source.traced->genus}, GenusRow{kArcInteriorGenus});
  // The last argument turns thinning on for outline arcs only.
  DrawRoundSamples(*port, source, kShapeArcs, true, !interiors);
}

// False means the shape has no routine here and nothing was drawn. True says only that the shape
// was handled, even if the source had no owner or no defined sample.
bool ShapeSamples_Draw(GraphicsPort* port, const SampleSource& source, int32_t shape, bool selected) {
  switch (shape) {
    case kShapePoints:
      selected ? PointSamples_DrawSelected(port, source) : PointSamples_Draw(port, source);
      return true;
    case kShapeStraight:
      selected ? StraightSamples_DrawSelected(port, source) : StraightSamples_Draw(port, source);
      return true;
    case kShapeCircles:
      selected ? CircleSamples_DrawSelected(port, source) : CircleSamples_Draw(port, source);
      return true;
    case kShapePolygons:
      selected ? PolygonSamples_DrawSelected(port, source) : PolygonSamples_Draw(port, source);
      return true;
    case kShapeArcs:
      selected ? ArcSamples_DrawSelected(port, source) : ArcSamples_Draw(port, source);
      return true;
    default:
      return false;
  }
}

}  // namespace vgp

#pragma once
// The object kinds' answers to what names, labels, marks and merges ask of
// them: where a point is and how it moves, how a path reads (through its path
// class), and where drawn lines, circles and polygon edges leave a label's
// anchor.

#include "VGPCore/construction/sketch/object_kind_services.h"

namespace vgp {

class KindObjectServices : public ObjectKindServices {
 public:
  bool ButtonCaption(const GObj* button, std::u16string& text) override;
  bool PointPosition(const GObj* point, PointD& at) override;
  void SetPointPosition(GObj* point, PointD at) override;
  void PointParameterFromPosition(GObj* point) override;
  bool PictureOrigin(const GObj* picture, PointD& origin) override;
  void SetPictureOrigin(GObj* picture, PointD origin) override;
  void AnchorPictureAtPoint(GObj* picture) override;
  ListHandle AnchoredPictureBlock(const GObj* picture) override;
  void UpdateAnchoredPicture(GObj* picture) override;
  bool PictureAnimatable(const GObj* picture) override;
  bool PathParameterRange(const GObj* path, const Rect16* visible, double& low, double& high) override;
  bool PathPointAt(const GObj* path, double t, PointD& point) override;
  bool PathNearestParameter(const GObj* path, PointD near, double& t, PointD& onPath) override;
  bool PathRandomParameter(const GObj* path, const Rect16* visible, double& t) override;
  ListHandle PointOnPathBlock(const GObj* path, double t) override;
  ListHandle ReversedPathBlock(const GObj* path, ListHandle block) override;
  int32_t PointUndefinedReason(const GObj* point) override;
  size_t CircleCrossings(const GObj* object, PointD centre, double radius, PointD* out, size_t capacity) override;
  bool LineThrough(const GObj* straight, PointD& a, PointD& b) override;
  // Angle marks: the label's bisector segment, the marked vertex and how
  // many arcs the mark draws.
  bool AngleMarkBisector(const GObj* mark, PointD& from, PointD& to) override;
  GObj* AngleMarkVertex(const GObj* mark) override;
  int32_t AngleMarkStrokeCount(const GObj* mark) override;
  // Reuse of equal constructions (kind_reuse_answers.cpp).
  bool IsIntersectionOf(int32_t row, const GObj* first, const GObj* existing, const GObj* second) override;
  bool SameTransformParameters(int32_t row, ListHandle a, ListHandle b) override;
  bool StoredTurn(int32_t row, ListHandle block, double& radians) override;
  // Coordinate systems: the axes' trigonometric flags, the frame, and the
  // flag that marks a system again when its deletion is undone.
  bool AxisSettings(const GObj* system, int32_t& x, int32_t& y) override;
  bool CoordinateFrame(const GObj* system, PointD& origin, double& xScale, double& yScale) override;
  bool RemarkFlag(const GObj* system) override;
  void SetRemarkFlag(GObj* system, bool set) override;
  // A found system shown with what belongs to it; a new one sized so that
  // the two extents show.
  void ShowCoordinateSystem(GObj* system) override;
  GObj* CreateCoordinateSystem(int32_t form, int32_t x, int32_t y, double xExtent, double yExtent) override;
  void SetPlotDomain(GObj* plot, double start, double end, int32_t form) override;
  bool FunctionPlotEquation(const GObj* plot, std::u16string& text) override;
  // Captions built from names, through the kind's text-dependency record.
  bool AcceptsNameReference(const GObj* object, int32_t mode) override;
  void RefreshCaption(GObj* object) override;
  void RestyleCaption(GObj* object) override;
};

// Makes the kinds' answers the ones in force.
void InstallKindObjectServices();

}  // namespace vgp

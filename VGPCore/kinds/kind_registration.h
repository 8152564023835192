#pragma once
// The routines and solvers that the object kinds put into the kind table.
// Each Register function fills its kinds' rows (RegisterKindOperations) and
// registers their construction solvers; the program calls them once at
// start-up, after every reset of the table.

namespace vgp {

// Straight objects (kind 2): segments, rays, lines, perpendiculars,
// parallels and angle bisectors.
void RegisterStraightKinds();
// Circles (kind 3) and circle interiors (kind 5).
void RegisterCircleKinds();
// Polygon interiors (kind 4).
void RegisterPolygonKind();
// Arcs (kind 12), sectors and circular segments (kind 13).
void RegisterArcKinds();
// Coordinate systems (kind 8) and axes (kind 9), with the plotted points.
void RegisterCoordinateKinds();
// Angle marks (kind 18) with the solver of rows 116 to 119, their class data
// and the reader of their sweep.
void RegisterAngleMarkKind();
// Tick marks (kind 19) with the solver of row 120 and their class data.
void RegisterTickMarkKind();
// Point arrays (kind 6) with the locus solver and the path class of sampled
// curves.
void RegisterLocusKind();
// The plot solver and the plot sampling's hooks into the point-array kind.
void RegisterPlotSolver();
// The solver of traced pictures (row 113).
void RegisterPictureLocusSolver();
// Iteration rules (kind 14) and iterated images (kind 15) with their solvers.
void RegisterIterationKinds();
// The transformation rows and the colour-by-value copy.
void RegisterTransformSolvers();

}  // namespace vgp

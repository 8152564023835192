// The rows are scanned in order and the first that fits decides an object's
// line, so rows of one construction that differ by their test stay together.

#include "VGPCore/document/web_export/web_export_table.h"

namespace vgp {

namespace {

using A = WebArgument;
// Short names keep each row of the table on one line. A row has exactly five argument slots, and
// the underscore fills those it does not use. For example, a midpoint needs only its parents,
// while a calculation fills all five. The bare underscore is allowed because it is declared inside
// a namespace; at global scope such names are reserved.
constexpr A P = kWebArgPosition, Par = kWebArgParents, Rev = kWebArgParentsReversed, FL = kWebArgParentsFirstLast,
            Loc = kWebArgParentsLocus, Nx = kWebArgNextList, Re = kWebArgReal, Spd = kWebArgMoveSpeed,
            R3 = kWebArgFirstOfThree, Rot = kWebArgRotationAngle, Lab = kWebArgLabel, CV = kWebArgCaptionValue,
            Cap = kWebArgCaption, PV = kWebArgParameterValue, Ex = kWebArgExpression, BP = kWebArgButtonPosition,
            PP = kWebArgPathParameter, TV = kWebArgTranslationVector, SC = kWebArgSampleCount, CR = kWebArgColorRange,
            TC = kWebArgToggleCaptions, FC = kWebArgFunctionCaption, Dom = kWebArgPlotDomain, Frm = kWebArgPlotForm,
            AT = kWebArgAnimateTargets, _ = kWebArgNone;
// In the table only the rows of constraint 0 name a kind, because that constraint is shared by
// kinds 0, 1 and 11 and could not tell them apart. The other rows are chosen by their constraint,
// with a test where one constraint has several keywords. For example, constraint 55 becomes
// "Ratio/Segments" with two parents and "Ratio/Points" with three.
constexpr int32_t Any = kWebAnyKind;
// Rows with this test carry 0 as their test value. Such a row must come after any stricter row for
// the same constraint and kind: if "Point" stood before "FixedPoint", it would take the points
// meant for the latter. A new row also needs kWebExportRowCount raised. Too many rows for the
// count do not compile, but too few compile quietly and leave zeroed rows with an empty keyword at
// the end. The last number of a row is a sum of the kWebFormat flags: 0x3b holds all five, 0x33
// lacks the line flag and 0x39 lacks the colour flag.
constexpr WebRowTest T0 = kWebTestAlways;

}  // namespace

// clang-format off
const std::array<WebExportRow, kWebExportRowCount> kWebExportRows = {{
    // Free points also write their colour (0x33 where a bare 0x31 would drop
    // it): a red point must stay red on the page.
    {0, 1, kWebTestNotSelectable, 0, "FixedPoint", {P, _, _, _, _}, 0x33},
    {0, 1, T0, 0, "Point", {P, _, _, _, _}, 0x33},
    {1, Any, T0, 0, "Midpoint", {Par, _, _, _, _}, 0x3b},
    {2, Any, T0, 0, "Segment", {Rev, _, _, _, _}, 0x3b},
    {72, Any, T0, 0, "Ray", {Rev, _, _, _, _}, 0x3b},
    {71, Any, T0, 0, "Line", {Rev, _, _, _, _}, 0x3b},
    {3, Any, T0, 0, "Circle", {Par, _, _, _, _}, 0x3b},
    {4, Any, T0, 0, "Circle by radius", {Par, _, _, _, _}, 0x3b},
    {5, Any, T0, 0, "Perpendicular", {Rev, _, _, _, _}, 0x3b},
    {6, Any, T0, 0, "Parallel", {Rev, _, _, _, _}, 0x3b},
    {7, Any, T0, 0, "Bisector", {Par, _, _, _, _}, 0x3b},
    {8, Any, T0, 0, "Polygon", {Par, _, _, _, _}, 0x3b},
    {9, Any, T0, 0, "Intersect", {Par, _, _, _, _}, 0x3b},
    {10, Any, T0, 0, "Circle interior", {Par, _, _, _, _}, 0x3b},
    {11, Any, T0, 0, "Intersect1", {Par, _, _, _, _}, 0x3b},
    {12, Any, T0, 0, "Intersect2", {Par, _, _, _, _}, 0x3b},
    {13, Any, T0, 0, "Intersect1", {Par, _, _, _, _}, 0x3b},
    {14, Any, T0, 0, "Intersect2", {Par, _, _, _, _}, 0x3b},
    {15, Any, T0, 0, "Point on object", {Par, PP, _, _, _}, 0x3b},
    {41, Any, T0, 0, "Reflection", {Par, _, _, _, _}, 0x3b},
    {20, Any, T0, 0, "VectorTranslation", {Par, _, _, _, _}, 0x3b},
    {35, Any, T0, 0, "Rotation/MeasuredAngle", {Par, _, _, _, _}, 0x3b},
    {21, Any, T0, 0, "Translation", {Par, R3, R3, _, _}, 0x3b},
    {27, Any, T0, 0, "Translation/MarkedAngle/FixedDistance", {Par, R3, _, _, _}, 0x3b},
    {31, Any, T0, 0, "Translation/MarkedAngle/MarkedDistance", {Par, _, _, _, _}, 0x3b},
    {29, Any, T0, 0, "Translation/FixedAngle/MarkedDistance", {Par, Rot, _, _, _}, 0x3b},
    {25, Any, T0, 0, "Translation", {Par, TV, _, _, _}, 0x3b},
    {60, Any, T0, 0, "UnitPoint", {Par, Re, _, _, _}, 0x3b},
    {62, Any, T0, 0, "SquareUnitPoint", {Par, _, _, _, _}, 0x3b},
    {66, Any, kWebTestAxisVertical, 0, "HorizontalAxis", {Par, _, _, _, _}, 0x3b},
    {66, Any, kWebTestAxisVertical, 1, "VerticalAxis", {Par, _, _, _, _}, 0x3b},
    {69, Any, T0, 0, "CoordSysByAxes", {Par, _, _, _, _}, 0x3b},
    {63, Any, T0, 0, "RectangularUnitPoint", {Par, Re, _, _, _}, 0x3b},
    {80, Any, T0, 0, "PlotXY", {FL, _, _, _, _}, 0x3b},
    {77, Any, T0, 0, "PlotFixedXY", {Par, Re, Re, _, _}, 0x3b},
    {57, Any, T0, 0, "Coordinates", {Par, P, CV, _, _}, 0x3b},
    {73, Any, T0, 0, "Abscissa", {Par, P, CV, _, _}, 0x3b},
    {74, Any, T0, 0, "Ordinate", {Par, P, CV, _, _}, 0x3b},
    {102, Any, T0, 0, "CoordinateDistance", {Par, P, CV, _, _}, 0x3b},
    {33, Any, T0, 0, "Rotation", {Par, Rot, _, _, _}, 0x3b},
    {34, Any, T0, 0, "Rotation/MarkedAngle", {Par, _, _, _, _}, 0x3b},
    {37, Any, T0, 0, "Dilation", {Par, Re, _, _, _}, 0x3b},
    {38, Any, T0, 0, "Dilation/SegmentRatio", {Par, _, _, _, _}, 0x3b},
    {39, Any, T0, 0, "Dilation/3PtRatio", {Par, _, _, _, _}, 0x3b},
    {40, Any, T0, 0, "Dilation/MarkedRatio", {Par, _, _, _, _}, 0x3b},
    {43, Any, T0, 0, "Length", {Par, P, CV, _, _}, 0x3b},
    {48, Any, T0, 0, "Angle", {Par, P, CV, _, _}, 0x3b},
    {46, Any, T0, 0, "Perimeter", {Par, P, CV, _, _}, 0x3b},
    {47, Any, T0, 0, "Circumference", {Par, P, CV, _, _}, 0x3b},
    {54, Any, T0, 0, "Radius", {Par, P, CV, _, _}, 0x3b},
    {50, Any, T0, 0, "Area", {Par, P, CV, _, _}, 0x3b},
    {53, Any, T0, 0, "Slope", {Par, P, CV, _, _}, 0x3b},
    {44, Any, T0, 0, "Distance", {Rev, P, CV, _, _}, 0x3b},
    {45, Any, T0, 0, "Distance", {Rev, P, CV, _, _}, 0x3b},
    {0, 11, kWebTestGenusIsNot, 54, "Parameter", {PV, P, CV, _, _}, 0x3b},
    {0, 0, T0, 0, "FixedText", {P, Cap, _, _, _}, 0x3b},
    {56, Any, T0, 0, "Calculate", {P, CV, Ex, Nx, Par}, 0x3b},
    {0, 11, kWebTestGenusIs, 54, "Function", {P, FC, Ex, Nx, Par}, 0x3b},
    {85, Any, T0, 0, "Function", {P, FC, Ex, Nx, Par}, 0x3b},
    {90, Any, T0, 0, "Function", {P, FC, Ex, Nx, Par}, 0x3b},
    {86, Any, T0, 0, "FunctionPlot", {Par, SC, Dom, Frm, _}, 0x3b},
    {55, Any, kWebTestParentCount, 2, "Ratio/Segments", {Par, P, CV, _, _}, 0x3b},
    {55, Any, kWebTestParentCount, 3, "Ratio/Points", {Par, P, CV, _, _}, 0x3b},
    {70, Any, kWebTestToggle, 0, "ToggleVisibilityButton", {BP, TC, Nx, Par, _}, 0x3b},
    {70, Any, kWebTestButtonType, 0, "HideButton", {BP, Lab, Nx, Par, _}, 0x3b},
    {70, Any, kWebTestButtonType, 1, "ShowButton", {BP, Lab, Nx, Par, _}, 0x3b},
    {70, Any, kWebTestButtonType, 3, "MoveButton", {BP, Spd, Lab, Nx, Rev}, 0x3b},
    {70, Any, kWebTestButtonType, 2, "AnimateButton", {BP, Lab, Nx, AT, _}, 0x3b},
    {42, Any, T0, 0, "Locus", {Loc, SC, _, _, _}, 0x3b},
    {115, Any, T0, 0, "Locus", {Loc, SC, _, _, _}, 0x3b},
    // The scheme is the colour command's: one value gives 32 with the
    // spectrum, 16 without it (grey); three values give 64 as red, green and
    // blue, 48 as hue, saturation and value. The keyword names what the
    // sketch draws.
    {89, Any, kWebTestColorScheme, 16, "Colorized_Grayscale", {Par, CR, _, _, _}, 0x39},
    {89, Any, kWebTestColorScheme, 32, "Colorized_Spectrum", {Par, CR, _, _, _}, 0x39},
    {89, Any, kWebTestColorScheme, 48, "Colorized_HSV", {Par, CR, _, _, _}, 0x39},
    {89, Any, kWebTestColorScheme, 64, "Colorized_RGB", {Par, CR, _, _, _}, 0x39},
    {104, Any, T0, 0, "PeggedText", {Par, _, _, _, _}, 0x3b},
}};

// These are the eight colours whose components are each either 0 or 255. No two entries are equal,
// so at most one can match and their order does not affect the result. The array size is repeated
// in the header's declaration, and both must change together.
const std::array<WebExportColor, 8> kWebExportColors = {{
    {0, 0, 0, "black"},
    {255, 0, 0, "red"},
    {255, 255, 0, "yellow"},
    {0, 0, 255, "blue"},
    {255, 255, 255, "white"},
    {255, 0, 255, "magenta"},
    {0, 255, 255, "cyan"},
    {0, 255, 0, "green"},
}};
// clang-format on

std::optional<std::string_view> WebExportColorName(uint32_t rgb) {
  // Red is taken from the low byte and the top byte is ignored. For example, 0x0000FFFF splits
  // into red 255, green 255 and blue 0, which is yellow.
  const uint8_t red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
  for (const WebExportColor& c : kWebExportColors) {
    // The name is a view of a string literal in the static table, so it stays valid for the whole
    // run and the caller need not copy it.
    if (c.red == red && c.green == green && c.blue == blue) return c.name;
  }
  // There is no search for the nearest colour: 0x000000FE, with red 254, has no name. The caller
  // must be ready for an empty result and write such a colour in another way.
  return std::nullopt;
}

}  // namespace vgp

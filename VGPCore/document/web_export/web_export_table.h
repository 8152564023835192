#pragma once
// The static tables of the web-page export: which construction line each
// object becomes, the names of exact colours, and the page's fixed file names.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vgp {

// Argument codes of a row; what each writes is in web_export_object.cpp.
enum WebArgument : uint8_t {
  kWebArgNone = 0,
  kWebArgPosition = 1,
  kWebArgParents = 2,
  kWebArgParentsReversed = 3,
  kWebArgParentsFirstLast = 4,
  kWebArgParentsLocus = 5,
  kWebArgNextList = 6,
  kWebArgReal = 7,
  kWebArgMoveSpeed = 8,
  kWebArgFirstOfThree = 9,
  kWebArgRotationAngle = 10,
  kWebArgLabel = 11,
  kWebArgCaptionValue = 12,
  kWebArgCaption = 13,
  kWebArgParameterValue = 14,
  kWebArgExpression = 15,
  kWebArgButtonPosition = 16,
  kWebArgPathParameter = 17,
  kWebArgTranslationVector = 18,
  kWebArgSampleCount = 19,
  kWebArgColorRange = 20,
  kWebArgToggleCaptions = 21,
  kWebArgFunctionCaption = 22,
  kWebArgPlotDomain = 23,
  kWebArgPlotForm = 24,
  kWebArgAnimateTargets = 25,
};

// Extra tests of a row.
enum WebRowTest : uint8_t {
  kWebTestAlways = 0,
  kWebTestParentCount = 1,
  kWebTestButtonType = 2,
  kWebTestAxisVertical = 3,
  kWebTestGenusIs = 4,
  kWebTestGenusIsNot = 5,
  kWebTestColorScheme = 6,
  kWebTestToggle = 7,
  kWebTestNotSelectable = 8,
};

// Format items a row allows.
inline constexpr uint32_t kWebFormatHidden = 0x01;
inline constexpr uint32_t kWebFormatColor = 0x02;
inline constexpr uint32_t kWebFormatLine = 0x08;
inline constexpr uint32_t kWebFormatTraced = 0x10;
inline constexpr uint32_t kWebFormatPointSize = 0x20;

inline constexpr int32_t kWebAnyKind = 20;

struct WebExportRow {
  int32_t constraint;
  int32_t kind;
  WebRowTest test;
  int32_t testValue;
  std::string_view keyword;
  std::array<WebArgument, 5> arguments;
  uint32_t formatFlags;
};

inline constexpr size_t kWebExportRowCount = 75;
extern const std::array<WebExportRow, kWebExportRowCount> kWebExportRows;

struct WebExportColor {
  uint8_t red, green, blue;
  std::string_view name;
};
extern const std::array<WebExportColor, 8> kWebExportColors;

// The name of an exact colour (red in the low byte, as objects keep it).
std::optional<std::string_view> WebExportColorName(uint32_t rgb);

// The applet archive the page names and the support file copied beside it.
inline constexpr std::string_view kWebArchiveName = "wbl5.jar";
inline constexpr int32_t kWebArchiveSupportFile = 0;

}  // namespace vgp

// The byte-swap strings and field tables of the older binary documents.

#include "VGPCore/document/legacy/legacy_record_layouts.h"

#include <array>

namespace vgp {

namespace {

// Holds the swap strings and field tables as constant data and hands them out as spans. A swap
// step is a count and a width in bytes, and a {0, 0} step closes each string; a field row gives a
// big-endian offset, a native offset and a length, closed by a row of zeros. The spans view arrays
// of static lifetime, so callers may keep them and own nothing. The two header strings cover 18
// and 304 bytes, together the 322 of the native header.
constexpr SwapStep kHeaderFirst[] = {{1, 4}, {3, 2}, {2, 4}, {0, 0}};

// Bytes 18..321: the settings, seven text styles (name and further bytes
// skipped, a 32-bit value reversed), then the native words and the
// precisions; the unit and grid bytes stay as they are.
constexpr SwapStep kHeaderSecond[] = {{5, 1}, {36, 1}, {1, 4}, {36, 1}, {1, 4}, {36, 1}, {1, 4}, {36, 1},
                                      {1, 4}, {36, 1}, {1, 4}, {36, 1}, {1, 4}, {36, 1}, {1, 4}, {2, 1},
                                      {2, 2}, {3, 1},  {3, 2}, {2, 1},  {2, 1}, {0, 0}};

// The first seven rows, then three per text style, then the tail.
constexpr FieldRow kHeaderFields[] = {
    {0, 4, 2},     {2, 10, 8},      {11, 19, 2},     {15, 21, 1},   {17, 22, 1},     {18, 303, 2},    {20, -1, 4},
    {24, 23, -33}, {58, 56, 3},     {62, 59, 4},     {66, 63, -33}, {100, 96, 3},    {104, 99, 4},    {108, 103, -33},
    {142, 136, 3}, {146, 139, 4},   {150, 143, -33}, {184, 176, 3}, {188, 179, 4},   {192, 183, -33}, {226, 216, 3},
    {230, 219, 4}, {234, 223, -33}, {268, 256, 3},   {272, 259, 4}, {276, 263, -33}, {310, 296, 3},   {314, 299, 4},
    {318, 309, 3}, {321, 320, 2},   {328, 312, 6},   {334, 318, 2}, {0, 0, 0}};

// The steps add up to 116 bytes, the native record size, so the string fits only a record already
// laid out at native offsets.
constexpr SwapStep kObjectRecord[] = {{1, 2}, {1, 4}, {1, 2}, {2, 4},  {1, 2}, {1, 4}, {3, 2},
                                      {8, 1}, {1, 4}, {1, 1}, {72, 1}, {1, 2}, {1, 1}, {0, 0}};

// {8, 16, 2} takes the parent count from big-endian offset 8 to native offset 16. A negative
// length still spans its magnitude: 41 + 33 = 74, where the next row starts. No row fills native
// bytes 2 to 7, where the byte count lies.
constexpr FieldRow kObjectFields[] = {
    {0, 8, 8},   {8, 16, 2},  {10, 18, 4}, {14, 0, 2},    {16, 23, 1},   {18, 24, 4},   {39, 29, 2},   {43, 28, 1},
    {46, 31, 5}, {52, 36, 4}, {56, 40, 1}, {58, 41, -33}, {92, 74, -39}, {132, 113, 2}, {134, 115, 1}, {0, 0, 0}};

// Covers 14 bytes (4 + 5 * 2) against 6 in the native form, so the number of bytes read must
// follow the same choice of layout.
constexpr SwapStep kTextHeaderBig[] = {{1, 4}, {5, 2}, {0, 0}};
constexpr SwapStep kTextHeaderNative[] = {{3, 2}, {0, 0}};
constexpr SwapStep kPointData[] = {{2, 4}, {1, 4}, {0, 0}};
constexpr SwapStep kCircleData[] = {{5, 4}, {0, 0}};
constexpr SwapStep kPolygonData[] = {{1, 2}, {2, 4}, {0, 0}};
constexpr SwapStep kPointArrayData[] = {{2, 2}, {0, 0}};
constexpr SwapStep kOneWord[] = {{1, 2}, {0, 0}};
constexpr SwapStep kOneLong[] = {{1, 4}, {0, 0}};
constexpr SwapStep kButtonData[] = {{1, 2}, {2, 4}, {0, 0}};
constexpr SwapStep kAnimationRecord[] = {{2, 4}, {3, 2}, {0, 0}};
constexpr SwapStep kTableHeader[] = {{4, 2}, {0, 0}};

}  // namespace

std::span<const SwapStep> HeaderFirstLayout() { return kHeaderFirst; }
std::span<const SwapStep> HeaderSecondLayout() { return kHeaderSecond; }
std::span<const FieldRow> BigEndianHeaderFields() { return kHeaderFields; }
std::span<const SwapStep> ObjectRecordLayout() { return kObjectRecord; }
std::span<const FieldRow> BigEndianObjectFields() { return kObjectFields; }
std::span<const SwapStep> TextHeaderLayout(bool bigEndian) {
  // The arrays differ in length, so each branch is made a span first; as bare arrays they would
  // decay to pointers and lose their sizes.
  return bigEndian ? std::span<const SwapStep>(kTextHeaderBig) : std::span<const SwapStep>(kTextHeaderNative);
}
std::span<const SwapStep> PointDataLayout() { return kPointData; }
std::span<const SwapStep> CircleDataLayout() { return kCircleData; }
std::span<const SwapStep> PolygonDataLayout() { return kPolygonData; }
std::span<const SwapStep> PointArrayDataLayout() { return kPointArrayData; }
std::span<const SwapStep> OneWordLayout() { return kOneWord; }
std::span<const SwapStep> OneLongLayout() { return kOneLong; }
std::span<const SwapStep> ButtonDataLayout() { return kButtonData; }
std::span<const SwapStep> AnimationRecordLayout() { return kAnimationRecord; }
std::span<const SwapStep> TableHeaderLayout() { return kTableHeader; }

}  // namespace vgp

#pragma once
// A writer of documents of the two oldest binary generations, for tests only:
// the native little-endian "VGPk" file and the magic-less big-endian file of
// the older platform, whose record fields lie elsewhere, whose points are
// stored vertical-first and whose strings carry a length byte. Each record
// is laid out field by field from the published record tables; nothing here
// is shared with the program's reader.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace vgp::testing::older {

using Bytes = std::vector<uint8_t>;

// Writes value's low `width` bytes at `at` in the given byte order.
inline void Put(Bytes& b, size_t at, uint32_t value, size_t width, bool big) {
  for (size_t i = 0; i < width; ++i) {
    const uint8_t byte = static_cast<uint8_t>(value >> (8 * i));
    b[big ? at + width - 1 - i : at + i] = byte;
  }
}
inline void PutF32(Bytes& b, size_t at, float value, bool big) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  Put(b, at, bits, 4, big);
}
inline void PutF64(Bytes& b, size_t at, double value, bool big) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, 8);
  for (size_t i = 0; i < 8; ++i) b[big ? at + 7 - i : at + i] = static_cast<uint8_t>(bits >> (8 * i));
}
inline Bytes Append(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Old class, genus, construction and measure codes.
inline constexpr uint8_t kClassText = 0;
inline constexpr uint8_t kClassPoint = 1;
inline constexpr uint8_t kClassStraight = 2;
inline constexpr uint8_t kClassCircle = 3;
inline constexpr uint8_t kClassPolygon = 5;
inline constexpr uint8_t kClassButton = 7;
inline constexpr uint16_t kGenusNone = 0;
inline constexpr uint16_t kGenusPoint = 3;
inline constexpr uint16_t kGenusMeasure = 14;
inline constexpr uint16_t kGenusFreeText = 15;
inline constexpr uint8_t kConsFree = 0;
inline constexpr uint8_t kConsCircleCentrePoint = 8;
inline constexpr uint8_t kConsPointOnPath = 9;
inline constexpr uint8_t kConsSegment = 2;
inline constexpr uint8_t kConsButton = 28;
inline constexpr uint8_t kConsMarkedRatioObjectFirst = 57;
inline constexpr uint8_t kConsMarkedRatioParameterFirst = 58;
inline constexpr uint8_t kMeasureCalculation = 12;
// Old button types.
inline constexpr uint8_t kOldMove = 0;
inline constexpr uint8_t kOldShow = 1;
inline constexpr uint8_t kOldHide = 2;
inline constexpr uint8_t kOldAnimate = 3;
// The type byte of a straight object through two points.
inline constexpr uint8_t kStraightLine = 0;
inline constexpr uint8_t kStraightRay = 1;
inline constexpr uint8_t kStraightSegment = 2;

// The old palette, index by index.
struct OldRgb {
  uint8_t red, green, blue;
};
inline constexpr OldRgb kOldPalette[29] = {
    {0, 0, 0},      {64, 64, 64},    {128, 128, 128}, {192, 192, 192}, {192, 0, 0},     {255, 0, 0},
    {255, 96, 96},  {255, 160, 160}, {192, 0, 192},   {255, 0, 255},   {255, 96, 255},  {255, 160, 255},
    {0, 0, 192},    {0, 0, 255},     {96, 96, 255},   {160, 160, 255}, {0, 192, 192},   {0, 255, 255},
    {96, 255, 255}, {160, 255, 255}, {0, 192, 0},     {0, 255, 0},     {96, 255, 96},   {160, 255, 160},
    {192, 192, 0},  {255, 255, 0},   {255, 255, 96},  {255, 255, 160}, {255, 255, 255},
};

struct OldObject {
  uint8_t cls = kClassPoint;
  uint16_t genus = kGenusPoint;
  uint8_t cons = kConsFree;
  std::vector<uint16_t> parents;
  float values[2] = {0, 0};
  int16_t x = 0;
  int16_t y = 0;
  std::string label;
  bool labelShown = true;  // when it has a label
  uint8_t color = 0;
  bool hidden = false;
  uint8_t lineStyle = 0;
  uint8_t secondWord = 1;
  bool labelOffsetStored = false;  // the point data's label offsets apply
  uint16_t labelFlags = 0;         // 1 bold, 2 italic, 4 underline
  uint16_t labelSize = 12;
  std::function<Bytes(bool big)> data;
};

inline Bytes NativeRecord(const OldObject& o, uint32_t byteCount) {
  Bytes r(116);
  Put(r, 0, o.genus, 2, false);
  Put(r, 2, byteCount, 4, false);
  Put(r, 8, static_cast<uint16_t>(o.x), 2, false);
  Put(r, 10, static_cast<uint16_t>(o.y), 2, false);
  Put(r, 16, static_cast<uint32_t>(o.parents.size()), 2, false);
  PutF32(r, 18, o.values[0], false);
  PutF32(r, 36, o.values[1], false);
  Put(r, 22, o.labelFlags, 2, false);
  Put(r, 26, o.labelSize, 2, false);
  r[28] = o.cls;
  r[29] = o.color;
  r[30] = o.cons;
  r[31] = o.labelOffsetStored ? 1 : 0;
  r[32] = o.secondWord;
  r[33] = o.hidden ? 1 : 0;
  r[34] = o.lineStyle;
  r[40] = !o.label.empty() && o.labelShown ? 1 : 0;
  std::memcpy(&r[41], o.label.data(), o.label.size());
  return r;
}

inline Bytes BigRecord(const OldObject& o) {
  Bytes r(136);
  Put(r, 0, static_cast<uint16_t>(o.y), 2, true);  // vertical first
  Put(r, 2, static_cast<uint16_t>(o.x), 2, true);
  Put(r, 8, static_cast<uint32_t>(o.parents.size()), 2, true);
  PutF32(r, 10, o.values[0], true);
  PutF32(r, 52, o.values[1], true);
  Put(r, 14, o.genus, 2, true);
  r[16] = static_cast<uint8_t>(o.labelFlags);
  Put(r, 20, o.labelSize, 2, true);
  r[39] = o.color;
  r[40] = o.cons;
  r[43] = o.cls;
  r[46] = o.labelOffsetStored ? 1 : 0;
  r[47] = o.secondWord;
  r[48] = o.hidden ? 1 : 0;
  r[49] = o.lineStyle;
  r[56] = !o.label.empty() && o.labelShown ? 1 : 0;
  r[58] = static_cast<uint8_t>(o.label.size());
  std::memcpy(&r[59], o.label.data(), o.label.size());
  return r;
}

// The precisions the header stores.
struct OldPrecisions {
  uint16_t distance = 0;
  uint16_t angle = 0;
  uint16_t other = 0;
};

// The header: radians and pixels, so that stored values are the numbers
// themselves.
inline Bytes Header(uint32_t count, bool big, const OldPrecisions& precisions = {}) {
  if (big) {
    Bytes h(4 + 356);
    Put(h, 0, count, 4, true);
    Put(h, 4, 12, 2, true);                       // version
    const int16_t frame[4] = {20, 10, 520, 710};  // top, left, bottom, right
    for (size_t i = 0; i < 4; ++i) Put(h, 6 + 2 * i, static_cast<uint16_t>(frame[i]), 2, true);
    Put(h, 4 + 328, precisions.angle, 2, true);
    Put(h, 4 + 330, precisions.distance, 2, true);
    Put(h, 4 + 332, precisions.other, 2, true);
    h[4 + 334] = 2;  // radians
    h[4 + 335] = 2;  // pixels
    return h;
  }
  Bytes h(4 + 322);
  std::memcpy(h.data(), "VGPk", 4);
  Put(h, 4, count, 4, false);
  Put(h, 8, 11, 2, false);
  Put(h, 12, 326, 2, false);
  const int16_t window[4] = {10, 20, 640, 480};
  for (size_t i = 0; i < 4; ++i) Put(h, 14 + 2 * i, static_cast<uint16_t>(window[i]), 2, false);
  Put(h, 4 + 312, precisions.angle, 2, false);
  Put(h, 4 + 314, precisions.distance, 2, false);
  Put(h, 4 + 316, precisions.other, 2, false);
  h[4 + 318] = 2;  // radians
  h[4 + 319] = 2;  // pixels
  return h;
}

// The whole file: the header, each object's record, data and parents, and in
// a native file the trailer's end.
inline Bytes Document(const std::vector<OldObject>& objects, bool big, const OldPrecisions& precisions = {}) {
  Bytes file = Header(static_cast<uint32_t>(objects.size()), big, precisions);
  for (const OldObject& o : objects) {
    const Bytes data = o.data ? o.data(big) : Bytes{};
    Bytes parents(2 * o.parents.size());
    for (size_t i = 0; i < o.parents.size(); ++i) Put(parents, 2 * i, o.parents[i], 2, big);
    const Bytes record =
        big ? BigRecord(o) : NativeRecord(o, static_cast<uint32_t>(116 + data.size() + parents.size()));
    file = Append(Append(Append(file, record), data), parents);
  }
  if (!big) file = Append(file, Bytes(6));
  return file;
}

// The data of each kind.
inline std::function<Bytes(bool)> PointData(float x, float y, int16_t dx = 0, int16_t dy = 0) {
  return [x, y, dx, dy](bool big) {
    Bytes d(12);
    PutF32(d, 0, x, big);
    PutF32(d, 4, y, big);
    // The label's offsets, one 4-byte value vertical-first on the older platform.
    Put(d, 8, static_cast<uint16_t>(big ? dy : dx), 2, big);
    Put(d, 10, static_cast<uint16_t>(big ? dx : dy), 2, big);
    return d;
  };
}

// A free point at (x, y), with a label when one is given.
inline OldObject OldFreePoint(float x, float y, std::string label = {}) {
  OldObject o;
  o.data = PointData(x, y);
  o.label = std::move(label);
  return o;
}

// 30 bytes: the label's parameter (an f64) at 16, the type byte at 29.
inline std::function<Bytes(bool)> StraightData(uint8_t type, double labelParameter = 0.5) {
  return [type, labelParameter](bool big) {
    Bytes d(30);
    PutF64(d, 16, labelParameter, big);
    d[29] = type;
    return d;
  };
}

// Five f32: three not used here, then the label's direction.
inline std::function<Bytes(bool)> CircleData(float vx = 1.0f, float vy = -1.0f) {
  return [vx, vy](bool big) {
    Bytes d(20);
    PutF32(d, 12, vx, big);
    PutF32(d, 16, vy, big);
    return d;
  };
}

// The vertex count, the label's vector along the boundary, then the
// vertices (which the reader takes from the parents).
inline std::function<Bytes(bool)> PolygonData(uint16_t vertices) {
  return [vertices](bool big) {
    Bytes d(10 + 8 * size_t{vertices});
    Put(d, 0, vertices, 2, big);
    PutF32(d, 2, 0.5f, big);
    return d;
  };
}

// An arc or arc interior: data the reader reads over (its place comes from
// its parents): 36 bytes, 16 more in big-endian files, 4 and 1 bytes, and
// one more in big-endian files.
inline std::function<Bytes(bool)> ArcData() {
  return [](bool big) { return Bytes(big ? 36 + 16 + 4 + 1 + 1 : 36 + 4 + 1); };
}

// A measurement: the code at byte 4; the older platform's three texts.
inline Bytes MeasureHead(uint8_t code, bool big) {
  Bytes d(7);
  d[4] = code;
  if (big) d = Append(d, Bytes(1 + 255 + 1 + 251 + 1 + 251));
  return d;
}
inline std::function<Bytes(bool)> MeasureData(uint8_t code) {
  return [code](bool big) { return MeasureHead(code, big); };
}

// A calculation of one plain number.
inline std::function<Bytes(bool)> NumberCalculation(uint16_t number) {
  return [number](bool big) {
    Bytes d = Append(MeasureHead(kMeasureCalculation, big), Bytes(big ? 6 : 5));
    Bytes tokens(4);
    Put(tokens, 0, 1, 2, big);
    Put(tokens, 2, number, 2, big);
    return Append(d, tokens);
  };
}

// A button's block: its byte count, its type and `records` animation records.
inline std::function<Bytes(bool)> ButtonData(uint8_t type, uint32_t records) {
  return [type, records](bool big) {
    Bytes block(10 + 16 * records);
    Put(block, 0, type, 2, big);
    Put(block, 2, records, 4, big);
    Bytes count(4);
    Put(count, 0, static_cast<uint32_t>(block.size()), 4, big);
    return Append(count, block);
  };
}

// One point an old animate button moves: the direction (0 forward, 1 back
// and forth, 2 backward), the speed index (slow, medium, fast) and the
// numbers of the point and of its path. A 16-byte record: two 32-bit words
// then three 16-bit words, the last not used.
struct OldAnimation {
  uint8_t direction = 0;
  uint8_t speed = 1;
  uint16_t point = 0;
  uint16_t path = 0;
};

inline std::function<Bytes(bool)> AnimateButtonData(std::vector<OldAnimation> animations) {
  return [animations](bool big) {
    Bytes block(10 + 16 * animations.size());
    Put(block, 0, kOldAnimate, 2, big);
    Put(block, 2, static_cast<uint32_t>(animations.size()), 4, big);
    for (size_t i = 0; i < animations.size(); ++i) {
      const size_t at = 10 + 16 * i;
      Put(block, at, animations[i].direction, 4, big);
      Put(block, at + 4, animations[i].speed, 4, big);
      Put(block, at + 8, animations[i].point, 2, big);
      Put(block, at + 10, animations[i].path, 2, big);
    }
    Bytes count(4);
    Put(count, 0, static_cast<uint32_t>(block.size()), 4, big);
    return Append(count, block);
  };
}

inline std::function<Bytes(bool)> TextData(const std::string& text) {
  return [text](bool big) {
    const Bytes chars(text.begin(), text.end());
    if (!big) {
      Bytes head(6);
      Put(head, 4, static_cast<uint32_t>(text.size()), 2, false);
      return Append(head, chars);
    }
    Bytes words(6);  // n + 1 = 3 words, the last the length
    Put(words, 4, static_cast<uint32_t>(text.size()), 2, true);
    Bytes head(14);
    Put(head, 0, static_cast<uint32_t>(14 + words.size() + chars.size()), 4, true);
    Put(head, 12, 2, 2, true);
    return Append(Append(head, words), chars);
  };
}

}  // namespace vgp::testing::older

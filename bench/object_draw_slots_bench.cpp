// The draw slots' own share of a repaint: scope, colours, pens and clipping for
// 10,000 points or segments on a port that draws nothing, with no object
// flagged and with some objects highlighted (the flag lookup then runs).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/points/point_object.h"
#include "fixed_metrics_port.h"
#include "platform/drawing/objects/object_draw_slots.h"

namespace vgp::bench {
namespace {

// Sizes both record vectors and scales the item counts, so the points and lines figures stay
// comparable per object.
constexpr int kObjects = 10000;

// Fills the header by hand, since these records are plain vector elements and not built through a
// sketch. It is a template because the point and line records are separate types that share only
// the `header` member used here.
template <typename Record>
void Prepare(Record& record, int32_t kind, int32_t genus) {
  record.header.kind = static_cast<int16_t>(kind);
  record.header.genus = genus;
  record.header.style[0] = 1;
  record.header.style[1] = kPenSolid;
  record.header.style[2] = 1;
  record.header.color = 0x0000FF;
  record.header.opacity = 1.0f;
}

// Flags one object in a hundred: indices 0, 100, up to 9900, so 100 of the 10,000. When `flagged`
// is false it returns before any flag is set, which keeps that run free of flagged objects.
void FlagSome(const std::vector<GObj*>& objects, bool flagged) {
  if (!flagged) return;
  for (size_t i = 0; i < objects.size(); i += 100) SetDrawFlags(objects[i], kDrawFlagHighlighted);
}

void BM_PointSlots(benchmark::State& state) {
  // The fixed seed gives the same positions on every run, so timings can be compared.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(0, 1920);
  std::uniform_real_distribution<double> y(0, 1080);
  std::vector<PointObject> points(kObjects);
  std::vector<GObj*> headers;
  for (PointObject& p : points) {
    Prepare(p, kPointKind, kPointGenus);
    p.x = x(random);
    p.y = y(random);
    // These pointers stay valid because the vector got its full size up front and never grows.
    headers.push_back(&p.header);
  }
  FlagSome(headers, state.range(0) != 0);
  FixedMetricsPort port;
  // Matches the ranges the coordinates are drawn from.
  port.clipRect = {0, 0, 1920, 1080};
  for (auto _ : state) {
    for (PointObject& p : points) PointObject_Draw(&p.header, &port);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_LineSlots(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(0, 1920);
  std::uniform_real_distribution<double> y(0, 1080);
  std::vector<StraightObject> lines(kObjects);
  std::vector<GObj*> headers;
  constexpr int32_t kLineGenus = 12;
  for (StraightObject& s : lines) {
    Prepare(s, kStraightKind, kLineGenus);
    // Both ends fall within the 1920 by 1080 area, so lengths and directions vary from one segment
    // to the next.
    s.line = MakeLineRecord({x(random), y(random)}, {x(random), y(random)});
    headers.push_back(&s.header);
  }
  FlagSome(headers, state.range(0) != 0);
  FixedMetricsPort port;
  port.clipRect = {0, 0, 1920, 1080};
  for (auto _ : state) {
    for (StraightObject& s : lines) StraightObject_Draw(&s.header, &port);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

// Argument 0 runs with no flags, 1 with the highlighted objects; the gap between them shows what
// flagging costs.
BENCHMARK(BM_PointSlots)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineSlots)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp::bench

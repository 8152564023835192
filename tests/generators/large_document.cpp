// Writes a one-page document of many objects (free points, a segment over
// each two) through the program's own document writer, for trying by hand
// how the program opens a document that takes a while: the wait cursor, the
// status prompt and the progress window. With "star" the segments all start
// at one hub point, which then has every segment as a dependent.
//
//   make_large_document PATH [OBJECTS [star]]   (OBJECTS: 300,000 when left out)

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_storage.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"

namespace {

using namespace vgp;

constexpr int32_t kSegmentRow = 2;

GObj* FreePoint(double x, double y) {
  uint16_t flags = 0;
  GObj* point = CreateConstrainedObject(0, ConstraintRow{0}, 0, nullptr, 0, true, false, &flags);
  if (point) Point_SetPosition(point, x, y, 1, nullptr, false);
  return point;
}

GObj* Segment(GObj* a, GObj* b) {
  ListHandle parents = 0;
  PointerList_Append(&parents, a);
  PointerList_Append(&parents, b);
  GObj prototype{};
  prototype.constraint = kSegmentRow;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  uint16_t flags = 0;
  GObj* segment = CreateObject(prototype, nullptr, parents, 0, nullptr, true, false, &flags, false);
  if (segment) RecomputeObject(segment, nullptr, false);
  return segment;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PATH [OBJECTS [star]]\n", argv[0]);
    return 2;
  }
  const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 300000;
  const bool star = argc > 3 && std::strcmp(argv[3], "star") == 0;
  if (count < 3) {
    std::fprintf(stderr, "OBJECTS must be at least 3\n");
    return 2;
  }
  ResetKindTable();
  ResetPathGeometryReaders();
  RegisterBuiltInKinds();
  // A page takes its colours and sizes from the preferences, as the
  // program's own new document does: without them its paper is black.
  PreferencesStorageInUse().SetDefaults(GlobalPreferences(), 1);
  StreamTable_Create();
  CoreDocument* document = nullptr;
  CreateNewCoreDocument(nullptr, nullptr, &document);
  if (!document) {
    std::fprintf(stderr, "no document could be made\n");
    return 1;
  }
  document->windowWidth = 800;
  document->windowHeight = 600;
  Sketch* previous = nullptr;
  SetCurrentSketch(document->pages[0], &previous);
  GObj* hub = star ? FreePoint(300, 220) : nullptr;
  long made = star ? 1 : 0;
  for (const long step = star ? 2 : 3; made + step <= count; made += step) {
    const auto i = static_cast<double>(made % 600);
    const double angle = 0.0001 * static_cast<double>(made);
    GObj* a = star ? hub : FreePoint(20 + i, 20 + i * 0.5);
    GObj* b =
        star ? FreePoint(300 + 180 * std::cos(angle), 220 + 180 * std::sin(angle)) : FreePoint(21 + i, 20 + i * 0.25);
    if (!a || !b || !Segment(a, b)) {
      std::fprintf(stderr, "object %ld could not be made\n", made);
      return 1;
    }
  }
  StreamHandle stream = 0;
  Stream_OpenMemory(0, true, stream);
  const int32_t result = WriteDocumentFile(stream, document, kSaveCurrent);
  std::vector<uint8_t> bytes;
  Stream_TakeContents(stream, bytes);
  CoreDocument_Destroy(document);
  SetCurrentSketch(previous);
  StreamTable_Destroy();
  if (result != 0) {
    std::fprintf(stderr, "the writer failed with %d\n", result);
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s could not be written\n", argv[1]);
    return 1;
  }
  std::printf("%s: %ld objects, %zu bytes\n", argv[1], made, bytes.size());
  return 0;
}

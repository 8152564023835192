// Writes the example tool document that a new custom-tool folder receives:
// a few tools built and defined the way a user builds and defines them, and
// saved through the program's own document writer.
//
//   make_example_tools PATH

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_storage.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "platform/bridge/dialog_runners.h"

namespace {

using namespace vgp;

GObj* FreePoint(double x, double y) {
  uint16_t flags = 0;
  GObj* point = CreateConstrainedObject(0, ConstraintRow{kFreeRow}, 0, nullptr, 0, true, false, &flags);
  if (point) Point_SetPosition(point, x, y, 1, nullptr, false);
  return point;
}

GObj* Build(int32_t row, std::initializer_list<GObj*> parents) {
  ListHandle list = 0;
  for (GObj* parent : parents) {
    if (!parent || !PointerList_Append(&list, parent)) {
      PointerList_Free(&list);
      return nullptr;
    }
  }
  uint16_t flags = 0;
  GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, list, nullptr, 0, true, false, &flags);
  if (object && flags == kCreatedNew) RecomputeObject(object, nullptr, false);
  return object;
}

struct ExampleTool {
  const char16_t* name;
  std::vector<GObj*> (*build)();
};

// The midpoint of two points, with the segment between them.
std::vector<GObj*> Midpoint() {
  GObj* a = FreePoint(100, 300);
  GObj* b = FreePoint(300, 300);
  GObj* ab = Build(kSegmentRow, {a, b});
  return {a, b, ab, Build(kMidpointRow, {ab})};
}

// The equilateral triangle on a side: the two circles through the side's
// ends meet at the third vertex.
std::vector<GObj*> EquilateralTriangle() {
  GObj* a = FreePoint(100, 300);
  GObj* b = FreePoint(300, 300);
  GObj* around = Build(kCircleCentrePointRow, {a, b});
  GObj* back = Build(kCircleCentrePointRow, {b, a});
  GObj* c = Build(kCircleCircleFirstRow, {around, back});
  return {a, b, Build(kSegmentRow, {a, b}), Build(kSegmentRow, {b, c}), Build(kSegmentRow, {c, a}), c};
}

// The circle with a given diameter: its centre is the diameter's midpoint.
std::vector<GObj*> CircleOnDiameter() {
  GObj* a = FreePoint(100, 300);
  GObj* b = FreePoint(300, 300);
  GObj* ab = Build(kSegmentRow, {a, b});
  GObj* m = Build(kMidpointRow, {ab});
  return {a, b, ab, m, Build(kCircleCentrePointRow, {m, a})};
}

const ExampleTool kTools[] = {
    {u"中点", &Midpoint},
    {u"等边三角形", &EquilateralTriangle},
    {u"以线段为直径的圆", &CircleOnDiameter},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
    return 2;
  }
  AllocateMemoryReserves();
  ResetKindTable();
  ResetPathGeometryReaders();
  RegisterBuiltInKinds();
  PreferencesStorageInUse().SetDefaults(GlobalPreferences(), 1);
  StreamTable_Create();
  InstallInteractionServices();
  CoreDocument* document = nullptr;
  CreateNewCoreDocument(nullptr, nullptr, &document);
  if (!document) {
    std::fprintf(stderr, "no document could be made\n");
    return 1;
  }
  // Each tool is named as the user names it in the tool-name dialog.
  std::u16string nextName;
  RegisterToolNameDialog([&nextName](std::u16string& name) {
    name = nextName;
    return true;
  });
  int made = 0;
  for (const ExampleTool& tool : kTools) {
    // Each tool is built on a page of its own and defined from it.
    Sketch* scratch = Sketch_Create(nullptr);
    if (!scratch) break;
    scratch->visibleRect = Rect16{0, 0, 800, 600};
    SetCurrentSketch(scratch);
    ActivateCurrentSketch();
    const std::vector<GObj*> objects = tool.build();
    bool whole = true;
    for (GObj* o : objects) whole = whole && o != nullptr;
    Sketch* defined = nullptr;
    if (whole) {
      Selection_Clear();
      for (GObj* o : objects) Selection_Add(o);
      nextName = tool.name;
      if (DefineToolSketch(&defined) != 0) defined = nullptr;
    }
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    Sketch_Destroy(scratch);
    if (!defined || InsertPageOrTool(document, kAddTool, defined, nullptr) != 0) {
      std::fprintf(stderr, "the tool %d could not be defined\n", made + 1);
      if (defined) Sketch_Destroy(defined);
      return 1;
    }
    ++made;
  }
  RegisterToolNameDialog(nullptr);
  StreamHandle stream = 0;
  Stream_OpenMemory(0, true, stream);
  const int32_t result = WriteDocumentFile(stream, document, kSaveCurrent);
  std::vector<uint8_t> bytes;
  Stream_TakeContents(stream, bytes);
  CoreDocument_Destroy(document);
  RemoveInteractionServices();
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
  return 0;
}

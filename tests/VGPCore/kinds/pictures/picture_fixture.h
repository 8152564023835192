#pragma once
// Picture objects in a front sketch over the plain test picture layer and a
// picture table of their own, with checks that every picture and table entry
// made was released.

#include <vector>

#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/pictures/picture_kind.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "support/fake_picture_layer.h"
#include "support/free_picture.h"

namespace vgp::testing {

// The picture kind, the plain test picture layer and a picture table of
// their own, for any sketch fixture: Begin after the fixture's set-up, End
// once the sketch that held pictures is gone.
struct PictureWorld {
  void Begin() {
    livePictures = FakePictureLayer::live;
    RegisterPictureKind();
    InstallPictureLayer(&layer);
    table = SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
    ASSERT_NE(table, nullptr);
    InstallPictureTable(table);
  }
  void End() {
    PictureTable_EndSave();
    PictureRegistry_Free();
    SetPictureIconLoader(nullptr);
    SharedDataTable_Destroy(table);
    InstallPictureTable(nullptr);
    InstallPictureLayer(nullptr);
    // The alpha scan's workers end with the test.
    WorkerPool_Teardown();
    EXPECT_EQ(FakePictureLayer::live, livePictures) << "pictures left alive";
  }

  FakePictureLayer layer;
  SharedDataTable* table = nullptr;
  int32_t livePictures = 0;
};

// A picture-table entry of w x h pixels of one colour.
inline int32_t PictureEntry(int32_t w, int32_t h, uint32_t fill, bool unique = false) {
  PictureData* data = PictureData_Create(FakePictureLayer::Make(w, h, fill));
  return PictureTable_Intern(data, unique);
}

class PictureTest : public KindSketchTest {
 protected:
  void SetUp() override {
    KindSketchTest::SetUp();
    world_.Begin();
  }
  void TearDown() override {
    // The objects give their pictures back before the table goes.
    Sketch_Destroy(sketch_);
    sketch_ = nullptr;
    SetCurrentSketch(nullptr);
    world_.End();
    KindSketchTest::TearDown();
  }

  // A picture-table entry of w x h pixels of one colour, or of the pixels.
  static int32_t Entry(int32_t w, int32_t h, uint32_t fill, bool unique = false) {
    return PictureEntry(w, h, fill, unique);
  }
  static int32_t EntryOf(int32_t w, int32_t h, const std::vector<uint32_t>& pixels) {
    PictureImage* image = FakePictureLayer::Make(w, h, 0);
    image->pixels = pixels;
    return PictureTable_Intern(PictureData_Create(image), false);
  }

  // A free picture (row 0) showing the entry (whose reference it takes) at the
  // transform.
  GObj* FreePicture(int32_t handle, std::initializer_list<double> transform) {
    GObj* object = CreateFreePicture(handle, std::data(transform));
    EXPECT_NE(object, nullptr);
    return object;
  }
  // A picture of the row on the parents, sized like the entry, which it shows.
  GObj* HungPicture(int32_t row, std::initializer_list<GObj*> parents, int32_t handle, ListHandle block = 0) {
    PictureData* data = PictureTable_Get(handle);
    PictureCreation creation;
    creation.displayWidth = creation.pixelWidth = static_cast<int16_t>(data->pixelWidth);
    creation.displayHeight = creation.pixelHeight = static_cast<int16_t>(data->pixelHeight);
    uint16_t flags = 0;
    GObj* object =
        CreateConstrainedObject(0, ConstraintRow{row}, ParentList(parents), &creation, block, true, false, &flags);
    EXPECT_NE(object, nullptr) << "row " << row;
    if (!object) return nullptr;
    Picture_TakeHandle(PictureOf(object), handle);
    RecomputeObject(object, nullptr, false);
    return object;
  }

  static std::vector<PointD> CornersOf(const GObj* object) {
    const PictureObject* picture = PictureOf(object);
    return {picture->corners, picture->corners + 4};
  }

  PictureWorld world_;
  FakePictureLayer& layer_ = world_.layer;
  SharedDataTable*& table_ = world_.table;
  int32_t& livePictures_ = world_.livePictures;
};

}  // namespace vgp::testing

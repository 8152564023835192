#pragma once
// Traced pictures over real constructions: a free picture of the plain test
// picture layer, a pre-image point, and an image point built from it, so that
// the mesh and its chain can be checked cell by cell.

#include <cstring>
#include <vector>

#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/kinds/loci/locus_fixture.h"
#include "VGPCore/kinds/picture_loci/picture_locus_solver.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "support/fake_picture_layer.h"
#include "support/free_picture.h"

namespace vgp::testing {

class PictureLocusTest : public LocusTest {
 protected:
  void SetUp() override {
    LocusTest::SetUp();
    // The fixture's teardown puts the program's preferences back.
    GlobalPreferences().maximumSamples = 250'000;
    livePictures_ = FakePictureLayer::live;
    InstallPictureLayer(&layer_);
    table_ = SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
    ASSERT_NE(table_, nullptr);
    InstallPictureTable(table_);
    PictureLocus_LimitBands(0);
  }
  void TearDown() override {
    PictureLocus_LimitBands(0);
    // The objects give their pictures back before the table goes.
    if (sketch_) Sketch_Destroy(sketch_);
    sketch_ = nullptr;
    SetCurrentSketch(nullptr);
    PictureTable_EndSave();
    PictureRegistry_Free();
    SharedDataTable_Destroy(table_);
    InstallPictureTable(nullptr);
    InstallPictureLayer(nullptr);
    LocusTest::TearDown();
    EXPECT_EQ(FakePictureLayer::live, livePictures_) << "pictures left alive";
  }

  static int32_t Entry(int32_t w, int32_t h, uint32_t fill) {
    return PictureTable_Intern(PictureData_Create(FakePictureLayer::Make(w, h, fill)), false);
  }

  // A free picture showing the entry, placed by the transform {a, b, c, d, e, f}.
  GObj* FreePicture(int32_t handle, std::initializer_list<double> transform) {
    GObj* object = CreateFreePicture(handle, std::data(transform), 0, 0, true);
    EXPECT_NE(object, nullptr);
    return object;
  }

  // The picture's image under "the midpoint of the pre-image and q": the
  // pre-image point, the segment and the midpoint make the chain.
  GObj* TracedPicture(GObj* picture, GObj* q) {
    preImage_ = FreePoint(-300, -300);
    image_ = Mid(preImage_, q);
    // The chain's states as ChainStates lists them: the source picture first.
    std::vector<ObjectState> before{ObjectState::Of(picture)};
    for (const ObjectState& state : StatesAround(preImage_, image_)) before.push_back(state);
    int32_t error = -1;
    GObj* traced = Locus_CreateTransformed(picture, image_, preImage_, false, error);
    EXPECT_NE(traced, nullptr) << "error " << error;
    if (traced) {
      EXPECT_TRUE(ChainRestored(before, traced));
    }
    return traced;
  }

  static std::vector<MeshCell> Cells(const GObj* traced) {
    const std::span<const MeshCell> cells = PictureLocus_Cells(traced);
    return {cells.begin(), cells.end()};
  }
  static bool SameCells(const std::vector<MeshCell>& a, const std::vector<MeshCell>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(MeshCell)) == 0;
  }

  FakePictureLayer layer_;
  SharedDataTable* table_ = nullptr;
  int32_t livePictures_ = 0;
  GObj* preImage_ = nullptr;
  GObj* image_ = nullptr;
};

}  // namespace vgp::testing

#pragma once
// Documents with pictures for the document tests: a document of free pictures
// over the fake picture layer and a table of the test's own, the records of a
// saved file, and files made from it by putting other picture records in
// place of its own.

#include <gtest/gtest.h>

#include <uemf.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/kinds/pictures/picture_kind.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "platform/drawing/emf/emf_record_list.h"
#include "support/fake_picture_layer.h"
#include "support/free_picture.h"
#include "support/picture_records_in_file.h"
#include "tests_source_dir.h"

namespace vgp::testing {

class PictureDocument : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    livePictures_ = FakePictureLayer::live;
    RegisterPictureKind();
    InstallPictureLayer(&layer_);
    table_ = SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
    InstallPictureTable(table_);
  }
  void TearDown() override {
    DestroyDocuments();
    for (Sketch* sketch : extra_) {
      if (CurrentSketch() == sketch) SetCurrentSketch(nullptr);
      Sketch_Destroy(sketch);
    }
    extra_.clear();
    if (sketch_) {
      // Its objects go now, while the table they hold handles of is alive.
      Sketch* own = Sketch_Create(nullptr);
      SetCurrentSketch(own);
      Sketch_Destroy(sketch_);
      sketch_ = own;
    }
    SetCurrentSketch(sketch_);
    PictureTable_EndSave();
    SharedDataTable_Destroy(table_);
    FakePictureLayer::drawsMetafiles = true;
    InstallPictureTable(nullptr);
    InstallPictureLayer(nullptr);
    EXPECT_EQ(FakePictureLayer::live, livePictures_) << "pictures left alive";
    DocumentTest::TearDown();
  }

  static int32_t Entry(int32_t w, int32_t h, std::vector<uint32_t> pixels) {
    PictureImage* image = FakePictureLayer::Make(w, h, 0);
    image->pixels = std::move(pixels);
    return PictureTable_Intern(PictureData_Create(image), false);
  }
  // A free picture showing the entry (taking one reference of it).
  static GObj* FreePicture(int32_t handle, double x, double y) {
    const double transform[6] = {1, 0, x, 0, 1, y};
    GObj* object = CreateFreePicture(handle, transform);
    EXPECT_NE(object, nullptr);
    return object;
  }
  std::vector<GObj*> OpenedPictures() const {
    std::vector<GObj*> found;
    for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kPictureKind) found.push_back(o);
    }
    return found;
  }
  static const std::vector<uint32_t>& PixelsOf(const GObj* object) {
    return PictureTable_Get(PictureOf(object)->pictureHandle)->image->pixels;
  }

  FakePictureLayer layer_;
  SharedDataTable* table_ = nullptr;
  int32_t livePictures_ = 0;
};

// A small enhanced metafile: its header, a rectangle and the closing record.
inline std::vector<uint8_t> SmallMetafile(int32_t width, int32_t height) {
  EmfHeaderFields header;
  header.widthPixels = width;
  header.heightPixels = height;
  header.frameWidth = static_cast<int32_t>(std::lround(width * 2540.0 / 96));
  header.frameHeight = static_cast<int32_t>(std::lround(height * 2540.0 / 96));
  EmfRecordList list(header);
  list.Append(U_EMRRECTANGLE_set(U_RECTL{2, 2, width - 2, height - 2}));
  return list.Finish();
}

// A file of the metafile fixtures.
inline std::vector<uint8_t> HostileMetafileFixture(const std::string& name) {
  std::ifstream in(std::string(VGP_TESTS_SOURCE_DIR) + "/VGPCore/document/file/data/hostile_metafiles/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace vgp::testing

// The five built-in pictures load from the compiled-in resources, whatever
// the case of their names; other names load nothing.

#include "app/startup/picture_icons.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <string>

#include "VGPCore/kinds/pictures/picture_store.h"
#include "platform/drawing/qt_picture_layer.h"

namespace vgp {
namespace {

TEST(PictureIcons, EachBuiltInPictureLoadsAtItsPixelSize) {
  for (int32_t i = 0; i < kPictureIconCount; ++i) {
    const std::string name = std::string("IDR_PICICONRES_") + PictureIconName(i);
    PictureImage* picture = LoadPictureIconResource(name.c_str());
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_GE(picture->width, 15) << name;
    EXPECT_LE(picture->width, 16) << name;
    EXPECT_TRUE(HasTransparentPixels(*picture)) << name << " is drawn on a transparent ground";
    QtPictures().Free(picture);
  }
  PictureImage* mixed = LoadPictureIconResource("idr_PicIconRes_RDB_Folder");
  EXPECT_NE(mixed, nullptr);
  QtPictures().Free(mixed);
  for (const char* other : {"IDR_PICICONRES_missing", "rdb_folder", "IDR_PICICONRES_../app/quillory", ""}) {
    EXPECT_EQ(LoadPictureIconResource(other), nullptr) << other;
  }
}

}  // namespace
}  // namespace vgp

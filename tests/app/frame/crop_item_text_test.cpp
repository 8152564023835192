// The crop item names what it crops: with a picture and a triangle selected
// it reads as cropping the picture to the triangle, in their type names.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/frame_menus.h"
#include "app/frame/menu_builder.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

// Drives the shell as a user would: a generated image goes through the clipboard and the paste
// item, then a triangle is clicked over its centre. Both objects are selected and the menus
// refreshed before the crop item's text is compared with one built from their type names. Menu
// state is read only after OnInitMenu, so each selection or clipboard change has to come before
// that call.
constexpr int32_t kPasteRow = 113;
constexpr int32_t kCropPictureRow = 139;

class CropItemTextTest : public ShellTest {
 protected:
  void TearDown() override {
    // The clipboard belongs to the application and outlives this fixture, so the image would
    // otherwise still be there for a later test.
    QGuiApplication::clipboard()->clear();
    Settle();
    ShellTest::TearDown();
  }
  QAction* RowAction(int32_t row) {
    uint16_t slot = 0;
    if (!FindBoundMenuItem(row, slot)) return nullptr;
    return frame_->Menus()->Builder()->BoundAction(slot);
  }
  GObj* PastedPicture() {
    QImage image(200, 160, QImage::Format_ARGB32);
    image.fill(Qt::green);
    auto* data = new QMimeData;
    data->setImageData(image);
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    Settle();
    frame_->Menus()->OnInitMenu();
    QAction* paste = RowAction(kPasteRow);
    if (paste == nullptr || !paste->isEnabled()) return nullptr;
    paste->trigger();
    Settle();
    const std::vector<GObj*> pictures = Objects(kPictureKind);
    return pictures.size() == 1 ? pictures[0] : nullptr;
  }
  static QString TypeName(const GObj* o) {
    const std::u16string name = GetTypeNameField(o->genus, 0, 0);
    return QString::fromStdU16String(name);
  }
};

TEST_F(CropItemTextTest, NamesThePictureAndThePolygon) {
  GObj* picture = PastedPicture();
  ASSERT_NE(picture, nullptr);
  const QPoint centre((picture->bounds.left + picture->bounds.right) / 2,
                      (picture->bounds.top + picture->bounds.bottom) / 2);
  Use(kPolygonTool);
  // The fourth click repeats the first corner, which closes the polygon; three corners alone would
  // leave it unfinished.
  for (QPoint at :
       {centre + QPoint(-40, -30), centre + QPoint(40, -20), centre + QPoint(0, 40), centre + QPoint(-40, -30)})
    Click(at);
  Use(kMoveArrowTool);
  ASSERT_EQ(Objects(kPolygonKind).size(), 1u);
  GObj* triangle = Objects(kPolygonKind)[0];
  {
    FrontSketchScope front;
    Selection_Clear();
    Selection_Add(picture);
    Selection_Add(triangle);
  }
  frame_->Menus()->OnInitMenu();
  QAction* crop = RowAction(kCropPictureRow);
  ASSERT_NE(crop, nullptr);
  ASSERT_TRUE(crop->isEnabled());
  // With an empty type name the comparison below could pass without naming the object.
  ASSERT_FALSE(TypeName(picture).isEmpty());
  ASSERT_FALSE(TypeName(triangle).isEmpty());
  const QString wanted = QStringLiteral("剪裁") + TypeName(picture) + QStringLiteral("到") + TypeName(triangle);
  // Only the part before the tab is compared, leaving out any shortcut text after it.
  EXPECT_EQ(crop->text().section(u'\t', 0, 0).toStdString(), wanted.toStdString());
}

}  // namespace
}  // namespace vgp::testing

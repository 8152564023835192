// The documents of two lessons that lost their work: each saves and opens
// again to the same objects and the same bytes.

#include <gtest/gtest.h>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/motion/motion_commands.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/values/objects/value_kinds.h"

namespace vgp::testing {
namespace {

class LessonDocuments : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterValueKinds();
  }
};

TEST_F(LessonDocuments, AnAnimateButtonSavesAndOpens) {
  GObj* a = FreePoint(100, 100);
  GObj* b = FreePoint(150, 100);
  GObj* circle = Circle(a, b);
  GObj* on = OnPath(circle, 0.25);
  std::vector<GObj*> targets;
  ButtonCreateExtra extra;
  ASSERT_TRUE(BuildAnimationSettings({on}, &targets, &extra.settings));
  GObj* button = Button_Create(kAnimateButton, targets, &extra, false, false);
  ASSERT_NE(button, nullptr);
  MakePage();
  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(first), 0);
  EXPECT_EQ(Save(opened_, kSaveCurrent, &written), first);
}

}  // namespace
}  // namespace vgp::testing

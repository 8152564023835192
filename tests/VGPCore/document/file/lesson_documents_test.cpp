// The documents of two lessons that lost their work: each saves and opens
// again to the same objects and the same bytes.

#include <gtest/gtest.h>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/motion/motion_commands.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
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

// A free text whose caption is the styled text given.
GObj* FreeText(std::string_view mfs) {
  TextBlockInit init;
  EXPECT_LE(ParseMfs(nullptr, &init.caption, mfs), kMfsParseWarning) << mfs;
  init.hasPosition = true;
  init.x = 40;
  init.y = 60;
  GObj prototype{};
  prototype.kind = kTextKind;
  prototype.visibility = kObjectShown;
  uint16_t flags = 0;
  GObj* text = CreateObject(prototype, &init, 0, 0, nullptr, true, false, &flags, false);
  EXPECT_NE(text, nullptr);
  return text;
}

std::u16string CaptionOf(const GObj* text) { return PrintMfs(TextObjectOf(text)->caption); }

TEST_F(LessonDocuments, CaptionsWithStructuresComeBackWhole) {
  // As the notation bar makes them: a fraction, a root, a script, a
  // placeholder still empty, and text beside them.
  const char* const captions[] = {
      "<H<T1xa></<T1x1><T1x2>><T1xb>>",
      "<H</<T1x?><T1x?>>>",
      "<H</<H<T1x1><T1x+></<T1x1><T1x2>>><T1x3>>>",
  };
  std::vector<std::u16string> made;
  for (const char* mfs : captions) made.push_back(CaptionOf(FreeText(mfs)));
  MakePage();
  for (int32_t saveType : {kSaveCurrent}) {
    int32_t written = -1;
    const Bytes first = Save(document_, saveType, &written);
    ASSERT_EQ(written, 0);
    ASSERT_EQ(Open(first), 0);
    std::vector<std::u16string> read;
    for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) read.push_back(CaptionOf(o));
    EXPECT_EQ(read, made);
    EXPECT_EQ(Save(opened_, saveType, &written), first);
  }
}

}  // namespace
}  // namespace vgp::testing

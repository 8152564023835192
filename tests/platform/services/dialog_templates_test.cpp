// Checks of the compiled dialog templates as the dialog framework reads them: geometry
// in dialog units where a template gives it, layout hints where it does not, classes,
// styles and ids in tab order.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/dialog_templates.h"

namespace vgp {
namespace {

struct PlacedControl {
  int32_t id;
  DialogControlKind kind;
  int16_t x, y, w, h;
};

void ExpectPlaced(const DialogTemplate& t, const PlacedControl& want) {
  SCOPED_TRACE(want.id);
  const DialogControlTemplate* c = t.Find(want.id);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, want.kind);
  ASSERT_TRUE(c->geometry);
  EXPECT_EQ(c->geometry->x, want.x);
  EXPECT_EQ(c->geometry->y, want.y);
  EXPECT_EQ(c->geometry->w, want.w);
  EXPECT_EQ(c->geometry->h, want.h);
}

TEST(DialogTemplates, TheFontDialogsKeepTheirDialogUnits) {
  auto font = LoadDialogTemplate(180);
  auto styles = LoadDialogTemplate(312);
  ASSERT_TRUE(font && styles);
  EXPECT_EQ(font->title, u"文本样式");
  EXPECT_EQ(font->font_face, u"MS Shell Dlg");
  EXPECT_EQ(font->font_size, 9);
  ASSERT_TRUE(font->geometry && styles->geometry);
  EXPECT_FALSE(font->has_position);
  EXPECT_EQ(font->geometry->w, 204);
  EXPECT_EQ(font->geometry->h, 110);
  EXPECT_EQ(styles->geometry->w, 292);
  EXPECT_EQ(styles->geometry->h, 145);
  using K = DialogControlKind;
  for (const auto& c :
       {PlacedControl{1121, K::kComboBox, 7, 7, 150, 80}, PlacedControl{1124, K::kCheckBox, 53, 33, 36, 11},
        PlacedControl{1249, K::kOwnerDraw, 183, 32, 11, 12}, PlacedControl{2, K::kButton, 147, 88, 50, 14},
        PlacedControl{1266, K::kOwnerDraw, 9, 54, 127, 49}})
    ExpectPlaced(*font, c);
  for (const auto& c :
       {PlacedControl{1293, K::kListBox, 6, 17, 78, 121}, PlacedControl{1265, K::kCheckBox, 200, 127, 63, 10},
        PlacedControl{1251, K::kGroupBox, 93, 58, 131, 55}})
    ExpectPlaced(*styles, c);
  // The list of text kinds and the apply scope exist only in the second template.
  EXPECT_EQ(font->Find(1293), nullptr);
  EXPECT_EQ(font->Find(1265), nullptr);
  EXPECT_EQ(font->Find(1123)->style & (kControlThreeState | kControlAuto), kControlThreeState);
  EXPECT_TRUE(font->Find(57670)->style & kControlHidden);
  EXPECT_TRUE(font->Find(1)->style & kControlDefault);
  EXPECT_EQ(font->Find(1123)->text, u"粗体(&B)");
}

TEST(DialogTemplates, TheScriptViewIsAChildWithItsPlace) {
  auto t = LoadDialogTemplate(259);
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->title);
  ASSERT_TRUE(t->geometry);
  EXPECT_TRUE(t->has_position);
  EXPECT_EQ(t->geometry->x, 100);
  EXPECT_EQ(t->geometry->w, 226);
  EXPECT_EQ(t->style & (kDialogChild | kDialogClipChildren), kDialogChild | kDialogClipChildren);
  const auto* notice = t->Find(1361);
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->text);
  EXPECT_EQ(notice->text->substr(0, 22), u"通过选择一个自定义工具来显示它的脚本窗口。\n");
  EXPECT_EQ(std::count(notice->text->begin(), notice->text->end(), u'\n'), 10);
}

TEST(DialogTemplates, ControlsWithoutAPlaceCarryLayoutHints) {
  auto rotate = LoadDialogTemplate(141);
  ASSERT_TRUE(rotate);
  EXPECT_FALSE(rotate->geometry);
  const auto* edit = rotate->Find(1032);
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->geometry);
  EXPECT_TRUE(edit->beside);
  EXPECT_FALSE(edit->text);
  EXPECT_FALSE(rotate->Find(1030)->beside);
  auto translate = LoadDialogTemplate(140);
  ASSERT_TRUE(translate);
  ASSERT_TRUE(translate->Find(1028)->in_group);
  EXPECT_EQ(*translate->Find(1028)->in_group, 1054);
  // A scroll page measures itself by its first control without an id: the group box.
  auto scroll = LoadDialogTemplate(186);
  ASSERT_TRUE(scroll);
  ASSERT_FALSE(scroll->controls.empty());
  EXPECT_EQ(scroll->controls.front().id, -1);
  EXPECT_EQ(scroll->controls.front().kind, DialogControlKind::kGroupBox);
  EXPECT_EQ(*scroll->Find(1145)->in_group, -1);
}

TEST(DialogTemplates, TitlesControlsAndMarks) {
  auto error = LoadDialogTemplate(171);
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->title);  // the message brings its own
  EXPECT_EQ(error->Find(6)->text, u"是(&S)");
  auto parameter = LoadDialogTemplate(244);
  ASSERT_TRUE(parameter);
  bool spaced_equals = false;
  for (const auto& c : parameter->controls) spaced_equals |= c.text == u" = ";
  EXPECT_TRUE(spaced_equals);
  auto name = LoadDialogTemplate(152);
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->Find(1)->written);
  EXPECT_FALSE(name->Find(1362)->written);
  auto calculator = LoadDialogTemplate(172);
  ASSERT_TRUE(calculator);
  EXPECT_TRUE(calculator->style & kDialogResizable);
  EXPECT_TRUE(calculator->Find(4)->style & kControlMenuButton);
  EXPECT_FALSE(LoadDialogTemplate(139));
  EXPECT_EQ(name->Find(4242), nullptr);
}

}  // namespace
}  // namespace vgp

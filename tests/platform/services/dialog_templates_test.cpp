// Checks of the compiled dialog templates as the dialog framework reads them: geometry
// in dialog units where a template gives it, layout hints where it does not, classes,
// styles and ids in tab order.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/services/dialog_templates.h"

namespace vgp {
namespace {

// One expected control: the id to look up, then the kind and place the template must give it.
// ExpectPlaced compares each field separately, so a failure names the one that differs.
struct PlacedControl {
  int32_t id;
  DialogControlKind kind;
  // The initialisers are positional: 7, 7, 150, 80 means x 7, y 7, width 150 and height 80.
  int16_t x, y, w, h;
};

// A failed ASSERT returns from this helper only, so a missing control is reported and the caller's
// loop goes on to the next one.
void ExpectPlaced(const DialogTemplate& t, const PlacedControl& want) {
  SCOPED_TRACE(want.id);
  const DialogControlTemplate* c = t.Find(want.id);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, want.kind);
  // Geometry may be absent, since some templates carry layout hints instead, so its presence is
  // settled before its fields are read.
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
  // A template can have geometry without a position: the size then counts and x and y do not,
  // which is why only w and h are compared here.
  EXPECT_FALSE(font->has_position);
  EXPECT_EQ(font->geometry->w, 204);
  EXPECT_EQ(font->geometry->h, 110);
  EXPECT_EQ(styles->geometry->w, 292);
  EXPECT_EQ(styles->geometry->h, 145);
  using K = DialogControlKind;
  // Each element spells out PlacedControl because a range-for over a bare braced list must deduce
  // one common element type.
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
  // 1265 was just found in the second template, so a null here shows that a lookup stays within
  // its own template.
  EXPECT_EQ(font->Find(1265), nullptr);
  // Masking with both bits and comparing with one demands that three-state is set and auto is
  // clear. With both bits set the masked value would hold both, and the check would fail.
  EXPECT_EQ(font->Find(1123)->style & (kControlThreeState | kControlAuto), kControlThreeState);
  // A hidden control is still part of the template and is found by its id like the others.
  EXPECT_TRUE(font->Find(57670)->style & kControlHidden);
  EXPECT_TRUE(font->Find(1)->style & kControlDefault);
  // The ampersand mark stays in the stored text. Comparing the optional text directly also fails
  // when there is no text.
  EXPECT_EQ(font->Find(1123)->text, u"粗体(&B)");
}

TEST(DialogTemplates, TheScriptViewIsAChildWithItsPlace) {
  auto t = LoadDialogTemplate(259);
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->title);
  ASSERT_TRUE(t->geometry);
  // Unlike the font dialog, this template states its position, so x is meaningful and is checked
  // below.
  EXPECT_TRUE(t->has_position);
  EXPECT_EQ(t->geometry->x, 100);
  EXPECT_EQ(t->geometry->w, 226);
  // Comparing with the full mask requires both bits; testing the masked value for truth would pass
  // with either one alone.
  EXPECT_EQ(t->style & (kDialogChild | kDialogClipChildren), kDialogChild | kDialogClipChildren);
  const auto* notice = t->Find(1361);
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->text);
  // 22 code units are the 21 characters of the first sentence, full stop included, plus its line
  // feed.
  EXPECT_EQ(notice->text->substr(0, 22), u"通过选择一个自定义工具来显示它的脚本窗口。\n");
  // The count runs over the whole text, so it includes the line feed matched above and leaves nine
  // after it.
  EXPECT_EQ(std::count(notice->text->begin(), notice->text->end(), u'\n'), 10);
}

TEST(DialogTemplates, ControlsWithoutAPlaceCarryLayoutHints) {
  auto rotate = LoadDialogTemplate(141);
  ASSERT_TRUE(rotate);
  EXPECT_FALSE(rotate->geometry);
  const auto* edit = rotate->Find(1032);
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->geometry);
  // The hint is set control by control: 1032 has it, while 1030 in the same template does not.
  EXPECT_TRUE(edit->beside);
  EXPECT_FALSE(edit->text);
  EXPECT_FALSE(rotate->Find(1030)->beside);
  auto translate = LoadDialogTemplate(140);
  ASSERT_TRUE(translate);
  // The value is the id of the enclosing group. Presence is checked first because no number can
  // stand for "no group": -1 is a real value, as the scroll page below shows.
  ASSERT_TRUE(translate->Find(1028)->in_group);
  EXPECT_EQ(*translate->Find(1028)->in_group, 1054);
  // A scroll page measures itself by its first control without an id: the group box.
  auto scroll = LoadDialogTemplate(186);
  ASSERT_TRUE(scroll);
  // front() on an empty vector is undefined, so this has to stop the test first.
  ASSERT_FALSE(scroll->controls.empty());
  EXPECT_EQ(scroll->controls.front().id, -1);
  EXPECT_EQ(scroll->controls.front().kind, DialogControlKind::kGroupBox);
  // The -1 matches the id of the group box at the front, so the control belongs to that box
  // although the box has no id of its own.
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
  // The control is searched by text, not by id. Both blanks belong to the match, so a plain "="
  // would not count, and a control without text compares unequal.
  for (const auto& c : parameter->controls) spaced_equals |= c.text == u" = ";
  EXPECT_TRUE(spaced_equals);
  auto name = LoadDialogTemplate(152);
  ASSERT_TRUE(name);
  // The mark differs within one template: control 1 has it and control 1362 does not.
  EXPECT_TRUE(name->Find(1)->written);
  EXPECT_FALSE(name->Find(1362)->written);
  auto calculator = LoadDialogTemplate(172);
  ASSERT_TRUE(calculator);
  EXPECT_TRUE(calculator->style & kDialogResizable);
  EXPECT_TRUE(calculator->Find(4)->style & kControlMenuButton);
  // A number without a template gives an empty result, whereas an unknown id in a loaded template,
  // as in the next check, gives a null pointer.
  EXPECT_FALSE(LoadDialogTemplate(139));
  EXPECT_EQ(name->Find(4242), nullptr);
}

}  // namespace
}  // namespace vgp

namespace vgp {
namespace {

// One page with the ids its template must hold. The extent control may also be among the exchanged
// ones, as 1159 is on page 167.
struct PageControls {
  uint16_t page;
  int32_t extent;  // the control whose bottom the sheet sizes itself by
  std::vector<int32_t> exchanged;
};

// The preference and property pages: every control that a value slot is exchanged
// with, and the extent control, exists in the page's template.
TEST(DialogTemplates, PagesHoldTheControlsTheirValuesAreExchangedWith) {
  // A page that starts to exchange another control needs that id added to its row, or its absence
  // from the template goes unnoticed here.
  const PageControls pages[] = {
      {175, 1265, {1110, 1108, 1111, 1112, 1115, 1264}},
      {191, 1265, {1159, 1166, 1261, 1262, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1716}},
      {174, 1265, {1105, 1106, 1159, 1160, 1261, 1262, 1713, 1714}},
      {287, 1560, {1442, 1441, 1553, 1252, 1266, 1267, 1268, 1556, 1557, 1558}},
      {239, 1717, {1159, 1280, 1266, 1267}},
      {238, 1730, {1256, 1257, 1258, 1259}},
      {225, 1260, {1252, 1254, 1253, 1255, 1433, 1434, 1700, 1262}},
      {167, 1159, {1066, 1015, 1016, 1159, 1071}},
      {169, 1100, {1064, 1065, 1100}},
      {293, 1728, {1380, 1381, 1382, 1383, 1384, 1385}},
      {302, 1729, {1384, 1386, 1387, 1388, 1389, 1340, 1341}},
      {285, 1718, {1440, 1159, 1286}},
      {168, 1144, {1075, 1073, 1074, 1159, 1437, 1436, 1438}},
      {283, 1284, {1075, 1073, 1126, 1127, 1159, 1437, 1285, 1144}},
      {181, 1284, {1075, 1073, 1126, 1127, 1159, 1437, 1285, 1144}},
      {170, 1290, {1078, 1266, 1267, 1268, 1252, 1715, 1289, 1291}},
      {183, 1324, {1293, 1330, 1322, 1323, 1133, 1310, 1311, 1313, 1315, 1317, 1319, 1320, 1329,
                   1309, 1312, 1314, 1316, 1318, 1321, 1325, 1326, 1327, 1328, 1331, 1332}},
      {182, 1721, {1266, 1267, 1268, 1129, 1159}},
      {184, 1720, {1130, 1266, 1267}},
      {187, 1722, {1203, 1204, 1213, 1214, 1153, 1212, 1364}},
      {252, 1335, {1305, 1306, 1160, 1159, 1161, 1266, 1267, 1268, 1252, 1253, 1333, 1334, 1336, 1337}},
      {240, 1296, {1281, 1266, 1267, 1294, 1295, 1297}},
      {245, 1723, {1253, 1254, 1307, 1308, 1257, 1258, 1266, 1267}},
      {261, 1159, {1159}},
      {282, 1724, {1380, 1381}},
      {304, 1719, {1561, 1261}},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    auto t = LoadDialogTemplate(p.page);
    // This ends the whole test at the first page that does not load, and later pages stay
    // unchecked. The id checks below use EXPECT, so one run lists all the ids a page lacks.
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->style & kDialogPage);
    EXPECT_NE(t->Find(p.extent), nullptr) << "extent control " << p.extent;
    for (int32_t id : p.exchanged) EXPECT_NE(t->Find(id), nullptr) << id;
  }
  // Controls that the exchange skips because the template lacks them.
  EXPECT_EQ(LoadDialogTemplate(169)->Find(1067), nullptr);
  EXPECT_EQ(LoadDialogTemplate(168)->Find(1125), nullptr);
  // Pages 293 and 302 share 1384 in the table but are otherwise separate: 1386 belongs to the
  // second only, and 1380 to the first only.
  EXPECT_EQ(LoadDialogTemplate(293)->Find(1386), nullptr);
  EXPECT_EQ(LoadDialogTemplate(302)->Find(1380), nullptr);
}

}  // namespace
}  // namespace vgp

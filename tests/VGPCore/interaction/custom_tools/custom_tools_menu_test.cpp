// The custom-tools menu as a model: which items it offers in which state,
// the section headers, Shift and Alt, and carrying out a choice.

#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/custom_tools/custom_tool_interaction.h"
#include "VGPCore/interaction/custom_tools/custom_tools_services.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/custom_tools/tool_folder.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"
#include "custom_tools_fixture.h"
#include "platform/services/string_list_table.h"
#include "support/recording_tools_host.h"

namespace vgp::testing {
namespace {

// Expected texts are looked up by number in string list 3, so the tests hold none of the menu's
// wording; only the tool title "Mid" is spelled out.
std::u16string Item(int item) { return GetListString(3, item); }

class CustomToolsMenuTest : public CustomToolsDocumentTest {
 protected:
  // Script and current tool are let go before the base TearDown, because that destroys document_,
  // whose toolTable is still needed here.
  void TearDown() override {
    SetCurrentScript(nullptr, nullptr);
    ReleaseCurrentTool(document_->toolTable);
    CustomToolsDocumentTest::TearDown();
  }
  // The tool "Mid" in the document's table (the segment of two points and
  // its midpoint), defined on the page.
  void AddMidpointTool() {
    // MakeMidpointTool leaves the two points, the segment and the midpoint selected. Clearing them
    // gives each test an empty selection, which matters because the selection decides which items
    // are enabled.
    MakeMidpointTool();
    Selection_Clear();
  }
  // Flattens the menu so that one comparison covers its order and length. Separators become "-",
  // but a header looks like an ordinary item here, so its kind has to be checked separately.
  static std::vector<std::u16string> Texts(const CustomToolsMenu& menu) {
    std::vector<std::u16string> out;
    for (const PopupMenuItem& item : menu.items)
      out.push_back(item.kind == PopupMenuItem::kSeparator ? u"-" : item.text);
    return out;
  }
  // Returns the first item with this text, or null. The pointer goes into menu.items, so it must
  // not be used after the same menu is built again.
  static const PopupMenuItem* Find(const CustomToolsMenu& menu, std::u16string_view text) {
    for (const PopupMenuItem& item : menu.items) {
      if (item.text == text) return &item;
    }
    return nullptr;
  }

  // As a member it exists before SetUp and outlasts TearDown. Tests set its modifiers to act as
  // held keys.
  ScopedRecordingToolsHost tools_;
};

TEST_F(CustomToolsMenuTest, WithoutToolsOnlyTheFolderItemFollowsTheGreyCommands) {
  CustomToolsMenu menu;
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  EXPECT_EQ(Texts(menu), (std::vector<std::u16string>{Item(3), Item(4), Item(7), u"-", Item(5)}));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(menu.items[i].enabled) << i;
  EXPECT_TRUE(menu.items.back().enabled);
  EXPECT_EQ(menu.items.front().id, kFirstCustomToolsItemId);

  Select({Point(1, 1)});
  // Shift is an input set on the menu before the build; it swaps the last item from text 5 to text
  // 6.
  menu.shiftHeld = true;
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  EXPECT_TRUE(menu.items.front().enabled);  // a selection: a tool can be made
  EXPECT_EQ(menu.items.back().text, Item(6));
}

TEST_F(CustomToolsMenuTest, TheFrontDocumentsToolsFollowTheirHeaderWithTheCurrentOneChecked) {
  AddMidpointTool();
  CustomToolsMenu menu;
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  EXPECT_EQ(Texts(menu),
            (std::vector<std::u16string>{Item(3), Item(4), Item(7), u"-", Item(13), u"Mid", u"-", Item(5)}));
  const PopupMenuItem* tool = Find(menu, u"Mid");
  ASSERT_NE(tool, nullptr);
  // Nothing was chosen from the menu: defining the tool was enough to make it the current one.
  EXPECT_TRUE(tool->checked);
  EXPECT_TRUE(tool->enabled);
  // Index 4 is the header: three commands take 0 to 2 and a separator takes 3.
  EXPECT_EQ(menu.items[4].kind, PopupMenuItem::kHeader);
  EXPECT_TRUE(menu.items[1].enabled);
}

TEST_F(CustomToolsMenuTest, WithAltATitleCountsTheMatchesAndTheChoiceApplies) {
  AddMidpointTool();
  GObj* a = Point(0, 0);
  GObj* b = Point(40, 80);
  Select({a, b});
  tools_.modifiers = kModifierAlt;
  const size_t before = ObjectCount(page_);
  CustomToolsMenu alt;
  ASSERT_TRUE(BuildToolboxCustomToolsMenu(alt));
  EXPECT_EQ(alt.mode, kMenuApplyAtOnce);
  bool found = false;
  for (const PopupMenuItem& item : alt.items) {
    // Offset 3 belongs to the id, not the position: in the ordinary layout "Mid" stands at index
    // 5, behind three commands, a separator and a header.
    if (item.id == kFirstCustomToolsItemId + 3) {
      found = true;
      EXPECT_EQ(item.text, u"Mid");
      EXPECT_TRUE(item.enabled);
    }
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(ExecuteCustomToolsMenuItem(alt, kFirstCustomToolsItemId + 3));
  // The selected a and b serve as the two givens, so only the segment and its midpoint are new.
  EXPECT_EQ(ObjectCount(page_), before + 2);
  EXPECT_EQ(page_->lastObject->constraint, kMidpointRow);

  // Nothing selected: the tool cannot apply and its item is grey.
  Selection_Clear();
  CustomToolsMenu menu;
  menu.mode = kMenuApplyAtOnce;
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  const PopupMenuItem* grey = Find(menu, u"Mid");
  ASSERT_NE(grey, nullptr);
  EXPECT_FALSE(grey->enabled);
}

TEST_F(CustomToolsMenuTest, ChoosingAToolMakesItTheAppliedCustomTool) {
  AddMidpointTool();
  CustomToolsMenu menu;
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  const PopupMenuItem* tool = Find(menu, u"Mid");
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(ExecuteCustomToolsMenuItem(menu, tool->id));
  EXPECT_EQ(CurrentTool(), kAppliedCustomTool);
  // Compares addresses: the applied entry is the one in the document's table, not a copy.
  EXPECT_EQ(AppliedCustomToolEntry(), &document_->toolTable->entries[0]);
  // An id that no item of the menu carries is turned down with false.
  EXPECT_FALSE(ExecuteCustomToolsMenuItem(menu, 12345));
}

TEST_F(CustomToolsMenuTest, AChosenToolAppliesGivenByGivenThroughTheConstructionMachine) {
  InstallCustomToolsServices();
  AddMidpointTool();
  GObj* b = Point(300, 200);
  Selection_Clear();
  CustomToolsMenu menu;
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  ASSERT_TRUE(ExecuteCustomToolsMenuItem(menu, Find(menu, u"Mid")->id));
  // Choosing the item only sets the current tool; arming starts the interaction that collects
  // givens from 0.
  ASSERT_TRUE(ArmConstructionTool());
  EXPECT_TRUE(IsCustomToolInteractionActive());
  EXPECT_EQ(CustomToolNextGiven(), 0);
  EXPECT_EQ(Script().state, 0);  // the script marks the given being collected
  EXPECT_EQ(Script().currentGiven, 0);
  // Counted after b was made, so the differences below come from the application alone.
  const size_t before = ObjectCount(page_);
  // Nothing under the pointer: the point given is a new free point there.
  EXPECT_EQ(HandleToolPress(PackPoint(SketchPoint{100, 100}), false, false), 1);
  EXPECT_EQ(ObjectCount(page_), before + 1);
  EXPECT_EQ(CustomToolNextGiven(), 1);
  // The release of that click is no second press.
  EXPECT_EQ(HandleToolPress(PackPoint(SketchPoint{100, 100}), false, false), 1);
  // The press at the same place still returns 1, but the next given stays 1 and is not filled by
  // the first point again.
  EXPECT_EQ(CustomToolNextGiven(), 1);
  // On b, which is offered while the pointer is over it: the second given is
  // b, and the steps are built.
  TrackToolPointer(PackPoint(SketchPoint{300, 200}), false);
  EXPECT_TRUE(HasDrawFlag(b, kDrawFlagHighlighted));
  HandleToolPress(PackPoint(SketchPoint{300, 200}), false, false);
  EXPECT_FALSE(HasDrawFlag(b, kDrawFlagHighlighted));
  // Three new objects: the free point from the first press, the segment and the midpoint. The
  // second given adds none, since b already existed.
  EXPECT_EQ(ObjectCount(page_), before + 3);
  EXPECT_EQ(page_->lastObject->constraint, kMidpointRow);
  // Halfway between (100, 100) and (300, 200): x is 400 / 2 = 200 and y is 300 / 2 = 150.
  EXPECT_POINT_AT(page_->lastObject, 200, 150);
  // The object before the midpoint is the segment. Its second parent being b itself shows that the
  // press took the existing point instead of placing another on top of it.
  EXPECT_EQ(ParentsOf(page_, page_->lastObject->previousInOrder)[1], b);
  // Armed again for the next application; one undo takes the whole one back.
  EXPECT_TRUE(IsCustomToolInteractionActive());
  EXPECT_EQ(CustomToolNextGiven(), 0);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(ObjectCount(page_), before);
  // The tool has re-armed itself, so the interaction is ended explicitly before the services it
  // runs through are removed.
  FinishToolInteraction(true, true, false);
  EXPECT_FALSE(IsCustomToolInteractionActive());
  RemoveCustomToolsServices();
}

TEST_F(CustomToolsMenuTest, AnUnfinishedApplicationIsTakenBack) {
  InstallCustomToolsServices();
  AddMidpointTool();
  CustomToolsMenu menu;
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  ASSERT_TRUE(ExecuteCustomToolsMenuItem(menu, Find(menu, u"Mid")->id));
  ASSERT_TRUE(ArmConstructionTool());
  const size_t before = ObjectCount(page_);
  HandleToolPress(PackPoint(SketchPoint{100, 100}), false, false);
  EXPECT_EQ(ObjectCount(page_), before + 1);
  FinishToolInteraction(true, true, false);
  // The free point made for the first given goes away too, although no step was ever built from
  // it.
  EXPECT_EQ(ObjectCount(page_), before);
  RemoveCustomToolsServices();
}

TEST_F(CustomToolsMenuTest, TheScriptViewItemToggles) {
  AddMidpointTool();
  // Starts from a known state, since the item's text depends on it: text 7 while the view is
  // hidden, text 8 while it is shown.
  SetScriptViewShown(false);
  CustomToolsMenu menu;
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  ASSERT_EQ(menu.items[2].text, Item(7));
  EXPECT_TRUE(ExecuteCustomToolsMenuItem(menu, menu.items[2].id));
  EXPECT_TRUE(IsScriptViewShown());
  // The menu is a snapshot, so it is built again to pick up the changed state.
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  EXPECT_EQ(menu.items[2].text, Item(8));
  SetScriptViewShown(false);
}

TEST_F(CustomToolsMenuTest, DocumentTitlesLoseTheirExtensionAndAreCut) {
  EXPECT_EQ(MenuDocumentTitle(u"Figures.VGP"), u"Figures");
  // The extension is matched without regard to case, while a different one such as .txt stays part
  // of the title.
  EXPECT_EQ(MenuDocumentTitle(u"Figures.vgp"), u"Figures");
  EXPECT_EQ(MenuDocumentTitle(u"Figures.txt"), u"Figures.txt");
  // Fifty characters come back as 35, the full length of the result.
  EXPECT_EQ(MenuDocumentTitle(std::u16string(50, u'x')).size(), 35u);
}

}  // namespace
}  // namespace vgp::testing

// The tool folder: the scan (one entry per idle pass, the depth limit, which
// files count), untrusted documents that fail to read, names cut on character
// boundaries, the summary, and choosing a folder that already holds the tool
// document.

#include "VGPCore/interaction/custom_tools/tool_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "VGPCore/base/deferred_callbacks.h"
#include "VGPCore/base/wide_strings.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/file_replace.h"
#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "custom_tools_fixture.h"
#include "platform/services/support_files.h"
#include "support/recording_tools_host.h"

namespace vgp::testing {
namespace {

namespace fs = std::filesystem;

// Each test writes documents into a temporary directory of its own, makes it the tool folder,
// drives the scan by hand with idle passes and reads the outcome from ToolFolderDocuments or the
// menu built from it. The folder path, scan, current script and deferred callbacks are reached
// through free functions and outlast a test, so SetUp and TearDown save, clear and restore them.
class ToolFolderTest : public CustomToolsTest {
 protected:
  void SetUp() override {
    CustomToolsTest::SetUp();
    // The process id and test name keep tests that run at the same time in separate directories.
    folder_ = fs::temp_directory_path() / ("vgp_tool_folder_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an aborted run under the same name would otherwise be found by the scan.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    savedFolder_ = ToolFolderPath();
  }
  void TearDown() override {
    // The scan is finished and the callbacks are flushed before the directory and the base fixture
    // go, so no pending work is left that could reach for them.
    FinishToolFolderScan();
    FreeCustomToolsMenus();
    SetToolFolderPath(savedFolder_);
    SetCurrentScript(nullptr, nullptr);
    FlushDeferredCallbacks();
    fs::remove_all(folder_);
    CustomToolsTest::TearDown();
  }
  // A document file holding one tool (the segment of two points) per name.
  void WriteToolDocument(const fs::path& path, std::initializer_list<std::u16string> toolNames) {
    // Lets a test name a path in a subfolder that does not exist yet.
    fs::create_directories(path.parent_path());
    CoreDocument* document = nullptr;
    ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document), 0);
    for (const std::u16string& name : toolNames) {
      GObj* p = Point(10, 10);
      GObj* q = Point(50, 10);
      Select({p, q, Segment(p, q)});
      host_.dialogAnswers.push_back(true);
      host_.dialogTexts.push_back(name);
      Sketch* tool = nullptr;
      ASSERT_EQ(DefineToolSketch(&tool), 0);
      // Defining made the tool the current script. That is undone before the tool goes into the
      // document, which is destroyed further down.
      SetCurrentScript(nullptr, nullptr);
      ASSERT_EQ(InsertPageOrTool(document, kAddTool, tool, nullptr), 0);
    }
    const int32_t written = SaveFileReplacing(
        path.u16string(), [&](StreamHandle handle) { return WriteDocumentFile(handle, document, kSaveCurrent); });
    CoreDocument_Destroy(document);
    // Points and segments that the test builds next belong in the fixture's own sketch.
    SetCurrentSketch(sketch_);
    // Checked last because a failing ASSERT returns at once and would skip destroying the document
    // and resetting the sketch. Results below 20 count as written, not just 0.
    ASSERT_LT(written, 20);
  }
  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Runs idle passes until the scan ends; answers the passes it took.
  static int RunScan() {
    int passes = 0;
    // The cap turns a scan that never ends into a failing test instead of a hang.
    while (IsToolFolderScanScheduled() && passes < 10000) {
      IdleTask_RunDue();
      ++passes;
    }
    return passes;
  }
  static std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (const ToolFolderDocument& d : ToolFolderDocuments()) names.push_back(d.name);
    // The order in which a directory lists its entries is unspecified, so names are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  std::u16string savedFolder_;
  ScopedRecordingToolsHost tools_;
};

TEST_F(ToolFolderTest, TheScanFindsToolDocumentsOneEntryPerPassAndSkipsWhatDoesNotRead) {
  WriteToolDocument(folder_ / "Circles.vgp", {u"One", u"Two"});
  WriteToolDocument(folder_ / "UPPER.VGP", {u"Three"});
  WriteToolDocument(folder_ / "Geometry.Tools.vgp", {u"Four"});
  // The content is a valid document; only the last extension keeps it out.
  WriteToolDocument(folder_ / "Copy.vgp.bak", {u"Five"});
  WriteToolDocument(folder_ / "sub" / "Nested.vgp", {u"Six"});
  // The extension fits but the content does not read, so this file must be passed over without
  // ending the scan.
  WriteBytes(folder_ / "Broken.vgp", "VGP4 this is no document at all");
  WriteBytes(folder_ / ".vgp", "");
  SetToolFolderPath(folder_.u16string());
  ScheduleToolFolderScan(0);
  EXPECT_TRUE(IsToolFolderScanScheduled());
  IdleTask_RunDue();
  EXPECT_TRUE(IsToolFolderScanScheduled());  // one entry a pass: more remain
  // The tree holds eight entries, counting the subfolder and the file in it. The bound of 5 after
  // the first pass shows that the work is spread out without fixing the exact number of passes.
  EXPECT_GE(RunScan(), 5);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Circles", u"Geometry.Tools", u"Nested", u"UPPER"}));
  int32_t documents = 0;
  int32_t tools = 0;
  EXPECT_TRUE(CountToolFolderTools(&documents, &tools));
  EXPECT_EQ(documents, 4);
  // Two tools in Circles and one each in UPPER, Geometry.Tools and Nested; the tool in the .bak
  // file is not counted.
  EXPECT_EQ(tools, 5);
}

TEST_F(ToolFolderTest, AToolDocumentPlacedInTheFolderIsOfferedAfterTheScanAndApplies) {
  WriteToolDocument(folder_ / "Segments.vgp", {u"Join"});
  SetToolFolderPath(folder_.u16string());
  ScheduleToolFolderScan(0);
  RunScan();
  CustomToolsMenu menu;
  menu.mode = kMenuApplyAtOnce;
  GObj* a = Point(200, 200);
  GObj* b = Point(260, 240);
  // Two points are just what the tool takes as givens, so its menu item has to be enabled.
  Select({a, b});
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  int32_t toolId = 0;
  bool inSubmenu = false;
  std::u16string submenu;
  // The items form a flat list in which begin and end markers enclose a submenu. The tool is
  // accepted only between them, and the submenu's text is the document's name.
  for (const PopupMenuItem& item : menu.items) {
    if (item.kind == PopupMenuItem::kSubmenuBegin) {
      inSubmenu = true;
      submenu = item.text;
    } else if (item.kind == PopupMenuItem::kSubmenuEnd) {
      inSubmenu = false;
    } else if (inSubmenu && item.text == u"Join") {
      toolId = item.id;
      EXPECT_TRUE(item.enabled);
    }
  }
  EXPECT_EQ(submenu, u"Segments");
  ASSERT_NE(toolId, 0);
  const size_t before = ObjectCount(sketch_);
  EXPECT_TRUE(ExecuteCustomToolsMenuItem(menu, toolId));
  // The selected points serve as the givens, so applying the tool adds the segment and no new
  // points.
  EXPECT_EQ(ObjectCount(sketch_), before + 1);
  EXPECT_EQ(sketch_->lastObject->constraint, kSegmentRow);
  EXPECT_EQ(ParentsOf(sketch_, sketch_->lastObject), (std::vector<GObj*>{a, b}));
}

TEST_F(ToolFolderTest, FoldersDeeperThanTheLimitAreNotRead) {
  fs::path deep = folder_;
  // Builds d1/d2 and so on down to the limit, so a file in the last of these folders is still read
  // and one a folder deeper is not.
  for (int level = 1; level <= kToolFolderDepthLimit; ++level) deep /= "d" + std::to_string(level);
  WriteToolDocument(deep / "AtTheLimit.vgp", {u"A"});
  WriteToolDocument(deep / "deeper" / "Beyond.vgp", {u"B"});
  SetToolFolderPath(folder_.u16string());
  ScheduleToolFolderScan(0);
  RunScan();
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"AtTheLimit"});
}

TEST_F(ToolFolderTest, TheSummaryCountsDocumentsAndTools) {
  WriteToolDocument(folder_ / "A.vgp", {u"One", u"Two"});
  SetToolFolderPath(folder_.u16string());
  // This test passes 1 where the others pass 0, and looks for the summary message afterwards.
  ScheduleToolFolderScan(1);
  RunScan();
  while (DeferredCallbackCount() > 0) RunDeferredCallback();
  // The loop above runs the deferred callbacks first, so a message they show is among the recorded
  // calls by now.
  ASSERT_FALSE(host_.calls.empty());
  EXPECT_NE(host_.calls.back().find("ShowErrorMessage"), std::string::npos) << host_.calls.back();
  // One document with two tools was written, so the digit 2 can only be the tool count.
  EXPECT_NE(host_.calls.back().find("2"), std::string::npos) << host_.calls.back();
}

TEST_F(ToolFolderTest, NamesAreCutOnACharacterBoundary) {
  EXPECT_EQ(WideCutAtCharacter(std::u16string(40, u'a'), kToolFolderNameLimit).size(), 35u);
  // The character after the 34 letters takes two UTF-16 units, the 35th and 36th. A plain cut at
  // 35 would keep half of it, so the whole character is dropped and 34 units remain.
  std::u16string straddling(34, u'a');
  straddling += u"\U0001D465rest";
  EXPECT_EQ(WideCutAtCharacter(straddling, kToolFolderNameLimit), std::u16string(34, u'a'));
  // Only the last extension is removed; the earlier dot belongs to the name.
  EXPECT_EQ(ToolDocumentDisplayName(u"Geometry.Tools.vgp"), u"Geometry.Tools");
  EXPECT_TRUE(IsToolDocumentPath(u"/x/A.VGP"));
  EXPECT_FALSE(IsToolDocumentPath(u"/x/A.vgp.bak"));
  // An extension with no name before it does not make a tool document.
  EXPECT_FALSE(IsToolDocumentPath(u".vgp"));
}

TEST_F(ToolFolderTest, ChoosingAFolderKeepsAnExistingToolDocument) {
  const fs::path existing = folder_ / "Example Tools.vgp";
  // The content need not be a readable document; it only has to differ from anything a copy would
  // write.
  WriteBytes(existing, "the user's own edits");
  tools_.folderDialogAnswer = true;
  tools_.folderAnswer = folder_.u16string();
  // Creation is agreed to in advance, so only the existing file can hold back the copy.
  tools_.createAnswer = true;
  ChooseToolFolder();
  EXPECT_EQ(tools_.folderDialogs, 1);
  EXPECT_EQ(ToolFolderPath(), folder_.u16string());
  std::ifstream in(existing, std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "the user's own edits");
  EXPECT_TRUE(IsToolFolderScanScheduled());
}

// The new folder receives a copy of the program's example tool document,
// whatever tools the front document holds; without that support file the
// failure is shown and nothing is written.
TEST_F(ToolFolderTest, ChoosingAnEmptyFolderWithToolDocumentsCopiesTheExampleTools) {
  // The program folder is global state and is put back at the end of the test.
  const std::u16string savedProgram = ProgramFolder();
  const fs::path program = folder_ / "program";
  // The support folder exists but is still empty, so the first choice has nothing to copy.
  fs::create_directories(program / "支持文件");
  const fs::path chosen = folder_ / "chosen";
  fs::create_directories(chosen);
  SetProgramFolder(program.u16string());
  tools_.folderDialogAnswer = true;
  tools_.folderAnswer = chosen.u16string();
  tools_.createAnswer = true;
  // Messages are searched from this index on, so calls made earlier cannot satisfy the check.
  const size_t before = host_.calls.size();
  ChooseToolFolder();
  EXPECT_FALSE(fs::exists(chosen / "Example Tools.vgp"));
  bool shown = false;
  for (size_t i = before; i < host_.calls.size(); ++i)
    shown |= host_.calls[i].find("ShowErrorMessage") != std::string::npos;
  EXPECT_TRUE(shown);

  WriteBytes(program / "支持文件" / "Example Tools.vgp", "the example tools");
  // The same folder is chosen again with the same answers; only the support file is new, so it
  // alone accounts for the copy.
  ChooseToolFolder();
  std::ifstream in(chosen / "Example Tools.vgp", std::ios::binary);
  const std::string copied((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(copied, "the example tools");
  // The checks above are EXPECTs, which do not leave the test when they fail, so this line is
  // still reached.
  SetProgramFolder(savedProgram);
}

// The example tool document the program ships, as its maker writes it,
// reads back as a tool document with its three tools.
TEST_F(ToolFolderTest, TheShippedExampleToolsReadBackAsThreeTools) {
  const fs::path file = folder_ / "Example Tools.vgp";
  // Both paths are quoted for the shell because the file name contains a space.
  const std::string command = std::string("\"") + VGP_MAKE_EXAMPLE_TOOLS + "\" \"" + file.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The document is added directly, without a scan, and is then the last in the list.
  ASSERT_TRUE(AddToolFolderDocument(file.u16string(), u"Example Tools"));
  const ToolTable* table = ToolFolderDocuments().back().table;
  ASSERT_NE(table, nullptr);
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < table->count; ++i) names.push_back(ToolTable_EntryName(table, i));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"中点", u"等边三角形", u"以线段为直径的圆"}));
  for (int32_t i = 0; i < table->count; ++i) EXPECT_GE(table->entries[i].toolSketch->toolDefinition.givenCount, 2);

  // Applied to two points, the triangle tool makes the third vertex.
  CustomToolsMenu menu;
  menu.mode = kMenuApplyAtOnce;
  GObj* a = Point(200, 300);
  GObj* b = Point(300, 300);
  Select({a, b});
  ASSERT_TRUE(BuildCustomToolsMenu(menu));
  int32_t toolId = 0;
  for (const PopupMenuItem& item : menu.items)
    if (item.text == u"等边三角形") toolId = item.id;
  ASSERT_NE(toolId, 0);
  ASSERT_TRUE(ExecuteCustomToolsMenuItem(menu, toolId));
  bool apex = false;
  // All objects are searched because the tool may add helper objects besides the vertex; the two
  // given points are skipped.
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
    if (o == a || o == b || o->kind != kPointKind) continue;
    const PointD p = PointPosition(o);
    // The side from (200, 300) to (300, 300) is 100 long, so the apex has x = 250 and lies 100 *
    // sqrt(3) / 2 = 86.6025 from the side. The outer abs accepts it on either side.
    apex |= std::abs(p.x - 250) < 0.01 && std::abs(std::abs(p.y - 300) - 86.6025) < 0.01;
  }
  EXPECT_TRUE(apex);
}

TEST_F(ToolFolderTest, IgnoringTheFolderForgetsItsTools) {
  WriteToolDocument(folder_ / "A.vgp", {u"One"});
  SetToolFolderPath(folder_.u16string());
  ScheduleToolFolderScan(0);
  RunScan();
  ASSERT_EQ(ToolFolderDocuments().size(), 1u);
  IgnoreToolFolder();
  EXPECT_TRUE(ToolFolderDocuments().empty());
  EXPECT_TRUE(ToolFolderPath().empty());
  // Runs whatever is still scheduled, to show that no later pass brings the tools back.
  RunScan();
  EXPECT_TRUE(ToolFolderDocuments().empty());
}

}  // namespace
}  // namespace vgp::testing

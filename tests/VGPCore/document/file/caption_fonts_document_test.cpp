// Fonts chosen for part of a caption, saved and opened on a machine whose font
// list differs: the caption comes back in the same family, because the
// document names its fonts, not their places in this machine's list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/pointer_fixture.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "file_test_support.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

class CaptionFontsDocument : public PointerTest {
 protected:
  void SetUp() override {
    saved_ = GlobalPreferences();
    Prefs_SetDefaults(GlobalPreferences(), true);
    PointerTest::SetUp();
    SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(&Port()); }, nullptr});
    RegisterObjectCaptions();
    ASSERT_TRUE(StreamTable_Create());
  }
  void TearDown() override {
    if (IsContentEditOpen()) EndTextEdit(true);
    CoreDocument_Destroy(opened_);
    if (document_) {
      // The fixture's sketch is the fixture's to destroy, not the document's.
      document_->pageCount = 0;
      CoreDocument_Destroy(document_);
    }
    SetCurrentSketch(sketch_);
    StreamTable_Destroy();
    UnregisterObjectCaptions();
    SetMeasuringPortSource({});
    PointerTest::TearDown();
    GlobalPreferences() = saved_;
  }
  static RecordingPort& Port() {
    static RecordingPort port;
    return port;
  }

  // A text typed with the text tool whose second word takes the family
  // chosen from the font list, as the format bar applies it.
  GObj* TextWithFontChosen(const char16_t* family) {
    SelectTool(kTextTool);
    Click(100, 100);
    EXPECT_TRUE(InsertTypedText(u"plain "));
    EXPECT_TRUE(InsertTypedText(u"styled"));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(HandleEditKey(mfs_key::kLeft, true));
    MfsStyle change;
    change[kStyleFont] = ScopedFontList::Field(family);
    EXPECT_TRUE(ApplyTextFont(change, 0, true));
    GObj* text = EditedTextObject();
    EndTextEdit(true);
    return text;
  }

  std::vector<uint8_t> Save() {
    EXPECT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    document_->windowWidth = 400;
    document_->windowHeight = 300;
    sketch_->document = document_;
    EXPECT_EQ(InsertPageOrTool(document_, kAddPage, sketch_, nullptr), 0);
    int32_t written = -1;
    std::vector<uint8_t> bytes = SaveDocumentBytes(document_, kSaveCurrent, &written);
    EXPECT_EQ(written, 0);
    return bytes;
  }
  int32_t Open(const std::vector<uint8_t>& bytes) { return OpenDocumentBytes(bytes, &opened_); }
  GObj* OpenedText() const {
    if (!opened_ || opened_->pageCount < 1) return nullptr;
    for (GObj* o = opened_->pages[0]->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kTextKind) return o;
    }
    return nullptr;
  }

  PreferencesRecord saved_;
  CoreDocument* document_ = nullptr;
  CoreDocument* opened_ = nullptr;
};

// The families named by the style nodes of a caption, in tree order.
void CollectFamilies(const MfsNode* node, std::vector<std::u16string>& out) {
  if (!node) return;
  if (node->type == kMfsStyleNode) {
    const int16_t font = static_cast<const MfsStyleNode*>(node)->style[kStyleFont];
    if (font != 0) out.push_back(SystemFonts().RecordAt(font).name);
  }
  for (const MfsNode* child = node->firstChild; child; child = child->next) CollectFamilies(child, out);
}
std::vector<std::u16string> FamiliesOf(const GObj* text) {
  std::vector<std::u16string> out;
  if (const TextObject* record = TextObjectOf(text)) CollectFamilies(record->caption, out);
  return out;
}

TEST_F(CaptionFontsDocument, AFontChosenInACaptionOpensInTheSameFamilyUnderAnotherFontList) {
  std::vector<uint8_t> bytes;
  {
    ScopedFontList here{u"Arial", u"Courier New", u"Times New Roman"};
    GObj* text = TextWithFontChosen(u"Times New Roman");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(FamiliesOf(text), std::vector<std::u16string>{u"Times New Roman"});
    bytes = Save();
  }
  // Another machine: more families, so every one sits elsewhere in the list.
  ScopedFontList there{u"Arial", u"Bookman", u"Candara", u"Courier New", u"Georgia", u"Times New Roman"};
  ASSERT_LT(Open(bytes), 20);
  const GObj* text = OpenedText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(FamiliesOf(text), std::vector<std::u16string>{u"Times New Roman"});
}

// Documents written while captions named fonts by their place in the font
// list still open as they did: a place beyond the document's font table is
// taken as it stands.
TEST_F(CaptionFontsDocument, ACaptionFontWrittenAsAListPlaceOpensAsBefore) {
  ScopedFontList here{u"Arial", u"Courier New", u"Times New Roman"};
  TextWithFontChosen(u"Courier New");
  std::vector<uint8_t> bytes = Save();
  // The table holds the text's own font and Courier New: the caption names slot 1.
  const std::string slot = "<SP1<";
  const auto at = std::search(bytes.begin(), bytes.end(), slot.begin(), slot.end());
  ASSERT_NE(at, bytes.end());
  // Courier New's place in this list, as the caption held it before.
  const int16_t place = ScopedFontList::Field(u"Courier New");
  ASSERT_GE(place, 2);
  ASSERT_LT(place, 10);
  at[3] = static_cast<uint8_t>('0' + place);
  ASSERT_LT(Open(bytes), 20);
  ASSERT_NE(OpenedText(), nullptr);
  EXPECT_EQ(FamiliesOf(OpenedText()), std::vector<std::u16string>{u"Courier New"});
}

}  // namespace
}  // namespace vgp::testing

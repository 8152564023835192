// A document that a newer version wrote opens as a copy: whatever part of it
// (the header, a page, a tool, the pictures, the menus) is newer than this
// version and whatever its notice asks for, the document opens modified and
// without a path, the notice's own message is shown, and the file is never
// written over.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <memory>

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/section_versions.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "app/document/document_file.h"
#include "app/document/document_windows.h"
#include "app/frame/resource_text.h"
#include "app/shell_fixture.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/services/menu_resources.h"

namespace vgp::testing {
namespace {

constexpr int32_t kSelectAllRow = 48;
constexpr uint32_t kHeaderTag = 900;
constexpr uint32_t kNoticeTag = 902;
// Items of the message list the writer puts into its notices.
constexpr uint16_t kMessages = 4144;

// Where a notice sits: the kind of its section and the offset of its payload.
struct NoticeAt {
  int kind;
  size_t payload;
};

uint32_t Le32(const QByteArray& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.constData() + at, 4);
  return value;
}
uint16_t Le16(const QByteArray& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
void SetLe16(QByteArray& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// The header record's payload follows the magic and the record's length and tag.
constexpr size_t kHeaderPayload = 12;
// Every notice among the top-level records of a document file.
std::vector<NoticeAt> Notices(const QByteArray& bytes) {
  std::vector<NoticeAt> found;
  size_t at = 4;
  while (at + 8 <= static_cast<size_t>(bytes.size())) {
    const uint32_t length = Le32(bytes, at);
    const uint32_t tag = Le32(bytes, at + 4);
    if (tag == kNoticeTag) found.push_back({Le16(bytes, at + 8), at + 8});
    at += 8 + length + (length & 1);
  }
  return found;
}

enum class Situation { kNewer, kTooNew, kUnknownKind };

class NewerSectionsOpenTest : public ShellTest {
 protected:
  // A document of two pages, a custom tool and a menu description, saved by
  // the program.
  QByteArray SavedDocument(const QString& path) {
    Use(kSegmentTool);
    Click({100, 100});
    Click({300, 150});
    Use(kMoveArrowTool);
    Row(kSelectAllRow);
    RegisterToolNameDialog([](std::u16string& name) {
      name = u"线段工具";
      return true;
    });
    EXPECT_EQ(DefineToolFromSelection(), 0);
    RegisterDialogs();
    CoreDocument* core = Document()->Core();
    EXPECT_EQ(AddNewPage(core, kAddPage, nullptr, true, nullptr), 0);
    const std::span<const uint8_t> menus = BuiltInMenuDescription();
    EXPECT_EQ(StoreMenuBlob(core, menus.data(), static_cast<int32_t>(menus.size())), 0);
    EXPECT_TRUE(frame_->DoSave(Document(), path, false));
    Settle();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  // Opens the file as the user does, and gives the texts of the messages
  // shown meanwhile (each is closed) and the document that opened.
  CVGPAppDoc* OpenNoting(const QString& path, QStringList& shown) {
    auto texts = std::make_shared<QStringList>();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [texts] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      QString text;
      for (const QLabel* label : box->findChildren<QLabel*>()) text += label->text();
      *texts << text;
      box->close();
    });
    poll.start(20);
    const int opened = frame_->OpenFiles({path});
    Settle();
    shown = *texts;
    if (opened != 1) return nullptr;
    QMdiSubWindow* window = frame_->Workspace()->activeSubWindow();
    auto* child = window ? qobject_cast<CChildFrame*>(window->widget()) : nullptr;
    return child ? child->Document() : nullptr;
  }

  void CloseDocumentOf(CVGPAppDoc* document) {
    CloseDocumentWindows(*frame_, document);
    Settle();
  }

  QTemporaryDir dir_;
};

// What every note of a document opened as a copy names.
const QString kCopyWord = QStringLiteral("副本");

QString Message(uint16_t item) { return ResourceQString(static_cast<uint16_t>(kMessages + item)); }

TEST_F(NewerSectionsOpenTest, EveryPartANewerVersionWroteOpensAsACopyWithItsNotice) {
  ASSERT_TRUE(dir_.isValid());
  const QByteArray original = SavedDocument(dir_.filePath(QStringLiteral("saved.vgp")));
  ASSERT_GT(original.size(), 100);
  const std::vector<NoticeAt> notices = Notices(original);
  // Pictures, two pages, one tool, one menu description.
  ASSERT_EQ(notices.size(), 5u);

  // The message each section's notice carries for each situation (0 none).
  struct SectionMessages {
    int kind;
    const char* name;
    uint16_t unknown, tooNew, newer;
  };
  const SectionMessages sections[] = {
      {kSectionPage, "page", 0, 31, 32},
      {kSectionTool, "tool", 0, 33, 34},
      {kSectionMenus, "menus", 78, 79, 80},
      {kSectionPictures, "pictures", 81, 82, 83},
  };
  const QString partsUnread = QString::fromStdU16String(Error_MessageText(kResultPartlyRead));
  int round = 0;
  for (const SectionMessages& section : sections) {
    for (Situation situation : {Situation::kNewer, Situation::kTooNew, Situation::kUnknownKind}) {
      // A notice's actions: 0 nothing, 2 and 3 a copy, 4 the message; 1,
      // refusing, only where the section is merely newer (a refusal of an
      // unreadable one refuses the document).
      for (uint16_t action = 0; action <= 5; ++action) {
        if (action == 1 && situation != Situation::kNewer) continue;
        SCOPED_TRACE(std::string(section.name) + " situation " + std::to_string(static_cast<int>(situation)) +
                     " action " + std::to_string(action));
        QByteArray bytes = original;
        // The first section of the kind (the first page of two).
        for (const NoticeAt& notice : notices) {
          if (notice.kind != section.kind) continue;
          const uint16_t known = static_cast<uint16_t>(KnownSectionVersion(section.kind));
          if (situation == Situation::kNewer) SetLe16(bytes, notice.payload + 2, known + 1);
          if (situation == Situation::kTooNew) {
            SetLe16(bytes, notice.payload + 2, known + 1);
            SetLe16(bytes, notice.payload + 4, known + 1);
          }
          if (situation == Situation::kUnknownKind) SetLe16(bytes, notice.payload, 9);
          for (size_t field : {6u, 8u, 10u}) SetLe16(bytes, notice.payload + field, action);
          break;
        }
        const QString path = dir_.filePath(QStringLiteral("newer%1.vgp").arg(round++));
        {
          QFile file(path);
          ASSERT_TRUE(file.open(QIODevice::WriteOnly));
          file.write(bytes);
        }
        QStringList shown;
        CVGPAppDoc* document = OpenNoting(path, shown);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->PathName().isEmpty());
        EXPECT_TRUE(document->IsModified());
        const uint16_t item = situation == Situation::kNewer    ? section.newer
                              : situation == Situation::kTooNew ? section.tooNew
                                                                : section.unknown;
        // The notice hands out its message with the actions 1 to 4.
        const QString expected = item != 0 && action >= 1 && action <= 4 ? Message(item) : partsUnread;
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown[0].contains(expected)) << shown[0].toStdString() << " / " << expected.toStdString();
        // Whatever the notice's own words, the user learns that what is open
        // is a copy, in the words the notices that ask for a copy use.
        EXPECT_TRUE(shown[0].contains(kCopyWord)) << shown[0].toStdString();
        // A save of the copy asks for a place; the file is as it was.
        CloseDocumentOf(document);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
      }
    }
  }
}

// A header of a newer format version opens as a copy with its note.
TEST_F(NewerSectionsOpenTest, ANewerFormatVersionOpensAsACopyWithItsNote) {
  ASSERT_TRUE(dir_.isValid());
  QByteArray bytes = SavedDocument(dir_.filePath(QStringLiteral("saved.vgp")));
  ASSERT_EQ(Le32(bytes, 8), kHeaderTag);
  SetLe16(bytes, kHeaderPayload, 6);
  const QString path = dir_.filePath(QStringLiteral("header6.vgp"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QStringList shown;
  CVGPAppDoc* document = OpenNoting(path, shown);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->PathName().isEmpty());
  EXPECT_TRUE(document->IsModified());
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QString::fromStdU16String(Error_MessageText(kReadNewerFormat))));
  CloseDocumentOf(document);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
}

}  // namespace
}  // namespace vgp::testing

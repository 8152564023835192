// The resource browser: the collection shown with every entry measured once,
// OK by what the selection may open, opening by OK and by double-click, an
// entry that fails leaving the browser open, and a second collection taking
// the place of the one shown.

#include "dialogs/resources/resource_browser_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "../framework/keyboard_reach.h"
#include "../framework/shown_main_window.h"
#include "VGPCore/document/links/resource_item_drawing.h"
#include "VGPCore/document/links/url_schemes.h"
#include "VGPCore/interaction/links/resource_item_icons.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "app/startup/picture_icons.h"
#include "platform/bridge/qt_program_window.h"
#include "platform/drawing/qt_picture_layer.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

// Links open, or fail with the code given.
class LinkHost : public testing::ScopedRecordingHost {
 public:
  // The call is recorded before the result is returned, so an opening that fails is counted by
  // Links as well.
  int OpenLink(HostDocument* document, std::u16string_view link) override {
    RecordingHost::OpenLink(document, link);
    return linkResult;
  }
  // 0 lets the link open; another value is the failure code the browser gets. Set it before the
  // browser runs.
  int linkResult = 0;
};

// Entries are laid down as documents, then collections, then pages, and the tests rely on that
// order for their row numbers. Collection(u"c", 2, 2, 1) gives documents in rows 0 and 1,
// collections in 2 and 3, and a page in 4.
ResourceCollection Collection(const std::u16string& title, int documents, int collections = 0, int pages = 0) {
  ResourceCollection collection;
  collection.title = title;
  auto add = [&](int count, int32_t type, const char16_t* prefix, const char16_t* suffix) {
    for (int i = 0; i < count; ++i) {
      ResourceItem item;
      // The letter restarts at A for each kind, and the prefix keeps the names apart: the second
      // document is 课件B, the second collection 收藏B.
      item.primaryDescription = prefix + std::u16string(1, static_cast<char16_t>(u'A' + i));
      item.location = u"http://lessons.example.org/" + item.primaryDescription + suffix;
      item.linkType = type;
      collection.items.push_back(item);
    }
  };
  add(documents, kLinkTypeDocument, u"课件", u".vgp");
  add(collections, kLinkTypeCollection, u"收藏", u".rdb");
  add(pages, 1, u"网页", u".html");
  return collection;
}

class ResourceBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override { main_ = testing::ShowProgramMainWindow(); }
  void TearDown() override { testing::CloseProgramMainWindow(main_); }
  // Call this before OpenResourceBrowser, which does not return until the browser is closed: the
  // zero timer fires inside that run. The action has to close the browser itself, or the test
  // would hang. What the action captures by reference must live until the run ends.
  static void WhenShown(std::function<void(CRDBDialog&)> action) {
    // The action is moved into the timer's lambda because WhenShown has returned, and its
    // parameter is gone, by the time the timer fires.
    QTimer::singleShot(0, [action = std::move(action)] {
      CRDBDialog* browser = OpenBrowser();
      ASSERT_NE(browser, nullptr);
      action(*browser);
    });
  }
  // Tries the kinds of text widget the control may be and answers an empty string for any other,
  // which then fails the comparison in the test.
  static QString ShownTitle(CRDBDialog& browser) {
    QWidget* text = browser.control(CRDBDialog::kText);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(text)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(text)) return rich->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(text)) return line->text();
    return {};
  }
  static void Select(CRDBDialog& browser, std::initializer_list<int> rows) {
    // Cleared first so that the rows given become the whole selection instead of adding to the
    // previous one. Each row must exist, since item() answers null outside the list.
    browser.List()->clearSelection();
    for (int row : rows) browser.List()->item(row)->setSelected(true);
  }
  static int Links(const LinkHost& host) {
    int links = 0;
    // rfind with position 0 matches only at the start of the call, so this counts the recorded
    // calls that begin with OpenLink, each comparison adding 0 or 1.
    for (const std::string& call : host.calls) links += call.rfind("OpenLink", 0) == 0;
    return links;
  }

  std::unique_ptr<QMainWindow> main_;
  testing::ScopedRecordingPlatform platform_;
};

TEST_F(ResourceBrowserTest, ShowsTheCollectionMeasuringEachEntryOnceWithTheFirstSelected) {
  LinkHost host;
  QString title, caption, open, cancel;
  int rows = 0, layouts = 0;
  QList<int> selected;
  bool okEnabled = false, readOnly = false;
  // The values are copied out while the browser is up and compared after the run, when its widgets
  // can no longer be asked.
  WhenShown([&](CRDBDialog& browser) {
    caption = browser.windowTitle();
    title = ShownTitle(browser);
    rows = browser.List()->count();
    layouts = browser.List()->LayoutCount();
    selected = browser.List()->SelectedRows();
    okEnabled = browser.control(kIdOk)->isEnabled();
    open = qobject_cast<QPushButton*>(browser.control(kIdOk))->text();
    cancel = qobject_cast<QPushButton*>(browser.control(kIdCancel))->text();
    // Only one of the two casts can succeed; for another kind of widget readOnly stays false and
    // the check below fails.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(browser.control(CRDBDialog::kText))) readOnly = plain->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(browser.control(CRDBDialog::kText))) readOnly = rich->isReadOnly();
    // Drawing the rows measures nothing again.
    browser.List()->doItemsLayout();
    EXPECT_FALSE(browser.List()->grab().isNull());
    // Leaves layouts at the count as it stands after the forced layout and the painting. Six rows
    // measured once keep it at 6; measuring them again on drawing would make it 12.
    layouts += browser.List()->LayoutCount() - layouts;
    qobject_cast<QPushButton*>(browser.control(kIdCancel))->click();
  });
  // Cancelling makes the run answer 105, while an entry that opened makes it answer 0, as the
  // double-click test shows.
  EXPECT_EQ(OpenResourceBrowser(Collection(u"几何课堂", 4, 1, 1)), 105);
  EXPECT_EQ(caption, QStringLiteral("远程文件浏览器"));
  EXPECT_EQ(title, QStringLiteral("几何课堂"));
  EXPECT_EQ(open, QStringLiteral("打开"));
  EXPECT_EQ(cancel, QStringLiteral("取消"));
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(layouts, 6);
  EXPECT_EQ(selected, QList<int>{0});
  EXPECT_TRUE(okEnabled);
  // Once the run has returned, no browser may be left registered as the open one.
  EXPECT_EQ(OpenBrowser(), nullptr);
  EXPECT_EQ(Links(host), 0);
}

// An empty selection and two collections together disable OK, while one collection, several
// documents, or a document beside a collection enable it.
TEST_F(ResourceBrowserTest, OkFollowsWhatTheSelectionMayOpen) {
  LinkHost host;
  struct Case {
    std::initializer_list<int> rows;
    bool ok;
  };
  // Rows 0 and 1 are documents, 2 and 3 collections, 4 a page.
  const Case cases[] = {
      {{}, false}, {{0}, true}, {{2}, true}, {{2, 3}, false}, {{0, 2}, true}, {{0, 1}, true}, {{4}, true},
  };
  std::vector<bool> seen;
  WhenShown([&](CRDBDialog& browser) {
    for (const Case& c : cases) {
      Select(browser, c.rows);
      // Read right after each selection change, so the button has to follow the selection without
      // the list being clicked or the browser reopened.
      seen.push_back(browser.control(kIdOk)->isEnabled());
    }
    qobject_cast<QPushButton*>(browser.control(kIdCancel))->click();
  });
  OpenResourceBrowser(Collection(u"c", 2, 2, 1));
  // Without this a run whose action never fired would leave seen empty, and the loop below would
  // pass without checking anything.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cases[i].ok) << "case " << i;
}

TEST_F(ResourceBrowserTest, DoubleClickingAnEntryOpensItAndClosesTheBrowser) {
  LinkHost host;
  WhenShown([&](CRDBDialog& browser) {
    QListWidget* list = browser.List();
    // The list may put off its layout, and visualItemRect needs the rows in their final places to
    // give a point that hits the row.
    list->doItemsLayout();
    // Row 1 and not row 0, which is selected from the start: the link to 课件B then proves that the
    // entry under the mouse was opened, not the one preselected.
    const QRect row = list->visualItemRect(list->item(1));
    // A real double-click starts with the press and release of its first click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // A double-click that missed would leave the browser open: close it, so
    // that the test fails instead of waiting.
    if (OpenBrowser() != nullptr && browser.isVisible()) browser.reject();
  });
  EXPECT_EQ(OpenResourceBrowser(Collection(u"c", 3)), 0);
  // The single click before the double-click must not open anything, so exactly one link is
  // expected.
  ASSERT_EQ(Links(host), 1);
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "OpenLink http://lessons.example.org/课件B.vgp"),
            host.calls.end());
}

TEST_F(ResourceBrowserTest, AnEntryThatFailsToOpenLeavesTheBrowserOpen) {
  LinkHost host;
  host.linkResult = 403;
  bool stayed = false;
  WhenShown([&](CRDBDialog& browser) {
    // No selection is made here: OK acts on the first entry, which is selected when the browser
    // opens.
    qobject_cast<QPushButton*>(browser.control(kIdOk))->click();
    stayed = browser.isVisible() && OpenBrowser() == &browser;
    qobject_cast<QPushButton*>(browser.control(kIdCancel))->click();
  });
  // The 105 comes from the Cancel click that follows. The 403 of the failed link does not end the
  // run and is not its answer.
  EXPECT_EQ(OpenResourceBrowser(Collection(u"c", 2)), 105);
  EXPECT_TRUE(stayed);
  // The failed opening was tried once and not repeated.
  EXPECT_EQ(Links(host), 1);
  bool shown = false;
  for (const std::string& call : host.calls) shown = shown || call.rfind("ShowErrorMessage", 0) == 0;
  EXPECT_TRUE(shown);
}

TEST_F(ResourceBrowserTest, ASecondCollectionReplacesTheOneShownAndAnswersAtOnce) {
  LinkHost host;
  int second = 0;
  QString title;
  int rows = 0, layouts = 0;
  std::vector<int> round;
  WhenShown([&](CRDBDialog& browser) {
    // LayoutCount keeps adding up over the life of the list, so the new measurements are the
    // difference from here: 7 for seven new entries, with the 2 old ones not measured again.
    const int before = browser.List()->LayoutCount();
    // Called from within the first run. It fills the browser already shown and returns without
    // waiting, whereas the outer call goes on until Cancel is clicked below.
    second = OpenResourceBrowser(Collection(u"第二个收藏", 7));
    title = ShownTitle(browser);
    rows = browser.List()->count();
    layouts = browser.List()->LayoutCount() - before;
    browser.List()->setFocus();
    round = testing::TabRound(&browser);
    qobject_cast<QPushButton*>(browser.control(kIdCancel))->click();
  });
  EXPECT_EQ(OpenResourceBrowser(Collection(u"第一个", 2)), 105);
  // Both calls answer 105: the outer one because it was cancelled, this one at once, although its
  // entries are on screen.
  EXPECT_EQ(second, 105);
  EXPECT_EQ(title, QStringLiteral("第二个收藏"));
  EXPECT_EQ(rows, 7);
  EXPECT_EQ(layouts, 7);
  EXPECT_TRUE(testing::ReachesAll(round, {CRDBDialog::kList, kIdOk, kIdCancel}));
}

TEST_F(ResourceBrowserTest, TheBuiltInIconsGiveTheRowsAnIconColumn) {
  LinkHost host;
  // The pictures as the program has them after start-up.
  SharedDataTable* pictures = PictureTable_CreateTable();
  // The table, the drawing layer and the icon loader are installed before either run, so the two
  // runs differ only in the built-in icons.
  InstallPictureTable(pictures);
  InstallPictureLayer(&QtPictures());
  SetPictureIconLoader(&LoadPictureIconResource);
  std::vector<CMFSListBox::ItemSize> plain;
  WhenShown([&](CRDBDialog& browser) {
    // The sizes without icons are the baseline for the comparison at the end; the icons are
    // therefore installed only after this run.
    plain = browser.List()->ItemSizes();
    browser.reject();
  });
  OpenResourceBrowser(Collection(u"c", 1, 1, 1));
  InstallBuiltInResourceItemIcons();
  std::vector<CMFSListBox::ItemSize> sizes;
  WhenShown([&](CRDBDialog& browser) {
    sizes = browser.List()->ItemSizes();
    browser.List()->doItemsLayout();
    // Painting the rows makes them draw with their icons too, not just be measured with them.
    EXPECT_FALSE(browser.List()->grab().isNull());
    browser.reject();
  });
  OpenResourceBrowser(Collection(u"c", 1, 1, 1));
  // Everything is taken down before the first assertion, because a failing ASSERT returns from the
  // test and would leave the global tables installed for the next one. The picture table is
  // uninstalled before it is destroyed, so that the installed pointer never refers to freed
  // memory.
  RemoveBuiltInResourceItemIcons();
  PictureRegistry_Free();
  SetPictureIconLoader(nullptr);
  InstallPictureLayer(nullptr);
  InstallPictureTable(nullptr);
  PictureTable_DestroyTable(pictures);
  // Both sizes are asserted because the code below indexes the two lists side by side.
  ASSERT_EQ(sizes.size(), 3u);
  ASSERT_EQ(plain.size(), 3u);
  // Every row, whatever its kind, leaves the same column for the icons: the
  // widest icon and a margin.
  const int column = sizes[0].width - plain[0].width;
  // Strictly greater: a column equal to the margin would hold no icon at all.
  EXPECT_GT(column, kResourceIconMargin);
  for (size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(sizes[i].width - plain[i].width, column) << i;
    // An icon taller than the text may raise a row, but no row may become lower than it was
    // without icons.
    EXPECT_GE(sizes[i].height, plain[i].height) << i;
  }
}

}  // namespace
}  // namespace vgp

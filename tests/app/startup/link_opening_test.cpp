// Opening links on the shell's side: what reaches the desktop and when the
// user is asked, documents local and downloaded, collections, and failures.

#include "app/startup/link_opening.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "VGPCore/document/links/absolute_links.h"
#include "VGPCore/document/links/file_url_path.h"
#include "VGPCore/document/links/resource_collection.h"
#include "VGPCore/document/streams/error_table.h"
#include "VGPCore/document/streams/result_codes.h"
#include "app/document/sketch_document.h"
#include "support/qt_widget_application.h"
#include "support/waiting_pipe.h"

namespace vgp {
namespace {

namespace fs = std::filesystem;

std::u16string U16(const std::string& text) { return QString::fromStdString(text).toStdU16String(); }

// Fakes of the shell's pieces that record what they were asked.
class LinkOpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    StreamTable_Create();
    saved_ = LinkOpening();
    root_ = fs::temp_directory_path() / ("quillory-links-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Quillory Help");
    LinkOpeningServices& s = LinkOpening();
    s.openLocalDocument = [this](const QString& path) {
      calls.push_back("local " + path.toStdString());
      return int32_t{0};
    };
    s.openDocumentFromStream = [this](StreamHandle stream, const QString& title) {
      char bytes[8] = {};
      const int32_t read = Stream_Read(stream, bytes, 3);
      calls.push_back("stream " + title.toStdString() + " " + (read == 0 ? std::string(bytes) : "?"));
      return 0;
    };
    s.fetch = [this](std::u16string_view url, StreamHandle& stream) {
      calls.push_back("fetch " + QString::fromUtf16(url.data(), url.size()).toStdString());
      stream = 0;
      if (fetchResult != 0) return fetchResult;
      return Stream_OpenCopy(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), stream);
    };
    s.showCollection = [this](ResourceCollection&& collection, std::u16string_view location) {
      shown = std::move(collection);
      calls.push_back("browse " + QString::fromUtf16(location.data(), location.size()).toStdString());
      return int32_t{0};
    };
    s.confirm = [this](std::u16string_view text) {
      calls.push_back("ask");
      asked = QString::fromUtf16(text.data(), text.size()).toStdString();
      return answerYes;
    };
    s.openWithDesktop = [this](const QUrl& url) {
      calls.push_back("desktop " + url.toString().toStdString());
      return true;
    };
    s.helpFolderUrl = [this] { return std::optional<std::u16string>(HelpUrl()); };
  }
  void TearDown() override {
    LinkOpening() = saved_;
    StreamTable_Destroy();
    fs::remove_all(root_);
  }

  std::u16string HelpUrl() const { return U16("file://" + (root_ / "Quillory Help").string() + "/"); }
  std::string MakeFile(const std::string& name, bool executable) {
    const fs::path path = root_ / name;
    std::ofstream(path) << "x";
    if (executable) ::chmod(path.c_str(), 0755);
    return path.string();
  }

  std::vector<std::string> calls;
  std::string asked;
  bool answerYes = false;
  int32_t fetchResult = 0;
  std::string body = "abc";
  ResourceCollection shown;
  fs::path root_;

 private:
  LinkOpeningServices saved_;
};

TEST_F(LinkOpeningTest, OnlyWebLinksAndHelpPagesReachTheDesktopUnasked) {
  const std::string help = "file://" + (root_ / "Quillory Help").string() + "/";
  const std::string tool = MakeFile("Quillory Help/tool", true);
  const std::string entry = MakeFile("launcher.desktop", false);
  const std::string page = MakeFile("notes.txt", false);
  const struct {
    std::string url;
    OutsideLink expected;
  } cases[] = {
      {"http://x.org/p", OutsideLink::kOpen},
      {"HTTPS://x.org/p", OutsideLink::kOpen},
      {help + "Reference Center/index.html", OutsideLink::kOpen},
      {"file://" + page, OutsideLink::kAsk},
      {"file://" + root_.string() + "/Quillory Help", OutsideLink::kAsk},  // the folder itself is not inside
      {"mailto:a@x.org", OutsideLink::kAsk},
      {"ftp://x.org/a", OutsideLink::kAsk},
      {"file://" + tool, OutsideLink::kRefuse},   // runnable, even inside the help folder
      {"file://" + entry, OutsideLink::kRefuse},  // a desktop entry starts what it names
      {"file:///tmp/setup.EXE", OutsideLink::kRefuse},
      {"file://server/share/a.txt", OutsideLink::kRefuse},  // another machine's file
      {"ms-its:help.chm::/a.htm", OutsideLink::kRefuse},
      {"MS-ITS:help.chm::/a.htm", OutsideLink::kRefuse},
      {"notes/a.txt", OutsideLink::kRefuse},
      {"", OutsideLink::kRefuse},
  };
  const std::u16string helpUrl = HelpUrl();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(ClassifyOutsideLink(U16(c.url), std::u16string_view(helpUrl)), c.expected);
  }
  EXPECT_EQ(ClassifyOutsideLink(U16(help + "Reference Center/index.html"), std::nullopt), OutsideLink::kAsk);
}

// The help folder's pages open unasked; a symbolic link inside it that leads
// out of it is judged by where it leads, and so is asked about. A link that
// stays inside is a help page like the others.
TEST_F(LinkOpeningTest, ALinkInTheHelpFolderIsJudgedByWhereItLeads) {
  const std::string help = "file://" + (root_ / "Quillory Help").string() + "/";
  const std::string outside = MakeFile("private.txt", false);
  MakeFile("Quillory Help/page.html", false);
  fs::create_symlink(outside, root_ / "Quillory Help" / "escape.html");
  fs::create_symlink(root_, root_ / "Quillory Help" / "up");
  fs::create_symlink("page.html", root_ / "Quillory Help" / "alias.html");
  const struct {
    std::string url;
    OutsideLink expected;
  } cases[] = {
      {help + "escape.html", OutsideLink::kAsk},
      {help + "up/private.txt", OutsideLink::kAsk},
      {help + "alias.html", OutsideLink::kOpen},
      {help + "page.html", OutsideLink::kOpen},
  };
  const std::u16string helpUrl = HelpUrl();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(ClassifyOutsideLink(U16(c.url), std::u16string_view(helpUrl)), c.expected);
  }
  // What the desktop is handed is the file that was judged.
  answerYes = true;
  ASSERT_TRUE(OpenHelpLink(U16(help + "escape.html")));
  EXPECT_EQ(calls, (std::vector<std::string>{"ask", "desktop file://" + outside}));
}

// A collection link that names a pipe must not hold the program until
// someone writes to it: only a regular file is read.
TEST_F(LinkOpeningTest, ACollectionLinkToAPipeIsRefusedWithoutWaiting) {
  const std::string pipe = (root_ / "wait.rdb").string();
  ASSERT_TRUE(testing::MakeWaitingPipe(pipe));
  int32_t result = 0;
  EXPECT_TRUE(
      testing::ReturnsWithoutWaitingOnPipe(pipe, [&] { result = OpenLinkInShell(nullptr, U16("file://" + pipe)); }));
  // It is a file of this machine: a file problem, not a download's.
  EXPECT_EQ(result, kResultLocalFileNotACollection);
  EXPECT_EQ(ErrorMessageOf(result)->title, ErrorMessageOf(kResultLocalFileMissing)->title);
  EXPECT_NE(ErrorMessageOf(result)->title, ErrorMessageOf(kResultNotACollection)->title);
  EXPECT_TRUE(calls.empty());
  // So is a regular file of this machine that holds no collection.
  EXPECT_EQ(OpenLinkInShell(nullptr, U16("file://" + MakeFile("plain.rdb", false))), kResultLocalFileNotACollection);
  // A collection file that is not there is a file problem of this machine.
  EXPECT_EQ(OpenLinkInShell(nullptr, U16("file://" + (root_ / "none.rdb").string())), kResultLocalFileMissing);
}

TEST_F(LinkOpeningTest, OtherLinksAreOpenedOnlyWhenTheUserAgrees) {
  const std::string page = "file://" + MakeFile("notes.txt", false);
  EXPECT_FALSE(OpenHelpLink(U16(page)));
  EXPECT_EQ(calls, std::vector<std::string>{"ask"});
  EXPECT_NE(asked.find(page), std::string::npos) << asked;

  // Declined, the link is no failure to report: the shell's opening answers
  // a cancel, which no message tells.
  calls.clear();
  EXPECT_EQ(OpenLinkInShell(nullptr, U16(page)), kResultCancelled);
  EXPECT_EQ(calls, std::vector<std::string>{"ask"});
  EXPECT_FALSE(ErrorMessageOf(kResultCancelled).has_value());

  calls.clear();
  answerYes = true;
  EXPECT_TRUE(OpenHelpLink(U16(page)));
  EXPECT_EQ(calls, (std::vector<std::string>{"ask", "desktop " + page}));

  calls.clear();
  EXPECT_TRUE(OpenHelpLink(u"http://x.org/p?q=1"));
  EXPECT_EQ(calls, std::vector<std::string>{"desktop http://x.org/p?q=1"});
}

TEST_F(LinkOpeningTest, RefusedLinksNeverReachTheUserOrTheDesktop) {
  answerYes = true;
  const std::string tool = "file://" + MakeFile("tool", true);
  for (const std::string& url : {tool, std::string("ms-its:x.chm::/a.htm"), std::string("file:///a/../../etc/x")}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(OpenHelpLink(U16(url)));
  }
  EXPECT_TRUE(calls.empty());
  // The dot segments go before the check: a link cannot climb out of the help folder.
  const std::string outside = "file://" + MakeFile("notes.txt", false);
  const std::string climbing = "file://" + (root_ / "Quillory Help").string() + "/../notes.txt";
  EXPECT_TRUE(OpenHelpLink(U16(climbing)));
  EXPECT_EQ(calls, (std::vector<std::string>{"ask", "desktop " + outside}));
}

// The help folder as the core resolves "help://" links in these tests.
std::u16string g_helpFolderUrl;
std::optional<std::u16string> TestHelpFolderUrl() { return g_helpFolderUrl; }

// Every spelling of ".." the desktop would resolve: escaped points in either
// case, half escaped, an escaped slash, doubled slashes. Each climbs out of
// the help folder, so each asks first, and what opens is the file outside
// that the question named.
TEST_F(LinkOpeningTest, NoSpellingOfTwoPointsLeavesTheHelpFolderUnasked) {
  const std::string outside = "file://" + MakeFile("notes.txt", false);
  const std::string help = "file://" + (root_ / "Quillory Help").string() + "/";
  const std::u16string helpUrl = HelpUrl();
  for (const std::string climb :
       {"%2e%2e/", "%2E%2E/", ".%2e/", "%2e./", ".%2E/", "%2E./", "..%2f", "..%2F", "%2e%2e%2f", "/../", "./../",
        "Reference Center/%2e%2e/%2e%2e/", "Reference Center//..//../", "a/%2e/..%2f%2e%2e/"}) {
    const std::string url = help + climb + "notes.txt";
    SCOPED_TRACE(url);
    EXPECT_EQ(ClassifyOutsideLink(U16(url), std::u16string_view(helpUrl)), OutsideLink::kAsk);
    calls.clear();
    answerYes = false;
    EXPECT_FALSE(OpenHelpLink(U16(url)));
    EXPECT_EQ(calls, std::vector<std::string>{"ask"});
    EXPECT_NE(asked.find(outside), std::string::npos) << asked;
    calls.clear();
    answerYes = true;
    EXPECT_TRUE(OpenHelpLink(U16(url)));
    EXPECT_EQ(calls, (std::vector<std::string>{"ask", "desktop " + outside}));
  }
  // A document's "help://" link is resolved into the same folder and checked alike.
  g_helpFolderUrl = helpUrl;
  SetHelpFolderUrlRoutine(&TestHelpFolderUrl);
  for (const char16_t* link :
       {u"help://%2e%2e/notes.txt", u"help://%2E%2E/notes.txt", u"help://.%2e/notes.txt", u"help://%2e./notes.txt"}) {
    SCOPED_TRACE(QString::fromUtf16(link).toStdString());
    calls.clear();
    answerYes = false;
    EXPECT_EQ(OpenLinkInShell(nullptr, link), kResultCancelled);
    EXPECT_EQ(calls, std::vector<std::string>{"ask"});
  }
  SetHelpFolderUrlRoutine(nullptr);
  // Escaped points that stay inside the folder still open its page unasked,
  // and an escaped climb above the root is refused as a plain one is.
  calls.clear();
  const std::string page = "file://" + MakeFile("Quillory Help/page.html", false);
  EXPECT_TRUE(OpenHelpLink(U16(help + "Reference Center/%2e%2e/page.html")));
  EXPECT_EQ(calls, std::vector<std::string>{"desktop " + page});
  calls.clear();
  EXPECT_FALSE(OpenHelpLink(u"file:///%2e%2e/%2e%2e/etc/passwd"));
  EXPECT_TRUE(calls.empty());
}

TEST_F(LinkOpeningTest, DocumentsOpenLocallyOrFromTheirDownload) {
  EXPECT_EQ(OpenLinkInShell(nullptr, u"file:///srv/docs/a%20b.vgp"), 0);
  EXPECT_EQ(OpenLinkInShell(nullptr, u"http://x.org/lessons/Triangle.vgp"), 0);
  EXPECT_EQ(OpenLinkInShell(nullptr, u"rdl://x.org/lessons/circle"), 0);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
            (std::vector<std::string>{"local /srv/docs/a b.vgp", "fetch http://x.org/lessons/Triangle.vgp",
                                      "stream Triangle.vgp abc", "fetch http://x.org/lessons/circle"}));
  // A name without the document extension gives an untitled title.
  EXPECT_EQ(calls[4].rfind("stream 未命名", 0), 0u) << calls[4];
  EXPECT_EQ(calls[4].substr(calls[4].size() - 4), " abc");
}

TEST_F(LinkOpeningTest, AFailedOrCancelledDownloadOpensNothing) {
  for (const int32_t failure : {408, 105}) {
    calls.clear();
    fetchResult = failure;
    EXPECT_EQ(OpenLinkInShell(nullptr, u"http://x.org/a.vgp"), failure);
    EXPECT_EQ(calls, std::vector<std::string>{"fetch http://x.org/a.vgp"});
  }
}

TEST_F(LinkOpeningTest, CollectionsAreReadAndHandedToTheBrowser) {
  body = "[CollectionInfo]\nDescription=Lessons\n[Document]\nURL=one.vgp\n[Document]\nURL=http://y.org/two.rdb\n";
  EXPECT_EQ(OpenLinkInShell(nullptr, u"rdb://x.org/lessons/index"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"fetch http://x.org/lessons/index", "browse http://x.org/lessons/index"}));
  EXPECT_EQ(shown.title, u"Lessons");
  ASSERT_EQ(shown.items.size(), 2u);
  EXPECT_EQ(ResourceItem_Location(shown, 0), u"http://x.org/lessons/one.vgp");

  calls.clear();
  body = "[Document]\nDescription=no location\n";
  EXPECT_EQ(OpenLinkInShell(nullptr, u"http://x.org/bad.rdb"), kResultCollectionSyntax);
  EXPECT_EQ(calls, std::vector<std::string>{"fetch http://x.org/bad.rdb"});

  const std::string local = MakeFile("local.rdb", false);
  std::ofstream(local) << "[CollectionInfo]\nDescription=Here\n";
  calls.clear();
  EXPECT_EQ(OpenLinkInShell(nullptr, U16("file://" + local)), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"browse file://" + local});
  EXPECT_EQ(shown.title, u"Here");

  LinkOpening().showCollection = nullptr;
  EXPECT_EQ(OpenLinkInShell(nullptr, U16("file://" + local)), kResultLinkFailed);
}

TEST_F(LinkOpeningTest, RelativeLinksResolveAgainstTheDocumentsFolder) {
  CVGPAppDoc saved;
  saved.SetPathName(QString::fromStdString((root_ / "lesson.vgp").string()));
  EXPECT_EQ(OpenLinkInShell(&saved, u"quilldoc://next.vgp"), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"local " + (root_ / "next.vgp").string()});

  CVGPAppDoc unsaved;
  EXPECT_EQ(OpenLinkInShell(&unsaved, u"quilldoc://next.vgp"), kResultLinkNeedsSavedDocument);
  EXPECT_EQ(*DocumentBaseUrl(nullptr), (QCoreApplication::applicationDirPath() + "/").toStdU16String());
}

TEST_F(LinkOpeningTest, WebPagesGoToTheDesktopAndOtherFailuresAnswer403) {
  EXPECT_EQ(OpenLinkInShell(nullptr, u"https://x.org/page.html"), 0);
  EXPECT_EQ(OpenLinkInShell(nullptr, u"ms-its:x.chm::/a.htm"), kResultLinkFailed);
  EXPECT_EQ(calls, std::vector<std::string>{"desktop https://x.org/page.html"});
}

// The Help menu's manual when it was not installed: the program's own
// message code, not a silent hand-over to the desktop.
TEST_F(LinkOpeningTest, AMissingHelpFileAnswersHelpNotFoundAndReachesNoDesktop) {
  const std::string help = "file://" + (root_ / "Quillory Help").string() + "/";
  EXPECT_EQ(OpenLinkInShell(nullptr, U16(help + "manual.pdf")), kResultNoHelpFolder);
  EXPECT_EQ(OpenLinkInShell(nullptr, U16(help + "sub/../manual.pdf")), kResultNoHelpFolder);
  EXPECT_EQ(OpenLinkInShell(nullptr, U16("file://" + (root_ / "elsewhere.txt").string())), kResultLinkFailed);
  EXPECT_TRUE(calls.empty());
  MakeFile("Quillory Help/manual.pdf", false);
  EXPECT_EQ(OpenLinkInShell(nullptr, U16(help + "manual.pdf")), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"desktop " + help + "manual.pdf"});
}

}  // namespace
}  // namespace vgp

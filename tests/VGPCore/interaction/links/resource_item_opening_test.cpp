// Opening the items chosen in a resource collection: every failure shown, the
// rest still opened, collections only alone.

#include "VGPCore/interaction/links/resource_item_opening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/recording_host.h"

namespace vgp {
namespace {

using testing::Utf8;

// Answers each link with the result the test gives it (0 for others).
class LinkHost final : public testing::ScopedRecordingHost {
 public:
  int OpenLink(HostDocument* document, std::u16string_view link) override {
    // The base class records the call, which Opened reads back; the answer is then looked up by
    // the full link in UTF-8, after the collection's base has been applied.
    RecordingHost::OpenLink(document, link);
    const auto found = results.find(Utf8(link));
    return found == results.end() ? 0 : found->second;
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> opened;
    for (const std::string& call : calls)
      if (call.rfind("OpenLink ", 0) == 0) opened.push_back(call.substr(9));
    return opened;
  }
  long Errors() const {
    return std::count_if(calls.begin(), calls.end(),
                         [](const std::string& call) { return call.rfind("ShowErrorMessage", 0) == 0; });
  }
  std::map<std::string, int> results;
};

// Items 0 to 2 are two sketches and a page, 3 and 4 are collections (.rdb). Items 0 to 3 are
// relative to the base, while item 4 carries a full address of its own.
ResourceCollection Library() {
  ResourceCollection collection;
  collection.base = u"http://x.org/lib/";
  for (const char16_t* location : {u"a.vgp", u"b.vgp", u"page.html", u"more.rdb", u"http://y.org/other.rdb"}) {
    ResourceItem item;
    item.location = location;
    item.primaryDescription = location;
    collection.items.push_back(item);
  }
  // A second pass, because ResourceItem_LinkType takes the collection and an index: the base and
  // the item must already be in place.
  for (size_t i = 0; i < collection.items.size(); ++i)
    collection.items[i].linkType = ResourceItem_LinkType(collection, i);
  return collection;
}

TEST(ResourceItemOpening, EachFailureIsShownAndTheRestStillOpen) {
  LinkHost host;
  host.results["http://x.org/lib/a.vgp"] = 408;
  const ResourceCollection collection = Library();
  const size_t chosen[] = {0, 1, 2};
  // One failure makes the whole answer false, although items 1 and 2 are still tried after item 0
  // has failed.
  EXPECT_FALSE(OpenResourceItem(collection, chosen));
  EXPECT_EQ(host.Opened(), (std::vector<std::string>{"http://x.org/lib/a.vgp", "http://x.org/lib/b.vgp",
                                                     "http://x.org/lib/page.html"}));
  EXPECT_EQ(host.Errors(), 1);
}

TEST(ResourceItemOpening, ACancelledDownloadFailsSilentlyAndNotesAreSuccesses) {
  LinkHost host;
  // 105 makes the call answer false but shows no message, unlike the 408 above.
  host.results["http://x.org/lib/a.vgp"] = 105;
  host.results["http://x.org/lib/b.vgp"] = 6;  // opened as a copy
  const ResourceCollection collection = Library();
  const size_t first[] = {0};
  EXPECT_FALSE(OpenResourceItem(collection, first));
  const size_t second[] = {1};
  // A nonzero result is not always a failure: 6 answers true and shows nothing.
  EXPECT_TRUE(OpenResourceItem(collection, second));
  EXPECT_EQ(host.Errors(), 0);
}

TEST(ResourceItemOpening, CollectionsOpenOnlyWhenChosenAlone) {
  LinkHost host;
  const ResourceCollection collection = Library();
  // The collections at 3 and 4 are passed over without counting as failures, so the answer is true
  // and b.vgp is the one link opened.
  const size_t mixed[] = {3, 1, 4};
  EXPECT_TRUE(OpenResourceItem(collection, mixed));
  EXPECT_EQ(host.Opened(), std::vector<std::string>{"http://x.org/lib/b.vgp"});
  const size_t alone[] = {4};
  EXPECT_TRUE(OpenResourceItem(collection, alone));
  EXPECT_EQ(host.Opened().back(), "http://y.org/other.rdb");
  // The collection has five items, so index 9 names none and the call answers false.
  const size_t outside[] = {9};
  EXPECT_FALSE(OpenResourceItem(collection, outside));
}

}  // namespace
}  // namespace vgp

// The download cache: entries by address, replaced whole, read back only for
// their own address, and always inside the cache folder whatever the address.

#include "platform/services/download_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_tree.h"

namespace vgp::testing {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

class DownloadCacheTest : public TempTree {
 protected:
  void SetUp() override {
    TempTree::SetUp();
    SetDownloadCacheFolder(At("cache/downloads"));
  }
  void TearDown() override {
    SetDownloadCacheFolder({});
    TempTree::TearDown();
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(At("cache/downloads"))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(DownloadCacheTest, AStoredAddressReadsBackItsLatestBytesAndOthersReadNothing) {
  const std::string url = "http://127.0.0.1:8080/pictures/a.png";
  EXPECT_FALSE(ReadUrlCacheEntry(url)) << "nothing before a download";
  ASSERT_TRUE(StoreUrlCacheEntry(url, Bytes("first")));
  EXPECT_EQ(ReadUrlCacheEntry(url), Bytes("first"));
  // A second download replaces the entry whole.
  ASSERT_TRUE(StoreUrlCacheEntry(url, Bytes("second, longer")));
  EXPECT_EQ(ReadUrlCacheEntry(url), Bytes("second, longer"));
  ASSERT_TRUE(StoreUrlCacheEntry(url, Bytes("3")));
  EXPECT_EQ(ReadUrlCacheEntry(url), Bytes("3"));
  EXPECT_FALSE(ReadUrlCacheEntry("http://127.0.0.1:8080/pictures/b.png"));
  EXPECT_FALSE(ReadUrlCacheEntry(""));
  // One entry, and no partial file left behind; the folder is the user's own.
  EXPECT_EQ(Entries().size(), 1u);
  struct stat info {};
  ASSERT_EQ(::stat(At("cache/downloads").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DownloadCacheTest, NoAddressNamesAPlaceOutsideTheFolder) {
  const std::string urls[] = {"http://h/../../../../etc/passwd", "../x", "/etc/passwd", "http://h/a/b/c?x=/../y",
                              std::string("http://h/\0nul", 13)};
  for (const std::string& url : urls) {
    ASSERT_TRUE(StoreUrlCacheEntry(url, Bytes("data"))) << url;
    EXPECT_EQ(ReadUrlCacheEntry(url), Bytes("data")) << url;
    const std::string name = UrlCacheEntryName(url);
    EXPECT_EQ(name.size(), 16u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos) << name;
  }
  EXPECT_EQ(Entries().size(), std::size(urls));
  EXPECT_FALSE(std::filesystem::exists(At("etc")));
}

// An entry is read only when it is whole and holds the very address asked
// for: a file at the address's place that names another address, or that is
// cut short, reads as nothing.
TEST_F(DownloadCacheTest, AnEntryOfAnotherAddressOrCutShortReadsAsNothing) {
  const std::string url = "https://example.org/p.png";
  ASSERT_TRUE(StoreUrlCacheEntry("https://example.org/q.png", Bytes("other")));
  const std::string other = At("cache/downloads/" + UrlCacheEntryName("https://example.org/q.png"));
  const std::string place = At("cache/downloads/" + UrlCacheEntryName(url));
  std::filesystem::copy_file(other, place);
  EXPECT_FALSE(ReadUrlCacheEntry(url)) << "another address's entry";

  ASSERT_TRUE(StoreUrlCacheEntry(url, Bytes("whole")));
  const auto size = std::filesystem::file_size(place);
  std::filesystem::resize_file(place, size - 8 - 1);  // into the address
  EXPECT_FALSE(ReadUrlCacheEntry(url)) << "cut short";
  std::ofstream(place, std::ios::trunc) << "not an entry";
  EXPECT_FALSE(ReadUrlCacheEntry(url)) << "no magic";
  std::filesystem::remove(place);
  std::filesystem::create_symlink(other, place);
  EXPECT_FALSE(ReadUrlCacheEntry(url)) << "a link is never followed";
}

TEST_F(DownloadCacheTest, WithoutAFolderOrOneThatCannotBeMadeNothingIsKept) {
  SetDownloadCacheFolder({});
  EXPECT_FALSE(StoreUrlCacheEntry("http://h/a", Bytes("x")));
  EXPECT_FALSE(ReadUrlCacheEntry("http://h/a"));
  MakeFile("blocked", "a file where the folder should be");
  SetDownloadCacheFolder(At("blocked/downloads"));
  EXPECT_FALSE(StoreUrlCacheEntry("http://h/a", Bytes("x")));
  EXPECT_FALSE(ReadUrlCacheEntry("http://h/a"));
}

}  // namespace
}  // namespace vgp::testing

// The record of the temporary files saves make: whatever lies beside a
// document, the removal of what killed saves left takes exactly the files
// those saves made and nothing else.

#include "VGPCore/document/streams/save_records.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "VGPCore/document/streams/file_replace.h"
#include "VGPCore/document/streams/result_codes.h"
#include "stream_test_support.h"

namespace vgp {
namespace {

// A process of our own making, kept waiting until it is let go: a copy of
// the program whose save is at work, or, once ended, one that was killed.
class ChildProcess {
 public:
  ChildProcess() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[1]);
      char byte = 0;
      (void)!::read(fds[0], &byte, 1);
      ::_exit(0);
    }
    ::close(fds[0]);
    release_ = fds[1];
  }
  ~ChildProcess() { End(); }
  // The owner a save of this process records.
  SaveOwner Owner() const {
    SaveOwner owner = CurrentSaveOwner();
    owner.pid = pid_;
    const std::string path = "/proc/" + std::to_string(pid_) + "/stat";
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    std::string field;
    for (int i = 0; i <= 19 && fields >> field; ++i) {
      if (i == 19) owner.started = std::stoull(field);
    }
    return owner;
  }
  void End() {
    if (pid_ <= 0) return;
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

class SaveRecords : public testing::SaveRecordsFolderTest {
 protected:
  // Every entry of the document's folder, with what it is: the bytes of a
  // file, the target of a link, "<folder>" or "<fifo>".
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_symlink()) {
        entries[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
      } else if (entry.is_directory()) {
        entries[name] = "<folder>";
      } else if (entry.is_fifo()) {
        entries[name] = "<fifo>";
      } else {
        std::ifstream in(entry.path(), std::ios::binary);
        entries[name] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      }
    }
    return entries;
  }
  static void Write(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ::chmod(path.c_str(), mode);
  }
  static SaveRecord Made(const std::string& path, const SaveOwner& owner) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return SaveRecord{path, owner, true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  }
};

// The stages at which a save can be killed, as it leaves its record and its
// file at each.
enum class KilledAt { kRecorded, kCreated, kNoted, kWriting, kWritten, kRenamed, kRemovedAfterFailure, kCount };

TEST_F(SaveRecords, AnOpenRemovesOnlyTheFilesOfKilledSaves) {
  std::mt19937 random(20261217);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  auto chars = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  auto bytes = [&](size_t most) { return std::string(random() % most, static_cast<char>('a' + random() % 26)); };
  const std::vector<std::string> documents = {"doc.vgp", "图形 1.vgp", "new.vgp", "a\nb.vgp"};
  auto likeName = [&] { return "." + documents[random() % documents.size()] + ".tmp" + chars(6); };

  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    std::filesystem::remove_all(records_);
    std::filesystem::create_directory(records_);
    Write(PathOf("doc.vgp"), "the document");
    std::set<std::string> killed;  // what the removal is to take
    ChildProcess running;
    const SaveOwner live = running.Owner();
    ChildProcess gone;
    const SaveOwner dead = gone.Owner();
    gone.End();
    ASSERT_FALSE(SaveOwnerRuns(dead));
    ASSERT_TRUE(SaveOwnerRuns(live));
    // A process that ended long ago under a number now taken by another.
    SaveOwner reused = live;
    reused.started += 1;
    // And a save of another machine that shares the folder.
    SaveOwner elsewhere = dead;
    elsewhere.host += ".elsewhere";

    const int items = 5 + static_cast<int>(random() % 20);
    for (int item = 0; item < items; ++item) {
      const std::string name = likeName();
      const std::string path = PathOf(name);
      if (std::filesystem::exists(std::filesystem::symlink_status(path))) continue;
      switch (random() % 9) {
        case 0:  // the user's own file of a like name, any kind of content and mode
          Write(path, bytes(5000), random() % 2 ? 0600 : 0444);
          break;
        case 1:  // a link of that name, to the document or to nowhere
          std::filesystem::create_symlink(random() % 2 ? "doc.vgp" : "nowhere", path);
          break;
        case 2:  // a folder, and a pipe another program writes
          if (random() % 2) {
            std::filesystem::create_directory(path);
          } else {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
          }
          break;
        case 3: {  // a save of another copy of the program, at work
          Write(path, bytes(3000), 0600);
          ASSERT_TRUE(SaveRecord_Add(Made(path, random() % 2 ? live : elsewhere)));
          break;
        }
        case 4: {  // a file of the user's under a name a killed save had only recorded
          ASSERT_TRUE(SaveRecord_Add(SaveRecord{path, dead}));
          Write(path, bytes(100) + "u", random() % 2 ? 0600 : 0644);
          break;
        }
        case 5: {  // a killed save's file the user moved away, and a file of his own under its name
          Write(path, bytes(100), 0600);
          ASSERT_TRUE(SaveRecord_Add(Made(path, random() % 2 ? dead : reused)));
          std::filesystem::rename(path, PathOf("moved " + chars(6)));
          Write(path, bytes(100), 0600);
          break;
        }
        default: {  // a save killed at some stage
          const SaveOwner owner = random() % 3 == 0 ? reused : dead;
          const auto stage = static_cast<KilledAt>(random() % static_cast<int>(KilledAt::kCount));
          ASSERT_TRUE(SaveRecord_Add(SaveRecord{path, owner}));
          if (stage == KilledAt::kRecorded) break;
          Write(path, "", 0600);
          if (stage == KilledAt::kCreated) {
            killed.insert(name);
            break;
          }
          const SaveRecord made = Made(path, owner);
          SaveRecord_NoteMade(path, owner, made.device, made.inode);
          if (stage == KilledAt::kWriting || stage == KilledAt::kWritten) Write(path, bytes(20000) + "x", 0600);
          if (stage == KilledAt::kWritten) ::chmod(path.c_str(), 0644);
          if (stage == KilledAt::kRenamed) {
            // In place: the saved document is the user's now.
            std::filesystem::rename(path, PathOf("saved " + chars(4) + ".vgp"));
            break;
          }
          if (stage == KilledAt::kRemovedAfterFailure) {
            std::filesystem::remove(path);
            break;
          }
          killed.insert(name);
          break;
        }
      }
    }
    const std::map<std::string, std::string> before = Folder();
    RemoveKilledSavesLeftovers();
    std::map<std::string, std::string> expected = before;
    for (const std::string& name : killed) expected.erase(name);
    EXPECT_EQ(Folder(), expected);
    // The records left are those of saves that may still be at work.
    for (const SaveRecord& record : SaveRecord_List()) EXPECT_TRUE(SaveOwnerRuns(record.owner)) << record.path;
  }
}

// A save made here records its file while it writes and takes the record
// away once the file is in place, and so does a save that fails.
TEST_F(SaveRecords, ASaveRecordsItsFileOnlyWhileItWrites) {
  const std::string target = PathOf("doc.vgp");
  std::vector<SaveRecord> during;
  ASSERT_EQ(SaveFileReplacing(U16(target),
                              [&during](StreamHandle h) {
                                during = SaveRecord_List();
                                return Stream_Write(h, "ok", 2);
                              }),
            0);
  ASSERT_EQ(during.size(), 1u);
  EXPECT_EQ(during[0].owner, CurrentSaveOwner());
  EXPECT_TRUE(during[0].made);
  EXPECT_EQ(during[0].path.rfind(dir_ + "/.doc.vgp.tmp", 0), 0u) << during[0].path;
  EXPECT_TRUE(SaveRecord_List().empty());
  EXPECT_EQ(SaveFileReplacing(U16(target), [](StreamHandle) { return int32_t{kResultDamaged}; }), kResultDamaged);
  EXPECT_TRUE(SaveRecord_List().empty());
  EXPECT_EQ(FileBytes(target), (std::vector<uint8_t>{'o', 'k'}));
}

// Saves killed half-way, a Save As to a new name among them, leave files
// that the next removal takes, wherever they went; the documents stay.
TEST_F(SaveRecords, WhatKilledSavesLeftGoesWhereverTheyWereGoing) {
  const std::string target = PathOf("doc.vgp");
  Write(target, "old");
  for (const std::string& to : {target, PathOf("new name.vgp")}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveFileReplacing(U16(to), [](StreamHandle h) {
        const std::string block(1 << 16, 'z');
        Stream_Write(h, block.data(), block.size());
        Stream_GetError(h);
        ::raise(SIGKILL);
        return int32_t{0};
      });
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  // The second save took away what the first left before it began; its own
  // file, of a name no open would look beside, is left.
  const std::map<std::string, std::string> left = Folder();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left.begin()->first.rfind(".new name.vgp.tmp", 0), 0u);  // before "doc.vgp"
  EXPECT_EQ(SaveRecord_List().size(), 1u);
  RemoveKilledSavesLeftovers();
  EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"doc.vgp", "old"}}));
  EXPECT_TRUE(SaveRecord_List().empty());
}

// Names of any bytes, a line break and blanks among them, survive the record.
TEST_F(SaveRecords, RecordsKeepEveryName) {
  const SaveOwner owner = CurrentSaveOwner();
  const std::vector<std::string> names = {"/a b/c%d.vgp", "/x\ny\r\t.vgp", "/odd\xff\xfe", "/%25 %"};
  for (const std::string& name : names) ASSERT_TRUE(SaveRecord_Add(SaveRecord{name, owner}));
  SaveRecord_NoteMade(names[1], owner, 7, 9);
  const std::vector<SaveRecord> kept = SaveRecord_List();
  ASSERT_EQ(kept.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(kept[i].path, names[i]);
  EXPECT_EQ(kept[1], (SaveRecord{names[1], owner, true, 7, 9}));
  for (const std::string& name : names) SaveRecord_Remove(name, owner);
  EXPECT_TRUE(SaveRecord_List().empty());
}

}  // namespace
}  // namespace vgp

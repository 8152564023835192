// Saving through a temporary file: the old file survives every failure.

#include "VGPCore/document/streams/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/save_records.h"
#include "platform/services/code_page_table.h"
#include "stream_test_support.h"

namespace vgp {
namespace {

// Turns a UTF-16 path handed back by the code under test into bytes, so that it can go to lstat
// and into failure messages.
std::string Utf8(const std::u16string& s) { return EncodeText(kUtf8TextEncoding, s.data(), s.size(), nullptr); }

// Most tests here end by comparing the whole content of the folder, not just the target, so a
// temporary file left behind fails the test even when the target itself is right.
class SafeSave : public testing::SaveRecordsFolderTest {
 protected:
  // Lists dir_ itself without going down into subfolders. The iterator leaves out only "." and
  // "..", so hidden names such as ".doc.vgp.tmpAb12Cd" are in the set.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary object that dies at the end of this statement, so the bytes are
    // flushed and the file is closed before the caller goes on. An existing file is truncated
    // first.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Follows links, so a link gives the mode of the file it names. The mask drops the file type and
  // keeps the permission, set-id and sticky bits.
  static mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }
  // The file at path as a save of owner records it once made.
  static SaveRecord Recorded(const std::string& path, const SaveOwner& owner) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    // Device and inode tell this very file from another one that later takes the same name. lstat
    // takes them from the entry itself, not from what a link points to.
    return SaveRecord{path, owner, true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  }
};

// Byte i is seed + 7 * i modulo 256, so Pattern(300, 9) starts 9, 16, 23. Two patterns with
// different seeds differ at every position, so a mix of old and new content cannot pass for
// either.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

TEST_F(SafeSave, TheTemporaryFileIsNewPrivateAndOpenBesideTheTarget) {
  const std::string target = PathOf("doc.vgp");
  std::u16string first;
  std::u16string second;
  int fd1 = -1;
  int fd2 = -1;
  ASSERT_EQ(MakeTempFileNameBeside(U16(target), first, fd1), 0);
  ASSERT_EQ(MakeTempFileNameBeside(U16(target), second, fd2), 0);
  // The first file still exists when the second is asked for, so the same target has to give two
  // different names.
  EXPECT_NE(first, second);
  const std::string name = Utf8(first);
  // rfind with position 0 can match only at the start, which makes this a prefix test. The prefix
  // holds the folder too: the file lies beside the target, where a rename need not cross file
  // systems.
  EXPECT_EQ(name.rfind(PathOf(".doc.vgp.tmp"), 0), 0u) << name;
  // The descriptor is the file under the name, which stays in place.
  struct stat byName {};
  struct stat byDescriptor {};
  ASSERT_EQ(::lstat(name.c_str(), &byName), 0);
  ASSERT_EQ(::fstat(fd1, &byDescriptor), 0);
  EXPECT_TRUE(S_ISREG(byName.st_mode));
  EXPECT_EQ(byName.st_ino, byDescriptor.st_ino);
  // Nobody but the owner may read or write the file, so a half-written document is not open to
  // other users while the save runs.
  EXPECT_EQ(byName.st_mode & 0777, 0600u);
  EXPECT_EQ(::write(fd1, "ab", 2), 2);
  EXPECT_EQ(FileBytes(name).size(), 2u);
  ::close(fd1);
  ::close(fd2);
}

TEST_F(SafeSave, ATemporaryNameIsRefusedWhereNoFileCanBeMade) {
  // The length 3 keeps the null inside the second name; without it the string would end at the
  // null and become the valid name "a". The third name is a lone surrogate, and the last is well
  // formed but has no folder to go in.
  const struct {
    std::u16string target;
    int32_t code;
  } cases[] = {
      {u"", kResultInvalidName},
      {std::u16string(u"a\0b", 3), kResultInvalidName},
      {std::u16string(1, char16_t{0xDC00}), kResultInvalidName},
      {U16(PathOf("no/such/folder/doc.vgp")), kResultFolderMissing},
  };
  for (const auto& c : cases) {
    // Both outputs start with values no failure may leave, so the checks below prove that the call
    // resets them and does not merely leave them untouched.
    std::u16string temporary = u"left over";
    int fd = 99;
    EXPECT_EQ(MakeTempFileNameBeside(c.target, temporary, fd), c.code) << Utf8(c.target);
    EXPECT_TRUE(temporary.empty());
    EXPECT_EQ(fd, -1);
  }
}

TEST_F(SafeSave, ASaveReplacesTheFileKeepingItsPermissionBits) {
  const std::string target = PathOf("doc.vgp");
  WriteBytes(target, Pattern(5000, 1));
  // 0640 is not the 0600 a temporary file is made with, so finding it after the save shows that
  // the mode was carried over from the old file.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // Shorter than the 5000 bytes it replaces, so a save that wrote over the old content without
  // cutting it would leave a tail and fail the comparison.
  const std::vector<uint8_t> fresh = Pattern(300, 9);
  const int32_t result =
      SaveFileReplacing(U16(target), [&](StreamHandle h) { return Stream_Write(h, fresh.data(), fresh.size()); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FileBytes(target), fresh);
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(Entries(), std::set<std::string>{"doc.vgp"});
}

TEST_F(SafeSave, ANewFileGetsTheModeOfAnyNewFile) {
  // With this mask a file asked for with 0666 comes out as 0640, which is neither the 0600 of the
  // temporary file nor the 0644 of the common mask 022. The mask belongs to the whole process, so
  // it is put back before the checks.
  const mode_t before = ::umask(027);
  const std::string target = PathOf("new.dat");
  EXPECT_EQ(SaveFileReplacing(U16(target), [](StreamHandle h) { return Stream_Write(h, "xyz", 3); }), 0);
  ::umask(before);
  EXPECT_EQ(FileBytes(target), (std::vector<uint8_t>{'x', 'y', 'z'}));
  EXPECT_EQ(ModeOf(target), 0640u);
}

TEST_F(SafeSave, AWriterFailingHalfWayLeavesTheOldFileAsItWas) {
  const std::string target = PathOf("doc.vgp");
  const std::vector<uint8_t> old = Pattern(4096, 3);
  WriteBytes(target, old);
  const std::vector<uint8_t> fresh = Pattern(8192, 5);
  const int32_t result = SaveFileReplacing(U16(target), [&](StreamHandle h) {
    // Half of 8192 is 4096, exactly the size of the old file. Only comparing the bytes, not the
    // size, can tell whether the old content survived.
    EXPECT_EQ(Stream_Write(h, fresh.data(), fresh.size() / 2), 0);
    // The stream itself has no error at this point. The code the writer returns is enough to call
    // off the replacement, and it comes back to the caller unchanged.
    return int32_t{kResultNoSpace};
  });
  EXPECT_EQ(result, kResultNoSpace);
  EXPECT_EQ(FileBytes(target), old);
  EXPECT_EQ(Entries(), std::set<std::string>{"doc.vgp"});
}

// A real write fault from the file system half-way through: the file-size limit
// makes the kernel refuse every byte past it, as a full disk would.
TEST_F(SafeSave, AFileSystemFaultHalfWayLeavesTheOldFileAsItWas) {
  const std::string target = PathOf("doc.vgp");
  const std::vector<uint8_t> old = Pattern(3000, 4);
  WriteBytes(target, old);
  const std::vector<uint8_t> fresh = Pattern(200000, 6);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with an error instead and the save can handle it.
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit is lowered, to 100000 bytes. The hard limit stays as it was, so the old
  // value can be set again without privileges.
  limited.rlim_cur = fresh.size() / 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const int32_t result = SaveFileReplacing(U16(target), [&](StreamHandle h) {
    // The writer drops every result and then reports success. The first 100 blocks of 1000 bytes
    // fit and the later ones do not, so the save has to learn of the fault from the stream, not
    // from the writer.
    for (size_t at = 0; at < fresh.size(); at += 1000) Stream_Write(h, fresh.data() + at, 1000);
    return int32_t{0};
  });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  // Any failure will do here; the test does not fix which code a size limit gives.
  EXPECT_TRUE(IsFailure(result)) << result;
  EXPECT_EQ(FileBytes(target), old);
  EXPECT_EQ(Entries(), std::set<std::string>{"doc.vgp"});
}

// A disk with no room left: the bytes that do not fit fail with 27, which
// says so (not that the document is locked); the old file stays.
TEST_F(SafeSave, WritingOnAFullDeviceSaysThereIsNoRoom) {
  StreamHandle h = 0;
  // /dev/full opens like any file but refuses each write with ENOSPC, which needs neither a full
  // disk nor privileges.
  ASSERT_EQ(Stream_CreateFile(u"/dev/full", h), 0);
  const std::vector<uint8_t> bytes = Pattern(100000, 2);
  const int32_t written = Stream_Write(h, bytes.data(), bytes.size());
  const int32_t closed = Stream_Close(h, nullptr);
  // Buffering decides whether the fault shows in the write or only when the rest is flushed on
  // closing. The earlier of the two codes is the one tested.
  EXPECT_EQ(written != 0 ? written : closed, kResultNoSpace);
}

TEST_F(SafeSave, ASaveOnAFullFileSystemSaysThereIsNoRoomAndKeepsTheOldFile) {
  const std::string mount = PathOf("disk");
  std::filesystem::create_directory(mount);
  // Mounting takes privileges an ordinary test run lacks, so the test is skipped there. The size
  // option makes a disk of 1 MiB.
  if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string target = mount + "/doc.vgp";
  const std::vector<uint8_t> old = Pattern(5000, 8);
  // The old document has to be written before the filler, while there is still room for it.
  WriteBytes(target, old);
  {
    // Fill what is left of the disk.
    std::ofstream filler(mount + "/filler", std::ios::binary);
    const std::vector<uint8_t> block(4096, 1);
    // Offers up to 1024 blocks of 4096 bytes, 4 MiB for a disk of 1 MiB, and stops as soon as a
    // write fails. Leaving the block closes the filler, so its last buffered bytes are tried
    // before the save begins.
    for (int i = 0; i < 1024 && filler; ++i) filler.write(reinterpret_cast<const char*>(block.data()), block.size());
  }
  const std::vector<uint8_t> fresh = Pattern(200000, 6);
  const int32_t result =
      SaveFileReplacing(U16(target), [&](StreamHandle h) { return Stream_Write(h, fresh.data(), fresh.size()); });
  EXPECT_EQ(result, kResultNoSpace);
  EXPECT_EQ(FileBytes(target), old);
  // Entries() lists dir_, where only the mount point shows, so the names on the small disk are
  // gathered here.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(mount)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"doc.vgp", "filler"}));
  ::umount(mount.c_str());
}

// The folder a save goes to must exist: its absence is said as such.
TEST_F(SafeSave, ASaveIntoAFolderThatDoesNotExistSaysTheFolderIsMissing) {
  EXPECT_EQ(SaveFileReplacing(U16(PathOf("gone/doc.vgp")), [](StreamHandle h) { return Stream_Write(h, "x", 1); }),
            kResultFolderMissing);
  // The missing folder is not made on the way, and nothing is written elsewhere instead.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(SafeSave, AReplacementThatCannotTakePlaceRemovesTheTemporaryFile) {
  // A folder is no file to replace; it stays as it was.
  const std::string folder = PathOf("folder.vgp");
  std::filesystem::create_directory(folder);
  // A file inside shows that the folder was neither replaced nor emptied by the attempt.
  WriteBytes(folder + "/inside", {1, 2, 3});
  EXPECT_EQ(SaveFileReplacing(U16(folder), [](StreamHandle h) { return Stream_Write(h, "new", 3); }),
            kResultAccessDenied);
  EXPECT_EQ(FileBytes(folder + "/inside"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(Entries(), (std::set<std::string>{"folder.vgp"}));
}

TEST_F(SafeSave, SavingThroughALinkReplacesTheFileItNamesAndKeepsTheLink) {
  // The real file lies in another folder than the links, so the test can look for leftovers both
  // beside the links and beside the file.
  std::filesystem::create_directory(PathOf("real"));
  const std::string real = PathOf("real/doc.vgp");
  WriteBytes(real, {4, 5});
  ::chmod(real.c_str(), 0640);
  const std::string link = PathOf("link.vgp");
  const std::string chain = PathOf("chain.vgp");
  std::filesystem::create_symlink("real/doc.vgp", link);  // relative to the link's folder
  std::filesystem::create_symlink(link, chain);           // a link to the link
  struct stat before {};
  ASSERT_EQ(::stat(real.c_str(), &before), 0);
  // Two links have to be followed, chain.vgp to link.vgp to real/doc.vgp. Renaming onto the name
  // as given would turn chain.vgp into a plain file and leave the real document old.
  ASSERT_EQ(SaveFileReplacing(U16(chain), [](StreamHandle h) { return Stream_Write(h, "new", 3); }), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_symlink(chain));
  EXPECT_EQ(FileBytes(real), (std::vector<uint8_t>{'n', 'e', 'w'}));
  EXPECT_EQ(ModeOf(real), 0640u);
  // A new file took the old one's place in one rename: the old inode is gone.
  struct stat after {};
  ASSERT_EQ(::stat(real.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(Entries(), (std::set<std::string>{"real", "link.vgp", "chain.vgp"}));
  std::set<std::string> inside;
  for (const auto& e : std::filesystem::directory_iterator(PathOf("real"))) inside.insert(e.path().filename());
  EXPECT_EQ(inside, (std::set<std::string>{"doc.vgp"}));
}

TEST_F(SafeSave, ADanglingLinkGetsItsFileAndALoopIsRefused) {
  const std::string dangling = PathOf("dangling.vgp");
  // The link names a file that does not exist yet. The save makes it in the link's folder and
  // leaves the link in place.
  std::filesystem::create_symlink("made.vgp", dangling);
  ASSERT_EQ(SaveFileReplacing(U16(dangling), [](StreamHandle h) { return Stream_Write(h, "ab", 2); }), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(FileBytes(PathOf("made.vgp")), (std::vector<uint8_t>{'a', 'b'}));
  const std::string loop = PathOf("loop.vgp");
  // The link names itself, so following it never reaches a file. The save must give up with a code
  // of its own and keep the link.
  std::filesystem::create_symlink("loop.vgp", loop);
  EXPECT_EQ(SaveFileReplacing(U16(loop), [](StreamHandle h) { return Stream_Write(h, "x", 1); }), kResultLinkLoop);
  EXPECT_TRUE(std::filesystem::is_symlink(loop));
  EXPECT_EQ(Entries(), (std::set<std::string>{"dangling.vgp", "made.vgp", "loop.vgp"}));
}

TEST_F(SafeSave, WhatAKilledSaveLeftGoesWithTheNextSaveAndNothingElse) {
  const std::string target = PathOf("doc.vgp");
  WriteBytes(target, {1});
  // Temporary files of saves that were killed: their process is gone.
  SaveOwner killed = CurrentSaveOwner();
  // Everything else stays as in this process, but the start differs, so the record names no
  // running process. An owner is therefore matched by its start as well.
  killed.started += 1;
  // The second file belongs to another document. Saving doc.vgp still removes it, since the
  // records decide what is litter, not the name of the target.
  for (const char* name : {".doc.vgp.tmpAb12Cd", ".other.vgp.tmpzzzzzz"}) {
    WriteBytes(PathOf(name), Pattern(4096, 1));
    ASSERT_TRUE(SaveRecord_Add(Recorded(PathOf(name), killed)));
  }
  // One still being written by a save at work; the user's own files of
  // like names, one of them exactly as a save would name it.
  const std::string busy = PathOf(".doc.vgp.tmpBusy00");
  WriteBytes(busy, {2});
  // Recorded under this running process, so it counts as a save at work and has to stay.
  ASSERT_TRUE(SaveRecord_Add(Recorded(busy, CurrentSaveOwner())));
  // None of these has a record. A clean-up that went by the name alone would delete
  // ".doc.vgp.tmpabcdef", which may be the user's own.
  for (const char* name : {".doc.vgp.tmp", ".doc.vgp.tmpabcdef", "doc.vgp.tmpabcdef", ".other.vgp.tmpabcdef"}) {
    WriteBytes(PathOf(name), {3});
  }
  ASSERT_EQ(SaveFileReplacing(U16(target), [](StreamHandle h) { return Stream_Write(h, "ok", 2); }), 0);
  EXPECT_EQ(FileBytes(target), (std::vector<uint8_t>{'o', 'k'}));
  EXPECT_EQ(Entries(), (std::set<std::string>{"doc.vgp", ".doc.vgp.tmpBusy00", ".doc.vgp.tmp", ".doc.vgp.tmpabcdef",
                                              "doc.vgp.tmpabcdef", ".other.vgp.tmpabcdef"}));
}

TEST_F(SafeSave, ASaveKilledHalfWayLeavesTheDocumentAndNoLitterAfterTheNextSave) {
  const std::string target = PathOf("doc.vgp");
  WriteBytes(target, Pattern(1000, 9));
  // Three rounds make litter add up: without the clean-up the folder would hold two, three and
  // then four entries, where two are expected each time.
  for (int round = 0; round < 3; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child may leave only through the signal or _exit. Returning from here would run the rest
    // of the test program a second time in the copy.
    if (child == 0) {
      // A save that never ends, killed while it writes.
      SaveFileReplacing(U16(target), [](StreamHandle h) {
        const std::vector<uint8_t> block = Pattern(1 << 16, 3);
        Stream_Write(h, block.data(), block.size());
        Stream_GetError(h);
        ::raise(SIGKILL);
        return int32_t{0};
      });
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // True only when a signal ended the child. Had the save returned, the child would have left
    // through _exit and this would fail, so a round cannot pass without the kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(FileBytes(target), Pattern(1000, 9));
    // Each save first removes what the one killed before it left.
    EXPECT_EQ(Entries().size(), 2u);
  }
  ASSERT_EQ(SaveFileReplacing(U16(target), [](StreamHandle h) { return Stream_Write(h, "ok", 2); }), 0);
  EXPECT_EQ(Entries(), (std::set<std::string>{"doc.vgp"}));
}

TEST_F(SafeSave, ReplacingWithAMissingFileFailsAndLeavesTheTarget) {
  const std::string target = PathOf("doc.vgp");
  WriteBytes(target, {7, 7});
  // The second path was never made. The target has to be checked afterwards, because removing it
  // before looking at the new file would lose both.
  EXPECT_EQ(ReplaceFileKeepingAttributes(U16(target), U16(PathOf("tmpgone"))), kResultAccessDenied);
  EXPECT_EQ(FileBytes(target), (std::vector<uint8_t>{7, 7}));
}

TEST_F(SafeSave, AFileOfAnotherOwnerUnderTheTemporaryNameIsNotPutInPlace) {
  const std::string target = PathOf("doc.vgp");
  WriteBytes(target, {7, 7});
  const std::string planted = PathOf("tmpplanted");
  WriteBytes(planted, {6});
  // A group of -1 leaves the group alone, so only the owner changes, to a user other than the one
  // running the test.
  if (::chown(planted.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0) {
    GTEST_SKIP() << "giving a file away needs root";
  }
  EXPECT_EQ(ReplaceFileKeepingAttributes(U16(target), U16(planted)), kResultAccessDenied);
  EXPECT_EQ(FileBytes(target), (std::vector<uint8_t>{7, 7}));
}

TEST_F(SafeSave, ANoteFromTheWriterStillSavesAndComesBack) {
  const std::string target = PathOf("doc.vgp");
  EXPECT_EQ(SaveFileReplacing(U16(target),
                              [](StreamHandle h) {
                                Stream_Write(h, "ok", 2);
                                // Unlike a failure code, this one is a note: the new content is
                                // put in place all the same, and the caller still gets the code
                                // back.
                                return int32_t{kResultTextLost};
                              }),
            kResultTextLost);
  EXPECT_EQ(FileBytes(target), (std::vector<uint8_t>{'o', 'k'}));
}

}  // namespace
}  // namespace vgp

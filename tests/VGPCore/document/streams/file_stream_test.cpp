// File streams and the mapping of file-system failures.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "VGPCore/document/streams/file_errors.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/temp_file_stream.h"
#include "platform/services/code_page_table.h"
#include "stream_test_support.h"
#include "support/recording_host.h"
#include "support/waiting_pipe.h"

namespace vgp {
namespace {

using FileStreams = testing::TempFolderStreamTest;

// Follows two records from writing through closing to reading them back, checking on the way both
// the exact bytes on disk and the answers the stream gives at each stage.
TEST_F(FileStreams, RecordsGoToDiskByteForByteAndReadBack) {
  const std::string path = PathOf("文档.vgp");
  StreamHandle h = 0;
  ASSERT_EQ(Stream_CreateFile(U16(path), h), 0);
  const uint8_t five[5] = {'a', 'b', 'c', 'd', 'e'};
  ASSERT_EQ(Stream_WriteRecord(h, 1000, five, 5), 0);
  ASSERT_EQ(Stream_WriteRecord(h, 1001, nullptr, 0), 0);
  uint32_t size = 0;
  ASSERT_EQ(Stream_GetSize(h, size), 0);
  // Each record has a header of 8 bytes, and an odd payload gets one byte of padding: 8 + 5 + 1
  // for the first and 8 + 0 for the empty one make 22.
  EXPECT_EQ(size, 22u);
  StreamStatus status;
  ASSERT_EQ(Stream_Close(h, &status), 0);
  EXPECT_EQ(status.size, 22u);
  EXPECT_EQ(Stream_TypeOf(h), kStreamFree) << "a closed file frees its handle";
  EXPECT_EQ(FileBytes(path), testing::Concat({testing::RecordBytes(1000, {'a', 'b', 'c', 'd', 'e'}, true),
                                              testing::RecordBytes(1001, {}, true)}));

  ASSERT_EQ(Stream_OpenFile(U16(path), h), 0);
  Stream_GetStatus(h, status);
  EXPECT_EQ(status.size, 22u);
  uint8_t buffer[8] = {};
  uint32_t tag = 0, length = 0;
  // Asking for 8 bytes of a record holding 5 is a note, not a failure. The length given back is 5,
  // without the padding, and the stream moves on past the padding to the next header, as the peek
  // below shows.
  EXPECT_EQ(Stream_ReadRecord(h, buffer, 8, &tag, &length), kResultRecordShorter);
  EXPECT_EQ(tag, 1000u);
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(Stream_PeekTag(h), 1001u);
  ASSERT_EQ(Stream_SkipRecords(h, 1, true), 0);
  // At the end there is no header left to look at, and the tag comes back as 0.
  EXPECT_EQ(Stream_PeekTag(h), 0u);
  EXPECT_EQ(Stream_Read(h, buffer, 1), kResultEndOfData);
  // Seeking works again after the read past the end, and so does the read that follows. Offset 8
  // is the first payload byte, just behind the first header.
  ASSERT_EQ(Stream_Seek(h, 8, 0), 0);
  EXPECT_EQ(Stream_Read(h, buffer, 2), 0);
  EXPECT_EQ(buffer[0], 'a');
  EXPECT_EQ(Stream_Close(h, nullptr), 0);
}

TEST_F(FileStreams, ATruncatedFileRecordFailsWithoutMovingTheStream) {
  const std::string path = PathOf("cut.vgp");
  std::vector<uint8_t> bytes = testing::RecordBytes(7, {1, 2, 3, 4, 5, 6}, true);
  // The whole record takes 8 + 6 = 14 bytes and 12 remain. The header still promises 6 payload
  // bytes while only 4 are there.
  bytes.resize(bytes.size() - 2);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenFile(U16(path), h), 0);
  uint8_t buffer[6];
  EXPECT_EQ(Stream_ReadRecord(h, buffer, 6, nullptr, nullptr), kResultEndOfData);
  // Starts at 1 so that a Tell which wrote nothing could not pass for position 0.
  uint32_t position = 1;
  Stream_Tell(h, position);
  EXPECT_EQ(position, 0u);
  ASSERT_EQ(Stream_Seek(h, 0, 0), 0);
  // The first four bytes of a record hold the payload length, here 6, and not the tag 7.
  EXPECT_EQ(Stream_PeekU32(h), 6u) << "the file itself was put back too";
  Stream_Close(h, nullptr);
}

TEST_F(FileStreams, PathFailuresAreMappedAndLeaveNoHandle) {
  // A handle that is not 0 before the call shows that failing to open sets it to 0.
  StreamHandle h = 5;
  EXPECT_EQ(Stream_OpenFile(U16(PathOf("missing")), h), kResultNoSuchFile);
  EXPECT_EQ(h, 0);
  // A missing folder gives the same code as a missing file here, whereas saving with replacement
  // has a separate code for the folder.
  EXPECT_EQ(Stream_CreateFile(U16(PathOf("no/such/folder/x")), h), kResultNoSuchFile);
  // The length 3 keeps the null inside the name. Cut off at the null, it would be the ordinary
  // name "a".
  EXPECT_EQ(Stream_OpenFile(std::u16string(u"a\0b", 3), h), kResultInvalidName);
  EXPECT_EQ(Stream_OpenFile(u"", h), kResultInvalidName);
  EXPECT_EQ(Stream_OpenFile(std::u16string(1, char16_t{0xD800}), h), kResultInvalidName);
  EXPECT_EQ(Stream_RemoveFile(U16(PathOf("missing"))), kResultNoSuchFile);
  EXPECT_EQ(h, 0);
}

TEST_F(FileStreams, AFolderIsNotAFile) {
  StreamHandle h = 5;
  // Linux lets a folder be opened for reading and refuses only the reads, so a successful open
  // alone does not prove that the path is a file.
  EXPECT_EQ(Stream_OpenFile(U16(dir_), h), kResultAccessDenied);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(Stream_CreateFile(U16(dir_), h), kResultAccessDenied);
}

// Reading opens regular files only: a pipe would wait for a writer, for ever
// when none comes, and a device is no document either.
TEST_F(FileStreams, OnlyARegularFileOpensForReading) {
  const std::string pipe = PathOf("wait.rdb");
  ASSERT_TRUE(testing::MakeWaitingPipe(pipe));
  StreamHandle h = 5;
  int32_t result = 0;
  // The call runs inside the helper, which tells whether it came back without waiting, so a stream
  // that blocks on the pipe is reported as a failed check. The code is looked at afterwards.
  EXPECT_TRUE(testing::ReturnsWithoutWaitingOnPipe(pipe, [&] { result = Stream_OpenFile(U16(pipe), h); }));
  EXPECT_EQ(result, kResultBadFile);
  EXPECT_EQ(h, 0);
  // A device that never waits and never ends: it opens and reads without trouble, so only its file
  // type can rule it out.
  EXPECT_EQ(Stream_OpenFile(u"/dev/zero", h), kResultBadFile);
  EXPECT_EQ(h, 0);
}

// The iterator itself holds a descriptor on the folder while it counts, so the number is one too
// high each time. That cancels out as long as only differences between two calls are used.
size_t OpenDescriptors() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

TEST_F(FileStreams, FreeingAFileStreamClosesTheFile) {
  const std::string path = PathOf("x.vgp");
  std::ofstream(path) << "abc";
  const size_t before = OpenDescriptors();
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenFile(U16(path), h), 0);
  EXPECT_EQ(OpenDescriptors(), before + 1);
  // The call that frees memory streams also closes the file behind a file stream; otherwise each
  // handle freed this way would leak a descriptor.
  Stream_CloseMemory(h);
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(Stream_TypeOf(h), kStreamFree);
}

TEST_F(FileStreams, ATemporaryFileIsMadeBesideTheTarget) {
  const std::string target = PathOf("target.vgp");
  std::u16string temporary;
  StreamHandle h = 0;
  int keeper = -1;
  // Besides the stream, the call hands out a second descriptor, the keeper, which the caller has
  // to close. The stream goes on working without it, as the record written below shows.
  ASSERT_EQ(Stream_CreateLockedFileInTemp(U16(target), temporary, h, keeper), 0);
  ASSERT_GE(keeper, 0);
  ::close(keeper);
  const std::string temp = testing::Utf8(temporary);
  EXPECT_EQ(temp.rfind(PathOf(".target.vgp.tmp"), 0), 0u) << temp;
  ASSERT_EQ(Stream_WriteRecord(h, 3, "xy", 2), 0);
  ASSERT_EQ(Stream_Close(h, nullptr), 0);
  // A header of 8 bytes and a payload of 2. An even length needs no padding.
  EXPECT_EQ(FileBytes(temp).size(), 10u);
  EXPECT_EQ(Stream_RemoveFile(temporary), 0);
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(FileStreams, AFileOpenedForReadingRefusesWrites) {
  const std::string path = PathOf("ro.vgp");
  std::ofstream(path) << "abc";
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenFile(U16(path), h), 0);
  const int32_t result = Stream_Write(h, "x", 1);
  // Only the class of the code is fixed: anything from the first failure code upwards.
  EXPECT_GE(result, kResultFirstFailure);
  // The error stays with the stream, so a caller who ignored the failed write still learns of it
  // on closing.
  EXPECT_EQ(Stream_Close(h, nullptr), result);
}

// The same operations, drawn at random, on a file stream and on a memory
// stream over the same bytes: every answer, every byte read and every position
// agree, wherever the reads fall against the file stream's read-ahead window
// (small reads, peeks, steps back, records across the window's edge, a payload
// larger than the window, and reads past the end).
TEST_F(FileStreams, ReadingAFileAnswersAsReadingTheSameBytesFromMemory) {
  // A fixed seed draws the same operations in each run, so a failing step can be repeated.
  std::mt19937 random(82);
  std::vector<uint8_t> bytes;
  while (bytes.size() < 300 * 1024) {
    // About one record in 16 gets 70000 to 78999 bytes, more than the 64 KiB between the edges
    // tested below. The others stay under 300 bytes.
    const size_t length = random() % 16 == 0 ? 70000 + random() % 9000 : random() % 300;
    std::vector<uint8_t> payload(length);
    for (uint8_t& b : payload) b = static_cast<uint8_t>(random());
    const std::vector<uint8_t> record = testing::RecordBytes(1 + random() % 5000, payload, true);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  // A record has at least its 8 header bytes, so losing 5 leaves the last one incomplete whatever
  // its length.
  bytes.resize(bytes.size() - 5);  // the last record cut short
  const std::string path = PathOf("records.vgp");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  StreamHandle file = 0;
  ASSERT_EQ(Stream_OpenFile(U16(path), file), 0);
  const StreamHandle memory = Over(bytes);
  // Large enough for the longest read below, 89999 bytes.
  std::vector<uint8_t> a(100000), b(100000);
  // Reads that begin or end at the window's edges and at the end of the data,
  // each after a read somewhere before that leaves the window behind them.
  std::vector<size_t> starts;
  for (size_t edge = 64 * 1024; edge < bytes.size(); edge += 64 * 1024) {
    // Gives the 24 starts from edge - 12 to edge + 11. With the lengths 0 to 19 tried below, reads
    // end before the edge, on it and beyond it: from 65524, 12 bytes end exactly at 65536.
    for (size_t d = 0; d < 24; ++d) starts.push_back(edge - 12 + d);
  }
  // Starts within the last 39 bytes. A read of n bytes from d before the end fits when n is at
  // most d and otherwise runs past the end.
  for (size_t d = 1; d < 40; ++d) starts.push_back(bytes.size() - d);
  for (const size_t start : starts) {
    for (size_t n = 0; n < 20; ++n) {
      // The smallest start is 65524, so the subtractions cannot wrap below zero. The three
      // distances put the earlier read far away, nearby and almost next to the start.
      for (const size_t before : {size_t{0}, start - 1000, start - 30}) {
        SCOPED_TRACE("read " + std::to_string(n) + " at " + std::to_string(start) + " after " + std::to_string(before));
        for (const StreamHandle h : {file, memory}) {
          // The read before may have failed at the end of the data. This seek must succeed all the
          // same, so it also checks that seeking clears that error.
          ASSERT_EQ(Stream_Seek(h, static_cast<int64_t>(before), 0), 0);
          ASSERT_EQ(Stream_Read(h, a.data(), 8), 0);
        }
        ASSERT_EQ(Stream_Seek(file, static_cast<int64_t>(start), 0), 0);
        ASSERT_EQ(Stream_Seek(memory, static_cast<int64_t>(start), 0), 0);
        const int32_t x = Stream_Read(file, a.data(), n);
        ASSERT_EQ(x, Stream_Read(memory, b.data(), n));
        if (x == 0) {
          ASSERT_TRUE(std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()));
        }
      }
    }
  }
  for (int step = 0; step < 20000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // The values 0 to 7 pick an operation and 8 falls to the default branch.
    const int what = static_cast<int>(random() % 9);
    int32_t x = 0, y = 0;
    switch (what) {
      case 0: {
        // One read in four may take up to 89999 bytes, more than 64 KiB at once; the others stay
        // below 64.
        const size_t n = random() % 4 == 0 ? random() % 90000 : random() % 64;
        x = Stream_Read(file, a.data(), n);
        y = Stream_Read(memory, b.data(), n);
        if (x == 0) {
          ASSERT_TRUE(std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()));
        }
        break;
      }
      case 1:
        x = static_cast<int32_t>(Stream_PeekTag(file));
        y = static_cast<int32_t>(Stream_PeekTag(memory));
        break;
      case 2:
        x = static_cast<int32_t>(Stream_PeekU32(file));
        y = static_cast<int32_t>(Stream_PeekU32(memory));
        break;
      case 3: {
        const int origin = static_cast<int>(random() % 3);
        // From the start, offsets reach up to 19 bytes past the end; from the current place, 1000
        // back to 999 forward; from the end, up to 99 back. Seeks out of range are drawn too, and
        // both streams must answer them alike.
        const int64_t offset = origin == 0   ? static_cast<int64_t>(random() % (bytes.size() + 20))
                               : origin == 1 ? static_cast<int64_t>(random() % 2000) - 1000
                                             : -static_cast<int64_t>(random() % 100);
        x = Stream_Seek(file, offset, origin);
        y = Stream_Seek(memory, offset, origin);
        break;
      }
      case 4: {
        // Drawn without regard to the record's real length, so the buffer is sometimes too short
        // and sometimes too long.
        const uint32_t size = static_cast<uint32_t>(random() % 400);
        uint32_t tagA = 0, tagB = 0, lengthA = 0, lengthB = 0;
        x = Stream_ReadRecord(file, a.data(), size, &tagA, &lengthA);
        y = Stream_ReadRecord(memory, b.data(), size, &tagB, &lengthB);
        ASSERT_EQ(tagA, tagB);
        ASSERT_EQ(lengthA, lengthB);
        // Codes below the first failure include the notes about a shorter or longer record. The
        // buffer counts as filled then, and the comparison runs over all the bytes asked for, also
        // those past the end of a shorter payload.
        if (x < kResultFirstFailure) {
          ASSERT_TRUE(std::equal(a.begin(), a.begin() + size, b.begin()));
        }
        break;
      }
      case 5: {
        RecordView ra, rb;
        x = Stream_ReadNextRecord(file, ra);
        y = Stream_ReadNextRecord(memory, rb);
        ASSERT_EQ(ra.tag, rb.tag);
        ASSERT_EQ(ra.length, rb.length);
        if (x == 0) {
          ASSERT_TRUE(std::equal(ra.payload, ra.payload + ra.length, rb.payload));
        }
        break;
      }
      case 6: {
        const auto count = static_cast<uint32_t>(1 + random() % 3);
        const bool fromCurrent = random() % 8 != 0;
        x = Stream_SkipRecords(file, count, fromCurrent);
        y = Stream_SkipRecords(memory, count, fromCurrent);
        break;
      }
      case 7: {
        const size_t n = random() % 500;
        // The bytes come back through a pointer the stream sets and not in a buffer of the caller.
        // The two pointers differ, so only the contents are compared.
        const uint8_t* pa = nullptr;
        const uint8_t* pb = nullptr;
        x = Stream_ReadScratch(file, n, pa);
        y = Stream_ReadScratch(memory, n, pb);
        if (x == 0) {
          ASSERT_TRUE(std::equal(pa, pa + n, pb));
        }
        break;
      }
      default:
        // A reader that met the end clears the error by stepping back to the start.
        x = Stream_GetError(file) != 0 ? Stream_Seek(file, 0, 0) : 0;
        y = Stream_GetError(memory) != 0 ? Stream_Seek(memory, 0, 0) : 0;
        break;
    }
    ASSERT_EQ(x, y) << "operation " << what;
    uint32_t at = 0, bt = 0;
    // Comparing the position after each operation catches a stream that gave the right answer but
    // stopped in the wrong place, at that step and not many steps later.
    ASSERT_EQ(Stream_Tell(file, at), Stream_Tell(memory, bt));
    ASSERT_EQ(at, bt);
  }
  EXPECT_EQ(Stream_Close(file, nullptr), Stream_Close(memory, nullptr));
  Stream_CloseMemory(memory);
}

TEST(FileErrors, MapTheRuntimeErrorNumbers) {
  // The codes are written as numbers, so a changed constant does not slip through. Different
  // errors may share one: EACCES and EISDIR both give 22, EIO and ENAMETOOLONG both 31.
  const struct {
    int number;
    int32_t code;
  } cases[] = {{0, 0},       {ENOENT, 24}, {EBADF, 26}, {EACCES, 22}, {EEXIST, 29},       {EINVAL, 30},
               {EMFILE, 28}, {ENOSPC, 27}, {EIO, 31},   {EISDIR, 22}, {ENAMETOOLONG, 31}, {ELOOP, 46}};
  for (const auto& c : cases) EXPECT_EQ(MapErrnoToFileError(c.number), c.code) << c.number;
}

// A name is bytes: whatever they are, the path keeps them through UTF-16 and
// gives them back, and opens the very file.
TEST(FileErrors, APathKeepsTheBytesOfANameThatIsNotUtf8) {
  const std::string names[] = {
      "plain.vgp",
      "\xe4\xb8\xad\xe6\x96\x87.vgp",  // UTF-8
      "gbk-\xd6\xd0\xce\xc4.vgp",      // GBK
      "caf\xe9.vgp",                   // Latin-1
      "x\xff\xfe\x80.vgp",             // stray bytes
      "\xed\xb2\x80.vgp",              // a surrogate encoded in UTF-8
      "\xc0\xaf.vgp",                  // an overlong slash
      "\xf0\x9f\x98\x80\xf0\x9f.vgp",  // a whole and a cut four-byte form
  };
  for (const std::string& name : names) {
    const std::u16string path = PathFromSystem(name);
    std::string back;
    ASSERT_TRUE(PathToSystem(path, back)) << name;
    EXPECT_EQ(back, name);
  }
  // Valid UTF-8 becomes ordinary characters. Only bytes that do not fit are escaped, which is what
  // HoldsEscapedBytes looks for in the two checks below.
  EXPECT_EQ(PathFromSystem("\xe4\xb8\xad.vgp"), u"\u4e2d.vgp");
  EXPECT_FALSE(HoldsEscapedBytes(PathFromSystem("\xe4\xb8\xad.vgp")));
  EXPECT_TRUE(HoldsEscapedBytes(PathFromSystem("caf\xe9.vgp")));
  // Only the escapes of bytes stand alone; any other lone surrogate names no file.
  std::string out;
  // A lone low surrogate that is no escape of a byte, followed by a lone high one.
  EXPECT_FALSE(PathToSystem(std::u16string(1, char16_t{0xDC20}), out));
  EXPECT_FALSE(PathToSystem(std::u16string(1, char16_t{0xDBFF}), out));
}

TEST(FileErrors, ANameThatIsNotUtf8IsShownReadably) {
  // Here the escaped bytes are read as GBK and give two Chinese characters. The lone byte E9 comes
  // out as its Latin-1 letter, and 81 as the replacement character. This text is for showing only,
  // since the replacement character no longer tells which byte it was.
  EXPECT_EQ(ReadablePathText(PathFromSystem("/d/gbk-\xd6\xd0\xce\xc4.vgp")), u"/d/gbk-\u4e2d\u6587.vgp");
  EXPECT_EQ(ReadablePathText(PathFromSystem("caf\xe9.vgp")), u"caf\u00e9.vgp");
  EXPECT_EQ(ReadablePathText(PathFromSystem("x\x81.vgp")), u"x\ufffd.vgp");
  // A path without escapes comes back as it was.
  EXPECT_EQ(ReadablePathText(u"\u4e2d.vgp"), u"\u4e2d.vgp");
}

TEST_F(FileStreams, AFileNamedByBytesThatAreNotUtf8Opens) {
  const std::string name = PathOf("gbk-\xd6\xd0\xce\xc4.vgp");
  std::ofstream(name, std::ios::binary) << "abc";
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenFile(PathFromSystem(name), h), 0);
  uint8_t bytes[3] = {};
  EXPECT_EQ(Stream_Read(h, bytes, 3), 0);
  EXPECT_EQ(bytes[2], 'c');
  Stream_CloseMemory(h);
}

// A file past the 4 GB that sizes and positions can name is too large to
// open, not a full disk; a sparse file makes one without the disk space.
TEST_F(FileStreams, AFileTooLargeToOpenSaysSo) {
  const std::string name = PathOf("huge.vgp");
  std::ofstream(name, std::ios::binary) << "VGP4";
  // Extends the file with a hole to 4096 bytes past 4 GB. A length cut to 32 bits would come out
  // as 4096 and make the file look small and valid.
  ASSERT_EQ(::truncate(name.c_str(), (off_t{1} << 32) + 4096), 0);
  StreamHandle h = 0;
  EXPECT_EQ(Stream_OpenFile(PathFromSystem(name), h), kResultFileTooLarge);
  EXPECT_EQ(h, 0);
  ::truncate(name.c_str(), 0);
}

TEST(FileErrors, TheLengthOfAnOpenFileLeavesItsPosition) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("0123456789", file);
  // Position 3 is neither the start nor the end, so a length taken by seeking to the end without
  // coming back, or coming back to 0, would show.
  std::fseek(file, 3, SEEK_SET);
  uint32_t length = 0;
  EXPECT_EQ(GetOpenFileLength(file, length), 0);
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(std::ftell(file), 3);
  std::fclose(file);
  EXPECT_EQ(GetOpenFileLength(nullptr, length), kResultBadFile);
}

}  // namespace
}  // namespace vgp

// File streams and the mapping of file-system failures.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "VGPCore/document/streams/file_errors.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/code_page_table.h"
#include "stream_test_support.h"
#include "support/recording_host.h"

namespace vgp {
namespace {

using FileStreams = testing::TempFolderStreamTest;

TEST_F(FileStreams, RecordsGoToDiskByteForByteAndReadBack) {
  const std::string path = PathOf("文档.vgp");
  StreamHandle h = 0;
  ASSERT_EQ(Stream_CreateFile(U16(path), h), 0);
  const uint8_t five[5] = {'a', 'b', 'c', 'd', 'e'};
  ASSERT_EQ(Stream_WriteRecord(h, 1000, five, 5), 0);
  ASSERT_EQ(Stream_WriteRecord(h, 1001, nullptr, 0), 0);
  uint32_t size = 0;
  ASSERT_EQ(Stream_GetSize(h, size), 0);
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
  EXPECT_EQ(Stream_ReadRecord(h, buffer, 8, &tag, &length), kResultRecordShorter);
  EXPECT_EQ(tag, 1000u);
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(Stream_PeekTag(h), 1001u);
  ASSERT_EQ(Stream_SkipRecords(h, 1, true), 0);
  EXPECT_EQ(Stream_PeekTag(h), 0u);
  EXPECT_EQ(Stream_Read(h, buffer, 1), kResultEndOfData);
  ASSERT_EQ(Stream_Seek(h, 8, 0), 0);
  EXPECT_EQ(Stream_Read(h, buffer, 2), 0);
  EXPECT_EQ(buffer[0], 'a');
  EXPECT_EQ(Stream_Close(h, nullptr), 0);
}

TEST_F(FileStreams, ATruncatedFileRecordFailsWithoutMovingTheStream) {
  const std::string path = PathOf("cut.vgp");
  std::vector<uint8_t> bytes = testing::RecordBytes(7, {1, 2, 3, 4, 5, 6}, true);
  bytes.resize(bytes.size() - 2);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  StreamHandle h = 0;
  ASSERT_EQ(Stream_OpenFile(U16(path), h), 0);
  uint8_t buffer[6];
  EXPECT_EQ(Stream_ReadRecord(h, buffer, 6, nullptr, nullptr), kResultEndOfData);
  uint32_t position = 1;
  Stream_Tell(h, position);
  EXPECT_EQ(position, 0u);
  ASSERT_EQ(Stream_Seek(h, 0, 0), 0);
  EXPECT_EQ(Stream_PeekU32(h), 6u) << "the file itself was put back too";
  Stream_Close(h, nullptr);
}

TEST_F(FileStreams, PathFailuresAreMappedAndLeaveNoHandle) {
  StreamHandle h = 5;
  EXPECT_EQ(Stream_OpenFile(U16(PathOf("missing")), h), kResultNoSuchFile);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(Stream_CreateFile(U16(PathOf("no/such/folder/x")), h), kResultNoSuchFile);
  EXPECT_EQ(Stream_OpenFile(std::u16string(u"a\0b", 3), h), kResultInvalidName);
  EXPECT_EQ(Stream_OpenFile(u"", h), kResultInvalidName);
  EXPECT_EQ(Stream_OpenFile(std::u16string(1, char16_t{0xD800}), h), kResultInvalidName);
  EXPECT_EQ(Stream_RemoveFile(U16(PathOf("missing"))), kResultNoSuchFile);
  EXPECT_EQ(h, 0);
}

TEST_F(FileStreams, AFolderIsNotAFile) {
  StreamHandle h = 5;
  EXPECT_EQ(Stream_OpenFile(U16(dir_), h), kResultAccessDenied);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(Stream_CreateFile(U16(dir_), h), kResultAccessDenied);
}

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
  Stream_CloseMemory(h);
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(Stream_TypeOf(h), kStreamFree);
}

TEST_F(FileStreams, ATemporaryFileIsMadeBesideTheTarget) {
  const std::string target = PathOf("target.vgp");
  std::u16string temporary;
  StreamHandle h = 0;
  ASSERT_EQ(Stream_CreateFileInTemp(U16(target), temporary, h), 0);
  const std::string temp = testing::Utf8(temporary);
  EXPECT_EQ(temp.rfind(PathOf(".target.vgp.tmp"), 0), 0u) << temp;
  ASSERT_EQ(Stream_WriteRecord(h, 3, "xy", 2), 0);
  ASSERT_EQ(Stream_Close(h, nullptr), 0);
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
  EXPECT_GE(result, kResultFirstFailure);
  EXPECT_EQ(Stream_Close(h, nullptr), result);
}

TEST(FileErrors, MapTheRuntimeErrorNumbers) {
  const struct {
    int number;
    int32_t code;
  } cases[] = {{0, 0},       {ENOENT, 24}, {EBADF, 26}, {EACCES, 22}, {EEXIST, 29},      {EINVAL, 30},
               {EMFILE, 28}, {ENOSPC, 27}, {EIO, 31},   {EISDIR, 22}, {ENAMETOOLONG, 31}};
  for (const auto& c : cases) EXPECT_EQ(MapErrnoToFileError(c.number), c.code) << c.number;
}

TEST(FileErrors, TheLengthOfAnOpenFileLeavesItsPosition) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("0123456789", file);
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

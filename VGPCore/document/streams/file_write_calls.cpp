// The plain system calls behind saving a file, and the seam that replaces them.

#include "VGPCore/document/streams/file_write_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace vgp {

namespace {
// Carries out the steps of a save as direct system and C runtime calls behind virtual methods, so
// a derived set can override one step and inherit the others. One process-wide pointer selects the
// set; null selects the plain one.
FileWriteCalls g_plain;
FileWriteCalls* g_installed = nullptr;
}  // namespace

// O_EXCL makes a taken name fail with EEXIST, which MakeTempFileNameBeside answers by trying
// another name.
int FileWriteCalls::CreateTemporary(const char* path) {
  return ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
size_t FileWriteCalls::Write(const void* data, size_t count, std::FILE* file) {
  return std::fwrite(data, 1, count, file);
}
int FileWriteCalls::Flush(std::FILE* file) { return std::fflush(file); }
int FileWriteCalls::Close(std::FILE* file) { return std::fclose(file); }
int FileWriteCalls::Sync(int descriptor) { return ::fsync(descriptor); }
int FileWriteCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }

FileWriteCalls& FileWriteCallsInUse() { return g_installed ? *g_installed : g_plain; }
void InstallFileWriteCalls(FileWriteCalls* calls) { g_installed = calls; }

}  // namespace vgp

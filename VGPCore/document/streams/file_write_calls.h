#pragma once
// The system calls that put a saved file on disk, behind one seam: the plain
// set calls the system, and a test installs a set that fails at a chosen step
// to show that no failure of the disk costs the user a file or a change.

#include <cstddef>
#include <cstdio>

namespace vgp {

class FileWriteCalls {
 public:
  virtual ~FileWriteCalls() = default;
  // Creates and opens a new file at path, exclusively, never through a
  // symbolic link, readable and writable by its owner only; the descriptor,
  // or -1 with errno set (EEXIST when the name is taken).
  virtual int CreateTemporary(const char* path);
  // Writes count bytes to the file; fewer, with errno set, when it fails.
  virtual size_t Write(const void* data, size_t count, std::FILE* file);
  // Hands the file's buffered bytes to the system; 0, or EOF with errno set.
  virtual int Flush(std::FILE* file);
  // Closes the file, which is gone either way; 0, or EOF with errno set.
  virtual int Close(std::FILE* file);
  // Waits until the file's data is on the disk; 0, or -1 with errno set.
  virtual int Sync(int descriptor);
  // Moves the file at from to the name to, replacing what is there; 0, or
  // -1 with errno set.
  virtual int Rename(const char* from, const char* to);
};

// The set in force: the installed one, else the plain set.
FileWriteCalls& FileWriteCallsInUse();
// Installs a set for the file layer to call (null puts the plain set back);
// the caller keeps it alive while it is installed.
void InstallFileWriteCalls(FileWriteCalls* calls);

}  // namespace vgp

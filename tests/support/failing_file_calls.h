#pragma once
// A file layer that fails one chosen step of saving a file (the making of the
// temporary file, a given write, the flush of its buffer, its close, the sync
// or the rename) with a given error number, and passes every other call to
// the system. It counts the calls of each step, so that a test can aim at
// each one, and tells whether the failure was met.

#include <cerrno>
#include <cstdio>
#include <map>

#include "VGPCore/document/streams/file_write_calls.h"

namespace vgp::testing {

enum class SaveStep { kOpen, kWrite, kFlush, kClose, kSync, kRename };

inline const char* SaveStepName(SaveStep step) {
  switch (step) {
    case SaveStep::kOpen:
      return "open";
    case SaveStep::kWrite:
      return "write";
    case SaveStep::kFlush:
      return "flush";
    case SaveStep::kClose:
      return "close";
    case SaveStep::kSync:
      return "sync";
    case SaveStep::kRename:
      return "rename";
  }
  return "?";
}

class FailingFileCalls : public FileWriteCalls {
 public:
  FailingFileCalls() { InstallFileWriteCalls(this); }
  ~FailingFileCalls() override { InstallFileWriteCalls(nullptr); }
  FailingFileCalls(const FailingFileCalls&) = delete;
  FailingFileCalls& operator=(const FailingFileCalls&) = delete;

  // From now on the call of the step numbered call (1 the first) fails with
  // the error; call 0 fails none. The counts start again.
  void FailAt(SaveStep step, int call, int error) {
    step_ = step;
    call_ = call;
    error_ = error;
    met_ = false;
    counts_.clear();
  }
  // No call fails any more; the counts and whether the failure was met stay.
  void Disarm() { call_ = 0; }
  int Count(SaveStep step) const {
    const auto found = counts_.find(step);
    return found == counts_.end() ? 0 : found->second;
  }
  bool Met() const { return met_; }

  int CreateTemporary(const char* path) override {
    if (Fails(SaveStep::kOpen)) return -1;
    return FileWriteCalls::CreateTemporary(path);
  }
  size_t Write(const void* data, size_t count, std::FILE* file) override {
    if (Fails(SaveStep::kWrite)) return 0;
    return FileWriteCalls::Write(data, count, file);
  }
  int Flush(std::FILE* file) override {
    if (Fails(SaveStep::kFlush)) return EOF;
    return FileWriteCalls::Flush(file);
  }
  int Close(std::FILE* file) override {
    // The file goes whatever the answer, as with the system's own.
    const int closed = FileWriteCalls::Close(file);
    if (Fails(SaveStep::kClose)) return EOF;
    return closed;
  }
  int Sync(int descriptor) override {
    if (Fails(SaveStep::kSync)) return -1;
    return FileWriteCalls::Sync(descriptor);
  }
  int Rename(const char* from, const char* to) override {
    if (Fails(SaveStep::kRename)) return -1;
    return FileWriteCalls::Rename(from, to);
  }

 private:
  bool Fails(SaveStep step) {
    if (++counts_[step] != call_ || step != step_) return false;
    met_ = true;
    errno = error_;
    return true;
  }

  SaveStep step_ = SaveStep::kOpen;
  int call_ = 0;
  int error_ = 0;
  bool met_ = false;
  std::map<SaveStep, int> counts_;
};

}  // namespace vgp::testing

#pragma once
// Files named by bytes that are not UTF-8 (GBK, Latin-1, stray bytes). Qt can
// neither list nor remove them, so they are written and, when the owner goes,
// removed by their bytes; a temporary folder holding them can then go too.

#include <unistd.h>

#include <QByteArray>
#include <cstdio>
#include <vector>

namespace vgp::testing {

class ByteNamedFiles {
 public:
  ByteNamedFiles() = default;
  ByteNamedFiles(const ByteNamedFiles&) = delete;
  ByteNamedFiles& operator=(const ByteNamedFiles&) = delete;
  ~ByteNamedFiles() {
    for (const QByteArray& path : paths_) ::unlink(path.constData());
  }
  // Writes the contents under the path's very bytes; false when it cannot.
  bool Write(const QByteArray& path, const QByteArray& contents) {
    std::FILE* file = std::fopen(path.constData(), "wb");
    if (file == nullptr) return false;
    paths_.push_back(path);
    const bool written =
        std::fwrite(contents.constData(), 1, static_cast<size_t>(contents.size()), file) == size_t(contents.size());
    return std::fclose(file) == 0 && written;
  }

 private:
  std::vector<QByteArray> paths_;
};

}  // namespace vgp::testing

// The metafile converter: reads one request from its standard input (see
// metafile_render_protocol.h), draws the metafile and writes the reply to its
// standard output. The program runs it as a child under limits of CPU time,
// memory and wall time, so that a metafile the libraries cannot survive ends
// this process and nothing else.

#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/drawing/emf/emf_header_size.h"
#include "platform/drawing/emf/metafile_render_protocol.h"
#include "tools/metafile_converter/metafile_drawing.h"

namespace {

bool ReadAll(int fd, uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = read(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int Answer(vgp::MetafileReplyStatus status, uint32_t width, uint32_t height, const QImage* pixels) {
  const auto header = vgp::EncodeMetafileReply(status, width, height);
  if (!WriteAll(STDOUT_FILENO, header.data(), header.size())) return 1;
  if (pixels) {
    std::vector<uint8_t> row(size_t{width} * 4);
    for (uint32_t y = 0; y < height; ++y) {
      const auto* line = reinterpret_cast<const uint32_t*>(pixels->constScanLine(static_cast<int>(y)));
      for (uint32_t x = 0; x < width; ++x) {
        for (int b = 0; b < 4; ++b) row[size_t{x} * 4 + b] = static_cast<uint8_t>(line[x] >> (8 * b));
      }
      if (!WriteAll(STDOUT_FILENO, row.data(), row.size())) return 1;
    }
  }
  return 0;
}

}  // namespace

// The reply is out (or cannot be): the process ends at once, without the
// libraries' own clean-up, which only a metafile that hurt them would reach.
int Run(int argc, char** argv);

int main(int argc, char** argv) { _exit(Run(argc, argv)); }

int Run(int argc, char** argv) {
  // A crash leaves no core file behind, whoever started the converter.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  uint8_t header[vgp::kMetafileMessageHeaderSize];
  vgp::MetafileRequest request;
  if (!ReadAll(STDIN_FILENO, header, sizeof header) || !vgp::ParseMetafileRequest(header, request)) return 2;
  std::vector<uint8_t> bytes(request.byteCount);
  if (!ReadAll(STDIN_FILENO, bytes.data(), bytes.size())) return 2;
  const QSize size(static_cast<int>(request.width), static_cast<int>(request.height));
  if (!vgp::IsEnhancedMetafile(bytes)) {
    return Answer(vgp::MetafileReplyStatus::kNotDrawable, request.width, request.height, nullptr);
  }
  const QByteArray svg = vgp::MetafileToSvg(bytes, size);
  if (svg.isEmpty()) return Answer(vgp::MetafileReplyStatus::kNotDrawable, request.width, request.height, nullptr);
  // Text is drawn with fonts, so the application has a platform, one that
  // needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  const QImage drawn = vgp::DrawSvg(svg, size);
  if (drawn.isNull() || drawn.size() != size) {
    return Answer(vgp::MetafileReplyStatus::kNotDrawable, request.width, request.height, nullptr);
  }
  return Answer(vgp::MetafileReplyStatus::kDrawn, request.width, request.height, &drawn);
}

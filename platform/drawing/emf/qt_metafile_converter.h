#pragma once
// One metafile drawn by the converter, a separate program beside ours: the
// metafile's bytes go to it through a socket pair, the pixels come back, and
// the child runs under limits of CPU time, address space and wall time, with
// no core file. Whatever it does (crash, hang, answer too much or too little),
// the caller gets a result, no child is left behind and no descriptor stays
// open. Blocks: call it off the GUI thread.

#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>
#include <span>

namespace vgp {

struct ConverterLimits {
  int cpuSeconds = 10;
  int64_t addressSpaceBytes = int64_t{3} << 30;
  int wallMilliseconds = 15000;
};

enum class ConversionEnd {
  kDrawn,        // pixels of the size asked for
  kNotDrawable,  // the converter read the request but cannot draw the metafile
  kFailed,       // a crash, a limit, a timeout or a reply that is refused
  kNoConverter,  // the converter could not be started
};

struct ConversionResult {
  ConversionEnd end = ConversionEnd::kFailed;
  QImage pixels;  // ARGB32, the size asked for, when drawn
};

// The converter beside the program's own executable (never one found through
// PATH), unless another was set.
QString MetafileConverterPath();
// Another converter (tests); an empty path goes back to the one beside the
// program.
void SetMetafileConverterPath(const QString& path);

// The metafile drawn at width x height by the converter at the path. A set
// stop flag ends the child at its next check (within 50 ms) as a failure.
ConversionResult ConvertMetafile(const QString& converter, std::span<const uint8_t> bytes, int32_t width,
                                 int32_t height, const ConverterLimits& limits,
                                 const std::atomic<bool>* stop = nullptr);

}  // namespace vgp

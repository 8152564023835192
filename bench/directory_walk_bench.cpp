// Walking a tool folder of 10,000 files in 2,000 folders, one entry per step.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/directory_walk.h"

namespace {

// 2,000 folders (40 at the top, 49 more below each) of five files each.
const std::string& ToolTree() {
  static const std::string root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vgp-walk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::string();
    for (int top = 0; top < 40; ++top) {
      for (int sub = 0; sub < 50; ++sub) {
        std::filesystem::path folder = std::filesystem::path(pattern) / ("t" + std::to_string(top));
        if (sub > 0) folder /= "s" + std::to_string(sub);
        std::filesystem::create_directories(folder);
        for (int f = 0; f < 5; ++f) std::ofstream(folder / ("tool" + std::to_string(f) + ".vgp")) << "x";
      }
    }
    std::atexit([] { std::filesystem::remove_all(root); });
    return pattern;
  }();
  return root;
}

void BM_WalkToolFolder(benchmark::State& state) {
  const std::string& root = ToolTree();
  const std::u16string wide(root.begin(), root.end());
  int64_t files = 0;
  for (auto _ : state) {
    files = 0;
    // Stepped to its end, as the tool-folder scan does when asked for all.
    vgp::DirectoryWalk walk;
    vgp::BeginDirectoryWalk(
        5,
        [&](std::u16string_view, std::u16string_view, uint32_t) {
          ++files;
          return true;
        },
        walk);
    vgp::PushWalkFolder(walk, wide);
    while (vgp::StepDirectoryWalk(walk)) {
    }
  }
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_WalkToolFolder)->Unit(benchmark::kMillisecond);

}  // namespace

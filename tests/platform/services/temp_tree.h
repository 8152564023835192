#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it at the end of the test, and helpers to make files, folders and links.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vgp::testing {

class TempTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vgp-tree-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = std::filesystem::canonical(pattern).string();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::string At(const std::string& relative) const { return root_ + "/" + relative; }
  void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(At(relative)); }
  void MakeFile(const std::string& relative, const std::string& contents = "x") const {
    std::filesystem::create_directories(std::filesystem::path(At(relative)).parent_path());
    std::ofstream(At(relative)) << contents;
  }
  void MakeLink(const std::string& relative, const std::string& target) const {
    std::filesystem::create_symlink(target, At(relative));
  }
  static std::u16string Wide(const std::string& utf8) { return std::u16string(utf8.begin(), utf8.end()); }
  static std::string Narrow(std::u16string_view wide) { return std::string(wide.begin(), wide.end()); }

  std::string root_;
};

}  // namespace vgp::testing

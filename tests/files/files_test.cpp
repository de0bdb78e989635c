#include "platform/files/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pw_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ASSERT_EQ(pw::files::MakeDirs(dir.string() + "/a/b"), "");
  }
  void TearDown() override {
    fs::permissions(dir / "a", fs::perms::owner_all);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(FilesTest, WriteReplacesWholeFileAndLeavesNoTemporaries) {
  const std::string path = (dir / "a" / "save").string();
  EXPECT_FALSE(pw::files::Exists(path));
  ASSERT_EQ(pw::files::WriteAtomic(path, std::string("first version, long")), "");
  ASSERT_EQ(pw::files::WriteAtomic(path, std::string("second")), "");
  EXPECT_EQ(pw::files::ReadAll(path).value(), "second");
  size_t entries = 0;
  for (auto& e : fs::directory_iterator(dir / "a")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1u);
}

TEST_F(FilesTest, FailedWriteKeepsOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  const std::string path = (dir / "a" / "save").string();
  ASSERT_EQ(pw::files::WriteAtomic(path, "old"), "");
  fs::permissions(dir / "a", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NE(pw::files::WriteAtomic(path, "new"), "");
  EXPECT_EQ(pw::files::ReadAll(path).value(), "old");
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsWithReason) {
  std::string err = pw::files::WriteAtomic((dir / "nope" / "x").string(), "data");
  EXPECT_NE(err.find("cannot create"), std::string::npos) << err;
}

TEST_F(FilesTest, RemoveMissingFileIsNoError) {
  EXPECT_EQ(pw::files::Remove((dir / "missing").string()), "");
  EXPECT_FALSE(pw::files::ReadAll((dir / "missing").string()).has_value());
}

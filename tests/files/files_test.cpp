/*
 * Runs the pw::files helpers against real files: atomic writes, bounded reads, removal and the
 * clean-up of temporaries. SetUp builds a fresh tree for the test, the test works inside its
 * folder "a", and TearDown deletes the tree. Writing and removing report by a returned text, empty
 * for success, so the tests compare it with "" or search it for the reason. Reading reports by an
 * optional.
 */
#include "platform/files/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/write_faults.hpp"

namespace fs = std::filesystem;

// The folder name carries the process id, so test processes running at once do not share a tree.
// Tests within one process reuse the name, hence the wipe at the start of SetUp.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pw_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ASSERT_EQ(pw::files::MakeDirs(dir.string() + "/a/b"), "");
  }
  void TearDown() override {
    // Entries cannot be deleted from a folder without write permission, so the owner's rights come
    // back before remove_all.
    fs::permissions(dir / "a", fs::perms::owner_all);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(FilesTest, WriteReplacesWholeFileAndLeavesNoTemporaries) {
  const std::string path = (dir / "a" / "save").string();
  EXPECT_FALSE(pw::files::Exists(path));
  ASSERT_EQ(pw::files::WriteAtomic(path, std::string("first version, long")), "");
  // Shorter than the first text on purpose: a write that left the old tail in place would not read
  // back as "second".
  ASSERT_EQ(pw::files::WriteAtomic(path, std::string("second")), "");
  EXPECT_EQ(pw::files::ReadAll(path).value(), "second");
  size_t entries = 0;
  // Each entry adds 0 or 1, so the folder "b" from SetUp does not count and a leftover temporary
  // would make the sum 2.
  for (auto& e : fs::directory_iterator(dir / "a")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1u);
}

TEST_F(FilesTest, FailedWriteKeepsOldFile) {
  const std::string path = (dir / "a" / "save").string();
  ASSERT_EQ(pw::files::WriteAtomic(path, "old"), "");
  {
    // As on a full disk: the new content does not fit.
    pw::test::FileSizeLimit limit(8);
    // 36 bytes against a limit of 8. The limit object lives only in this block, so the writes
    // below run without it.
    std::string err = pw::files::WriteAtomic(path, "new content, longer than eight bytes");
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
  }
  // Where the file must be replaced, a folder stands that no rename can replace.
  const std::string blocked = (dir / "a" / "blocked").string();
  fs::create_directory(blocked);
  EXPECT_NE(pw::files::WriteAtomic(blocked, "new"), "");
  EXPECT_TRUE(fs::is_directory(blocked));

  EXPECT_EQ(pw::files::ReadAll(path).value(), "old");
  // The folders "b" and "blocked" add 0; "save" alone gives 1.
  size_t entries = 0;
  for (auto& e : fs::directory_iterator(dir / "a")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST_F(FilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
  const std::string file = (dir / "a" / "f").string();
  ASSERT_EQ(pw::files::WriteAtomic(file, "12345"), "");
  ASSERT_EQ(::mkfifo((dir / "a" / "pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t limit;
    const char* why;
  } cases[] = {
      {file, 4, "is larger than 4 bytes"},
      {(dir / "a").string(), 100, "is a folder"},
      {(dir / "a" / "pipe").string(), 100, "is a pipe"},  // and does not wait for a writer
      {(dir / "a" / "missing").string(), 100, "No such file"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(pw::files::ReadFile(c.path, c.limit, &err)) << c.path;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
  }
  // The limit is inclusive: five bytes pass with a limit of 5, while the same file was refused
  // with 4 above.
  EXPECT_EQ(pw::files::ReadAll(file, 5), "12345");
}

TEST_F(FilesTest, LeftoversOfInterruptedWritesAreRemovedOnlyWhenOursAndDead) {
  const fs::path a = dir / "a";
  // A process id that no process has: the highest one the kernel can give, plus one.
  const std::string dead = "4194305";
  // The parent process runs alongside this test, so its id serves as that of a living writer.
  const std::string alive = std::to_string(::getppid());
  for (const std::string& name : std::vector<std::string>{
           "save.tmp" + dead + "-17", ".photo.part" + dead + "-0",
           ".photo.part" + dead + "-1.tmp" + dead + "-5", "save.tmp" + alive + "-3",
           "other.tmp" + dead + "-1", "save.tmpx-1", "save", "notes.txt"})
    ASSERT_EQ(pw::files::WriteAtomic((a / name).string(), "x"), "");
  fs::create_directory(a / ("save.tmp" + dead + "-9"));  // a folder is never ours

  // The predicate gets the bare name: "save" from "save.tmp4194305-17", "photo" from
  // ".photo.part4194305-0" and also from the name that carries both endings.
  auto ours = [](std::string_view base) { return base == "save" || base == "photo"; };
  auto removed = pw::files::RemoveLeftovers(a.string(), ours);
  // Directory order is unspecified, so both sides are compared sorted; '.' comes before 's'.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{
                         (a / (".photo.part" + dead + "-0")).string(),
                         (a / (".photo.part" + dead + "-1.tmp" + dead + "-5")).string(),
                         (a / ("save.tmp" + dead + "-17")).string()}));
  EXPECT_TRUE(fs::exists(a / ("save.tmp" + alive + "-3"))) << "its writer may still be at work";
  EXPECT_TRUE(fs::exists(a / ("other.tmp" + dead + "-1"))) << "not a file of ours";
  // No number follows ".tmp" here, so the name holds no process id to check and the file stays.
  EXPECT_TRUE(fs::exists(a / "save.tmpx-1"));
  EXPECT_TRUE(fs::exists(a / "save"));
  EXPECT_TRUE(fs::exists(a / ("save.tmp" + dead + "-9")));
}

// WriteAtomic does not make missing parent folders; a caller needs MakeDirs first, as in SetUp.
TEST_F(FilesTest, WriteIntoMissingFolderFailsWithReason) {
  std::string err = pw::files::WriteAtomic((dir / "nope" / "x").string(), "data");
  EXPECT_NE(err.find("cannot create"), std::string::npos) << err;
}

// Removing what is already gone counts as success, while reading it gives an empty optional and
// not an empty string.
TEST_F(FilesTest, RemoveMissingFileIsNoError) {
  EXPECT_EQ(pw::files::Remove((dir / "missing").string()), "");
  EXPECT_FALSE(pw::files::ReadAll((dir / "missing").string()).has_value());
}

// Replays the save fuzzer's seed files and every input that once broke the reader, and the
// look-code and backup fuzzer's corpus.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/files.hpp"
#include "saves/format/save_file.hpp"
#include "tests/support/code_checks.hpp"

namespace {

namespace fs = std::filesystem;

// Runs whole folders of stored files through the readers and checks the outcome for each file.
// FilesIn lists a folder under PW_TEST_DATA_DIR, giving an empty list when the folder is missing,
// and a test loops over that list with the file's name in the trace. Saves that read go on to
// ExpectStable, while regression inputs that don't must carry a reason and an offset within the
// input.
std::vector<fs::path> FilesIn(const std::string& folder) {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(PW_TEST_DATA_DIR) / folder;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
      files.push_back(entry.path());
    }
  }
  return files;
}

// A record that reads must survive writing and reading again unchanged.
void ExpectStable(const pw::saves::Save& record) {
  const std::string bytes = pw::saves::EncodeSave(record);
  const auto again = pw::saves::DecodeSave(bytes);
  // ASSERT leaves only this helper, so the caller's loop goes on to its next file.
  ASSERT_TRUE(again) << again.error.Message();
  EXPECT_EQ(pw::saves::EncodeSave(*again.record), bytes);
}

TEST(SaveCorpus, EverySeedFileReads) {
  const auto files = FilesIn("corpus");
  // A missing folder gives an empty list, and the loop would then pass without checking anything;
  // the floor catches that.
  EXPECT_GE(files.size(), 20u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto result = pw::saves::ReadSaveFile(file.string());
    ASSERT_TRUE(result) << result.error.Message();
    ExpectStable(*result.record);
  }
}

TEST(SaveCorpus, EveryRegressionInputIsHandled) {
  for (const fs::path& file : FilesIn("regressions")) {
    SCOPED_TRACE(file.filename().string());
    const auto bytes = pw::files::ReadAll(file.string());
    ASSERT_TRUE(bytes);
    const auto result = pw::saves::DecodeSave(*bytes);
    if (result) {
      ExpectStable(*result.record);
    } else {
      EXPECT_FALSE(result.error.reason.empty());
      // The offset may equal the size, which is where input that ends too soon fails.
      EXPECT_LE(result.error.offset, bytes->size());
    }
  }
}

TEST(CodeCorpus, EveryInputReadsAsACodeAndABackupShould) {
  const auto files = FilesIn("codes_corpus");
  EXPECT_GE(files.size(), 100u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto bytes = pw::files::ReadAll(file.string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(pwtest::code_checks::CodeFault(*bytes), "");
  }
}

}  // namespace

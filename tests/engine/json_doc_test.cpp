// The scene document against nlohmann::json: the fuzzer's corpus (hand-written edge cases
// and what the differential fuzzer kept) and every content file must read the same with
// both.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/json_doc.hpp"
#include "platform/files/files.hpp"
#include "tests/support/json_agreement.hpp"

namespace pw {
namespace {

namespace fs = std::filesystem;

// Walks the folder and all below it; names that begin with a dot are left out. The order is
// whatever the iterator gives.
std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
      files.push_back(entry.path());
  return files;
}

// JsonDisagreement gives empty text when both parsers agree. The trace names the file in a
// failure, and an unreadable file ends this helper at once, skipping the rest.
void ExpectAgreementOn(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const auto text = files::ReadAll(file.string());
    ASSERT_TRUE(text);
    EXPECT_EQ(test::JsonDisagreement(*text), "");
  }
}

TEST(JsonDocCorpus, EveryCorpusInputReadsAsWithNlohmann) {
  const auto files = JsonFilesUnder(fs::path(PW_TEST_DATA_DIR) / "json_corpus");
  // A lower bound, since an empty list would pass without checking anything.
  EXPECT_GE(files.size(), 60u);
  ExpectAgreementOn(files);
}

TEST(JsonDocCorpus, EveryContentFileReadsAsWithNlohmann) {
  std::vector<fs::path> files;
  for (const fs::path& f : JsonFilesUnder(PW_SOURCE_CONTENT_DIR))
    if (f.extension() == ".json") files.push_back(f);
  EXPECT_GE(files.size(), 5u);
  ExpectAgreementOn(files);
}

TEST(JsonDoc, TextThatIsNotJsonFailsWithWhereItStopped) {
  try {
    JsonDoc::Parse("{\"a\": [1,\n 2,]}");
    FAIL() << "accepted";
  } catch (const JsonDoc::ParseError& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace pw

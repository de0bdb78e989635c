// Writes the save fuzzer's seed files: every accepted form and the writer's own output for
// the counts that change the layout. Run it after changing a form:
//
//   cmake --build --preset debug --target pw_write_save_corpus
//   build/debug/tests/pw_write_save_corpus [FOLDER]   (default: tests/savefile/data/corpus)

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/files/files.hpp"
#include "tests/savefile/save_forms.hpp"

int main(int argc, char** argv) {
  using namespace pwtest::forms;
  const std::filesystem::path dir = argc > 1 ? std::filesystem::path(argv[1])
                                             : std::filesystem::path(PW_TEST_DATA_DIR) / "corpus";
  if (std::string err = pw::files::MakeDirs(dir.string()); !err.empty()) {
    std::fprintf(stderr, "write_save_corpus: %s\n", err.c_str());
    return 1;
  }
  int written = 0;
  auto write = [&](std::string name, const std::string& bytes) {
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    const std::string path = (dir / (name + ".save")).string();
    if (std::string err = pw::files::WriteAtomic(path, bytes); !err.empty()) {
      std::fprintf(stderr, "write_save_corpus: %s\n", err.c_str());
      return false;
    }
    ++written;
    return true;
  };
  for (const ReadCase& c : AcceptedForms())
    if (!write("form-" + c.name, c.bytes)) return 1;
  std::mt19937 rng(1);
  for (std::size_t n : {0, 1, 4, 5, 7, 25, 30})
    if (!write("written-" + std::to_string(n) + "-items", EncodeSave(RandomRecord(rng, n))))
      return 1;
  std::printf("%d seed files in %s\n", written, dir.string().c_str());
  return 0;
}

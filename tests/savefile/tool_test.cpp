// The save inspector, run as the installed program would be.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/files/files.hpp"
#include "saves/format/save_file.hpp"
#include "tests/savefile/stream_builder.hpp"
#include "tests/savefile/temp_dir.hpp"

#ifdef PW_SAVE_TOOL

namespace {

using pw::saves::EncodeSave;
using pw::saves::Save;

// Runs the save tool as a separate process and checks its exit status, its two output streams and
// the files it leaves. A test puts its input into a scratch folder, has a command line built from
// plain words, and gets back an Outcome with what the process printed. Status 0 means success, 1
// that a file or the output could not be read or written, and 2 that the arguments or the JSON
// were refused. Records encoded inside the test process are the reference for what the tool reads
// and writes.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class SaveTool : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.File(name); }

  // A failed ASSERT in a helper returns from the helper alone, so the calling test is marked as
  // failed but still runs on.
  void Write(const std::string& name, const std::string& bytes) const {
    ASSERT_EQ(pw::files::WriteAtomic(Path(name), bytes), "");
  }

  // A file that cannot be read gives the text "<missing>", so a test can compare one string
  // whether it expects contents or no file.
  std::string Read(const std::string& name) const {
    return pw::files::ReadAll(Path(name)).value_or("<missing>");
  }

  // Arguments are file names inside the scratch folder or plain words.
  Outcome Tool(const std::vector<std::string>& args) const {
    // Single quotes keep spaces and empty words intact through the shell. A word must not hold a
    // single quote itself, as that would end the quoting early.
    std::string command = std::string("'") + PW_SAVE_TOOL + "'";
    for (const auto& arg : args) command += " '" + arg + "'";
    // Both streams go to fixed names, so each run overwrites the output of the one before; the
    // Outcome keeps its own copy.
    command += " > '" + Path("stdout") + "' 2> '" + Path("stderr") + "'";
    Outcome run;
    const int raw = std::system(command.c_str());
    // system() returns a wait status, which has to be unpacked. A shell that did not exit normally
    // gives -1, which no test accepts.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Read("stdout");
    run.err = Read("stderr");
    return run;
  }

  // `make` from JSON text into OUT_FILE "out.save".
  Outcome Make(const std::string& json) const {
    // Replaces in.json but does not clear out.save, so the result of an earlier call is still
    // there if this one is refused.
    Write("in.json", json);
    return Tool({"make", Path("in.json"), Path("out.save")});
  }

  // GoogleTest builds a new fixture for each test, so files never carry over from one test to the
  // next.
  pwtest::TempDir dir_;
};

// True when the first newline is also the last character: "bad\n" passes, while "a\nb\n" fails
// because its first newline is at 1 and its last character at 3.
bool OneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST_F(SaveTool, DumpsTheRecordAsJson) {
  Save r;
  r.savedItemStr = {"hair \"long\"", "Zo\xC3\xAB"};
  // The floats cover what plain JSON numbers lose: the sign of zero, the smallest subnormal,
  // infinities and NaN bits. Only the NaN 0x7FC00000 is printed as plain "NaN"; the other one
  // carries its bits.
  r.savedHueFlt = {0.1f, -0.0f};
  r.savedSatFlt = {0.5f, 1e-45f};
  r.savedBrightFlt = {3.4028235e38f, std::bit_cast<float>(0x7FC00000u)};
  r.savedContrastFlt = {-INFINITY, std::bit_cast<float>(0xFFC00001u)};
  r.charactername = "Mira";
  r.characterbio = "two\nlines";
  r.posetype = "girl2";
  Write("doll.save", EncodeSave(r));
  const Outcome run = Tool({"dump", Path("doll.save")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, R"js({
  "savedItemStr": ["hair \"long\"", "Zoë"],
  "savedHueFlt": [0.1, -0.0],
  "savedSatFlt": [0.5, 1e-45],
  "savedBrightFlt": [3.4028235e+38, "NaN"],
  "savedContrastFlt": ["-Infinity", "NaN(0xffc00001)"],
  "charactername": "Mira",
  "characterjob": "",
  "characterbio": "two\nlines",
  "characterzodiac": "",
  "posetype": "girl2"
}
)js");
}

TEST_F(SaveTool, LeavesOutWhatTheFileLacks) {
  std::vector<pwtest::Member> members = pwtest::SaveMembers();
  // The later index goes first. Erasing 2 before 9 would shift the rest down by one, and 9 would
  // no longer be posetype.
  members.erase(members.begin() + 9);
  members.erase(members.begin() + 2);
  pwtest::Stream s;
  // The null stands where characterjob is, and the dump is expected to show it as an empty string,
  // unlike the two erased members, whose keys are absent altogether.
  s.SaveHead(members).Ref(3).Ref(4).Ref(6).Ref(7).Str(8, "").Null().Str(10, "").Str(11, "");
  s.TextList(3, 13, 1).FloatList(4, 14, 1).FloatListWithId(6, 4, 14, 1);
  s.FloatListWithId(7, 4, 14, 1).StringArray(13, 1).Str(18, "a").FloatArray(14, {0.5f}).End();
  Write("old.save", s.b);
  const Outcome run = Tool({"dump", Path("old.save")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, R"js({
  "savedItemStr": ["a"],
  "savedHueFlt": [0.5],
  "savedBrightFlt": [0.5],
  "savedContrastFlt": [0.5],
  "charactername": "",
  "characterjob": "",
  "characterbio": "",
  "characterzodiac": ""
}
)js");
}

TEST_F(SaveTool, ReportsUnreadableFilesWithTheOffset) {
  std::string cut = pwtest::Stream().OneItemDoll().b;
  // One byte short is enough to make the file unreadable. The offset expected below depends on the
  // bytes OneItemDoll builds, so a change to that builder can move it.
  cut.pop_back();
  Write("cut.save", cut);
  Outcome run = Tool({"dump", Path("cut.save")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(OneLine(run.err)) << run.err;
  EXPECT_NE(run.err.find("(at byte 1498)"), std::string::npos) << run.err;

  run = Tool({"dump", Path("missing.save")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(OneLine(run.err)) << run.err;
  EXPECT_NE(run.err.find("no such file"), std::string::npos) << run.err;
}

TEST_F(SaveTool, DumpThenMakeGivesTheSameBytes) {
  const unsigned seed = std::random_device{}();
  // The seed differs on each run; the trace prints it on failure, so the same record can be built
  // again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  Save r;
  for (int i = 0; i < 200; ++i) {
    r.savedItemStr.push_back("item" + std::to_string(i));
    // Any bit pattern, NaNs and infinities included.
    r.savedHueFlt.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng())));
    r.savedSatFlt.push_back(std::uniform_real_distribution<float>(0, 1)(rng));
    // Shifting 32 random bits right by 9 leaves 23, so sign and exponent are zero and the value is
    // zero or subnormal.
    r.savedBrightFlt.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng() >> 9)));
    // The exponent runs from 0 - 149 to 275 - 149 = 126, giving powers of two from the smallest
    // subnormal up to 2^126.
    r.savedContrastFlt.push_back(std::ldexp(1.0f, static_cast<int>(rng() % 276) - 149));
  }
  r.savedBrightFlt.back() = 3.4028235e38f;
  r.charactername = "\xE2\x98\x85 star";
  r.characterzodiac = "\x01\x1F control";
  const std::string original = EncodeSave(r);
  Write("a.save", original);
  const Outcome dump = Tool({"dump", Path("a.save")});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const Outcome make = Make(dump.out);
  ASSERT_EQ(make.status, 0) << make.err;
  EXPECT_EQ(make.err, "");
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two long binary strings.
  EXPECT_TRUE(Read("out.save") == original);
}

TEST_F(SaveTool, MakeFillsMissingKeysFromANewRecord) {
  ASSERT_EQ(
      Make(R"js({"savedItemStr": ["a"], "savedHueFlt": [0.25], "charactername": "Ann"})js").status,
      0);
  // Keys absent from the JSON must end up as a default-constructed Save has them, so only the
  // three given members are set here.
  Save expected;
  expected.savedItemStr = {"a"};
  expected.savedHueFlt = {0.25f};
  expected.charactername = "Ann";
  EXPECT_EQ(Read("out.save"), EncodeSave(expected));

  ASSERT_EQ(Make("{}").status, 0);
  EXPECT_EQ(Read("out.save"), EncodeSave(Save{}));
}

TEST_F(SaveTool, MakeRefusesBadJsonAndWritesNothing) {
  // Among these, 1e39 is above the largest float, 0x3f800000 is the bit pattern of 1.0 and so no
  // NaN, 0x7fc0000 has seven hex digits, and the last key ends in a space.
  const char* bad[] = {
      "",
      "{",
      "[1, 2]",
      R"js({"savedItemStr": "a"})js",
      R"js({"savedItemStr": [1]})js",
      R"js({"savedHueFlt": [0.5, "x"]})js",
      R"js({"savedHueFlt": [true]})js",
      R"js({"savedHueFlt": [1e39]})js",
      R"js({"savedHueFlt": [-1e400]})js",
      R"js({"savedHueFlt": ["NaN(0x3f800000)"]})js",
      R"js({"savedHueFlt": ["NaN(0x7fc0000)"]})js",
      R"js({"savedSatFlt": {"0": 1}})js",
      R"js({"posetype": null})js",
      R"js({"charactername": 5})js",
      R"js({"charactername ": "typo"})js",
  };
  for (const char* json : bad) {
    SCOPED_TRACE(json);
    const Outcome run = Make(json);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(OneLine(run.err)) << run.err;
    EXPECT_FALSE(pw::files::Exists(Path("out.save")));
  }

  // An existing file is left as it was.
  Write("out.save", "old");
  EXPECT_EQ(Make(R"js({"posetype": 2})js").status, 2);
  EXPECT_EQ(Read("out.save"), "old");
}

TEST_F(SaveTool, MakeAcceptsTheLargestFloatsAndSpecialValues) {
  // Ten items go with ten hues because the counts must agree. 3.40282356e38 lies below the
  // midpoint between the largest float and 2^128, so it rounds down to 0x7F7FFFFF; 1e-50 becomes
  // 0; 16777217 is 2^24 + 1, a tie that rounds to the even 16777216, 0x4B800000.
  ASSERT_EQ(Make(R"js({"savedItemStr": ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j"],
                     "savedHueFlt": [3.40282356e38, -3.4028235e38, 1.4e-45, 1e-50,
                     "NaN", "Infinity", "-Infinity", "NaN(0xFFC00001)", -0.0, 16777217]})js")
                .status,
            0);
  const auto back = pw::saves::ReadSaveFile(Path("out.save"));
  ASSERT_TRUE(back) << back.error.Message();
  // Bits are compared because NaN is unequal to itself and -0.0 equals 0.0.
  std::vector<std::uint32_t> bits;
  for (float f : back.record->savedHueFlt) bits.push_back(std::bit_cast<std::uint32_t>(f));
  EXPECT_EQ(bits, (std::vector<std::uint32_t>{0x7F7FFFFF, 0xFF7FFFFF, 0x00000001, 0, 0x7FC00000,
                                              0x7F800000, 0xFF800000, 0xFFC00001, 0x80000000,
                                              0x4B800000}));
}

TEST_F(SaveTool, MakeReportsAFileItCannotWrite) {
  Write("in.json", "{}");
  const Outcome run = Tool({"make", Path("in.json"), Path("no-folder") + "/out.save"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(OneLine(run.err)) << run.err;
  EXPECT_EQ(Tool({"make", Path("missing.json"), Path("out.save")}).status, 1);
}

TEST_F(SaveTool, HelpVersionAndUsageErrors) {
  const Outcome help = Tool({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(help.out.rfind("Usage: pinwheel-save dump FILE", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  const Outcome version = Tool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("pinwheel-save ", 0), 0u) << version.out;

  // GNU style: one line saying what was wrong, then where to look.
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{}, "missing command"},
      {{"dump"}, "dump: missing FILE"},
      {{"dump", "a", "b"}, "dump: unexpected argument 'b'"},
      {{"make", "a"}, "make: missing OUT_FILE"},
      {{"show", "a"}, "unknown command 'show'"},
      {{"--frob"}, "unrecognized option '--frob'"},
      {{"--help", "x"}, "unexpected argument 'x'"},
  };
  for (const Case& c : cases) {
    const Outcome run = Tool(c.args);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("pinwheel-save: ", 0), 0u) << run.err;
    const std::string tail = "\nTry 'pinwheel-save --help' for more information.\n";
    // The tail holds two newlines, so a count of two in all means that exactly one line comes
    // before it.
    EXPECT_TRUE(run.err.size() > tail.size() &&
                run.err.compare(run.err.size() - tail.size(), tail.size(), tail) == 0 &&
                std::count(run.err.begin(), run.err.end(), '\n') == 2)
        << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST_F(SaveTool, MakeWantsOneColourValuePerItem) {
  const Outcome run = Make(R"({"savedItemStr": ["a", "b"], "savedHueFlt": [0.5]})");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("savedHueFlt has 1 values for 2 items"), std::string::npos) << run.err;
  EXPECT_EQ(Read("out.save"), "<missing>");
  // Lists that are left out are not held to the item count: brightness and contrast are missing
  // here and the save is still made.
  EXPECT_EQ(Make(R"({"savedItemStr": ["a"], "savedHueFlt": [0.5], "savedSatFlt": [1]})").status, 0);
}

TEST_F(SaveTool, DumpOfWhatIsNoSaveFileNamesWhatItIs) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);  // reading it would wait for ever
  // One byte over the limit, the smallest size that must be refused.
  Write("huge.save", std::string(pw::files::kSaveLimit + 1, 'x'));
  const std::pair<std::string, const char*> cases[] = {
      {dir_.File(""), "is a folder"},
      {Path("pipe"), "is a pipe"},
      {"/dev/zero", "is a device"},
      {Path("huge.save"), "is larger than 4 MiB"},
  };
  for (const auto& [file, says] : cases) {
    SCOPED_TRACE(file);
    const Outcome run = Tool({"dump", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(OneLine(run.err)) << run.err;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
  }
}

TEST_F(SaveTool, MakeRefusesASaveTheGameCouldNotRead) {
  // 300,000 names of 10 letters: far more than the game reads from one slot.
  std::string names;
  // Each name takes 13 bytes of JSON with its comma, about 3.9 million in all and still under 4
  // MiB (4,194,304). It is therefore the encoded save that passes the limit, not the input text.
  for (int i = 0; i < 300000; ++i) names += std::string(i ? "," : "") + "\"abcdefghij\"";
  const Outcome run = Make("{\"savedItemStr\": [" + names + "]}");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(OneLine(run.err)) << run.err;
  EXPECT_NE(run.err.find("more than the game reads (4 MiB)"), std::string::npos) << run.err;
  EXPECT_EQ(Read("out.save"), "<missing>");
}

TEST_F(SaveTool, OutputThatCannotBeWrittenIsAnError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_EQ(Make(R"({"savedItemStr": ["a"]})").status, 0);
  for (const std::string& args :
       {std::string("--help"), std::string("--version"), "dump '" + Path("out.save") + "'"}) {
    // Writes to /dev/full fail as on a full disk. Tool() cannot be used here because it sends
    // standard output to a file of its own.
    const int raw = std::system(
        (std::string("'") + PW_SAVE_TOOL + "' " + args + " > /dev/full 2> '" + Path("err") + "'")
            .c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << args;
    EXPECT_NE(Read("err").find("cannot write the output"), std::string::npos) << args;
  }
}

}  // namespace

#endif  // PW_SAVE_TOOL

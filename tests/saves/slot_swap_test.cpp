// A backup's dolls go into their slots all or not at all: stopped after any step (as a
// kill stops it), the next start leaves every slot either as it was or as the backup has
// it, and a failure before the switch changes nothing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.hpp"
#include "saves/slot_swap.hpp"
#include "tests/savefile/temp_dir.hpp"

namespace pw::saves {
namespace {

namespace fs = std::filesystem;

class SlotSwapTest : public ::testing::Test {
 protected:
  // Slots 1 to 3 hold old dolls with pictures; slot 4 is empty.
  void SetUp() override { Reset(); }
  void Reset() {
    for (auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    for (int n = 1; n <= 3; ++n) {
      files::WriteAtomic(Slot(n), "old doll " + std::to_string(n));
      files::WriteAtomic(Slot(n) + ".png", "old picture " + std::to_string(n));
    }
  }
  std::string Slot(int n) const { return dir.File("slotsave" + std::to_string(n)); }
  // Every file of the folder with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir.path()))
      out[e.path().filename()] = files::ReadAll(e.path().string()).value_or("<not a file>");
    return out;
  }
  // Slots 1, 2 and 4 from a backup: 1 and 4 with their pictures, 2 without.
  const std::vector<SlotWrite> writes = {{1, "new doll 1", "new picture 1"},
                                         {2, "new doll 2", ""},
                                         {4, "new doll 4", "new picture 4"}};
  std::map<std::string, std::string> Before() const {
    return {{"slotsave1", "old doll 1"}, {"slotsave1.png", "old picture 1"},
            {"slotsave2", "old doll 2"}, {"slotsave2.png", "old picture 2"},
            {"slotsave3", "old doll 3"}, {"slotsave3.png", "old picture 3"}};
  }
  std::map<std::string, std::string> After() const {
    return {{"slotsave1", "new doll 1"},        {"slotsave1.png", "new picture 1"},
            {"slotsave2", "new doll 2"},        {"slotsave3", "old doll 3"},
            {"slotsave3.png", "old picture 3"}, {"slotsave4", "new doll 4"},
            {"slotsave4.png", "new picture 4"}};
  }
  pwtest::TempDir dir;
};

TEST_F(SlotSwapTest, EverySlotChangesTogether) {
  EXPECT_EQ(ReplaceSlots(dir.path(), writes).outcome, SwapResult::Outcome::kDone);
  EXPECT_EQ(Files(), After());
  EXPECT_EQ(FinishSlotSwap(dir.path()), "") << "nothing left to do";
}

TEST_F(SlotSwapTest, StoppedAfterAnyStepTheNextStartGivesAllOrNothing) {
  int steps = 0;
  ReplaceSlots(dir.path(), writes, [&] { ++steps; });
  ASSERT_GT(steps, 6);
  for (int stop = 1; stop <= steps; ++stop) {
    SCOPED_TRACE("stopped after step " + std::to_string(stop));
    Reset();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int step = 0;
      ReplaceSlots(dir.path(), writes, [&] {
        if (++step == stop) ::_exit(0);  // as sudden as a kill: nothing runs after it
      });
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    FinishSlotSwap(dir.path());
    const auto now = Files();
    EXPECT_TRUE(now == Before() || now == After()) << [&] {
      std::string listing;
      for (auto& [name, bytes] : now) listing += name + ": " + bytes + "\n";
      return listing;
    }();
  }
}

TEST_F(SlotSwapTest, AFailureBeforeTheSwitchChangesNothing) {
  struct Case {
    const char* what;
    const char* folder;  // a folder where a file must go
  } cases[] = {
      {"a folder in a slot's place", "slotsave4"},
      {"a slot's new file cannot be written", "slotsave2.incoming"},
      {"a picture cannot be written", "slotsave4.png.incoming"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    fs::create_directory(dir.File(c.folder));
    const SwapResult r = ReplaceSlots(dir.path(), writes);
    EXPECT_EQ(r.outcome, SwapResult::Outcome::kUnchanged);
    EXPECT_NE(r.error, "");
    auto now = Files();
    now.erase(c.folder);
    EXPECT_EQ(now, Before());
  }
}

TEST_F(SlotSwapTest, ADamagedMarkerOrFilesWithoutOneAreTakenAway) {
  files::WriteAtomic(Slot(2) + ".incoming", "half a backup");
  files::WriteAtomic(dir.File("slots.commit"), "pinwheel-style slots 1\n2 -\n");  // no end
  EXPECT_NE(FinishSlotSwap(dir.path()), "");
  EXPECT_EQ(Files(), Before());
}

}  // namespace
}  // namespace pw::saves

// The real game under faults: a data folder it cannot write, a full disk, a kill in the
// middle of saving, damaged settings and damaged content. Each run is offscreen and
// scripted; what the player would see is checked through the script and the game's log.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

#include "platform/files/picture_file.hpp"
#include "saves/format/kept_look.hpp"
#include "saves/format/look_code.hpp"
#include "saves/format/save_file.hpp"
#include "saves/slot_picture.hpp"
#include "tests/e2e/e2e_support.hpp"

namespace pw::e2e {
namespace {

namespace fs = std::filesystem;

// Into the dress-up scene from either menu screen, with one hairstyle put on.
const std::string kToTheGame =
    "frames 3\n"
    "tap #Menu.GameScene\n"
    "wait 3\n"
    "expect-scene Game\n"
    "tap Group_hair\n"
    "frames 2\n"
    "tap item3\n"
    "frames 2\n";

const std::string kSaveIntoSlot1 =
    "tap SaveBtn\n"
    "wait 1\n"
    "tap /slotsave1\n"
    "wait 1\n";

const std::string kPhoto =
    "tap BackBtn\n"
    "wait 1\n"
    "tap CameraBtn\n"
    "wait 1\n"
    "tap AcceptBtn\n"
    "wait 2\n";

// A tmpfs mounted for one test; only root may mount, and a container may forbid it.
class Tmpfs {
 public:
  Tmpfs(const fs::path& at, const std::string& options) : at_(at) {
    fs::create_directories(at);
    if (::geteuid() != 0) return;
    std::string cmd =
        "mount -t tmpfs -o " + options + " pinwheel-faults " + Quote(at.string()) + " 2>/dev/null";
    mounted_ = std::system(cmd.c_str()) == 0;
  }
  ~Tmpfs() {
    if (mounted_) std::system(("umount " + Quote(at_.string())).c_str());
  }
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path at_;
  bool mounted_ = false;
};

class Faults : public ::testing::Test {
 protected:
  RunResult Play(const std::string& script, const std::string& content = PW_SOURCE_CONTENT_DIR) {
    Spit(dir / "s.pw", script);
    return RunGame(dir, "--data-dir data --script s.pw", content);
  }
  // Plays until the dolls are saved into slot 1 once, as a player would before a fault.
  void SaveADoll() {
    auto r = Play(kToTheGame + kSaveIntoSlot1 + "expect-text Notif \"Doll is saved!\"\nquit\n");
    ASSERT_EQ(r.code, 0) << r.output;
    ASSERT_TRUE(fs::exists(dir / "data/slotsave1"));
  }
  std::string Data(const std::string& name) { return Slurp(dir / "data" / name); }
  // Starts the game on s.pw without waiting for it; what it says goes to out.txt.
  pid_t Launch() {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("SDL_RENDER_DRIVER", "software", 1);
      ::setenv("PINWHEEL_CONTENT_DIR", PW_SOURCE_CONTENT_DIR, 1);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
      std::freopen("out.txt", "w", stdout);
      std::freopen("out.txt", "a", stderr);
      ::execl(PW_GAME_EXE, PW_GAME_EXE, "--data-dir", "data", "--script", "s.pw", nullptr);
      ::_exit(127);
    }
    return pid;
  }
  // Waits until `ready` holds while the game runs; false when it ended without it or a
  // minute passed. A game that ended is left for the caller to reap, with its status.
  template <class Ready>
  bool WhileRunning(pid_t pid, Ready ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ready()) {
      siginfo_t ended{};
      if (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
          ended.si_pid != 0)
        return ready();
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; ++at) ++n;
    return n;
  }
  // A copy of the authored content with one scene replaced.
  std::string ContentWithScene(const std::string& scene, const std::string& text) {
    const fs::path content = dir / "content";
    fs::create_directories(content / "scenes");
    for (auto& e : fs::directory_iterator(PW_SOURCE_CONTENT_DIR)) {
      if (e.path().filename() == "scenes") continue;
      fs::create_symlink(e.path(), content / e.path().filename());
    }
    for (auto& e : fs::directory_iterator(fs::path(PW_SOURCE_CONTENT_DIR) / "scenes"))
      fs::copy_file(e.path(), content / "scenes" / e.path().filename());
    Spit(content / "scenes" / (scene + ".json"), text);
    return content.string();
  }
  TempDir dir;
};

TEST_F(Faults, ADataFolderThatCannotBeWrittenIsToldOnceAndEverySaveSaysSo) {
  // The folder is a regular file; then a read-only folder (a read-only mount for root,
  // whom folder permissions do not stop).
  Spit(dir / "data", "not a folder");
  const std::string script = kToTheGame + kSaveIntoSlot1 +
                             "expect-text Notif \"This doll couldn't be saved.\"\n" + kPhoto +
                             "expect-hidden SharingNotif\nexpect-shown SaveBtn\nquit\n";
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant == 0 ? "a file in the folder's place" : "a read-only folder");
    std::optional<Tmpfs> readOnly;
    if (variant == 1) {
      fs::remove(dir / "data");
      readOnly.emplace(dir / "data", "ro,size=64k");
      if (!readOnly->mounted()) {
        if (::geteuid() == 0) continue;  // cannot mount here: the first variant stands alone
        fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
      }
    }
    auto r = Play(script);
    EXPECT_EQ(r.code, 0) << r.output;
    // Told once, at start, in plain words.
    EXPECT_EQ(Count(r.output, "Alert: Nothing can be saved"), 1u) << r.output;
    EXPECT_EQ(Count(r.output, "Alert: Changes not kept"), 0u) << "told once is enough";
    EXPECT_EQ(r.output.find("Alert: Nothing can be saved: Saved dolls, settings and photos will "
                            "not be kept: the game cannot write its files.\n"),
              r.output.find("Alert: Nothing can be saved"))
        << "no path and no system error in the alert";
    EXPECT_NE(r.output.find("Saved dolls, settings and photos will not be kept"),
              std::string::npos);
    EXPECT_NE(r.output.find("Alert: Photo not saved"), std::string::npos) << r.output;
    if (variant == 1 && !readOnly->mounted()) fs::permissions(dir / "data", fs::perms::owner_all);
  }
}

TEST_F(Faults, AFullDiskKeepsTheOldDollAndRefusesThePhotoOpenly) {
  Tmpfs disk(dir / "data", "size=512k");
  SaveADoll();
  const std::string before = Data("slotsave1");
  const std::string settingsBefore = Data("settings.json");
  if (disk.mounted()) {
    // Fill what is left of the disk.
    std::system(
        ("dd if=/dev/zero of=" + Quote((dir / "data/filler").string()) + " bs=4k 2>/dev/null")
            .c_str());
  }
  // Another hairstyle, saved over the first doll.
  std::string script = kToTheGame + "tap item4\nframes 2\n" + kSaveIntoSlot1 +
                       "tap #GameCore.ReplaceSave\nwait 1\n"
                       "expect-text Notif \"This doll couldn't be saved.\"\n" +
                       kPhoto + "expect-hidden SharingNotif\nexpect-shown SaveBtn\nquit\n";
  RunResult r;
  if (disk.mounted()) {
    r = Play(script);
  } else {
    // No mount allowed: no file may grow at all, which is what a full disk does to writes.
    Spit(dir / "s.pw", script);
    std::string cmd = "cd " + Quote(dir.path().string()) +
                      " && bash -c 'set -o pipefail; (ulimit -f 0; "
                      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
                      "PINWHEEL_CONTENT_DIR=" +
                      std::string(PW_SOURCE_CONTENT_DIR) + " exec " + PW_GAME_EXE +
                      " --data-dir data --script s.pw) 2>&1 | cat > out.txt'";
    int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = Slurp(dir / "out.txt");
  }
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Alert: Photo not saved"), std::string::npos) << r.output;
  EXPECT_EQ(Data("slotsave1"), before) << "the old doll is kept whole";
  EXPECT_EQ(Data("settings.json"), settingsBefore);
  for (auto& e : fs::directory_iterator(dir / "data"))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
        << e.path() << " left behind";
}

TEST_F(Faults, ADiskThatFillsDuringPlayIsToldOnceAndTheKeptLookStaysWhole) {
  Tmpfs disk(dir / "data", "size=512k");
  if (!disk.mounted()) GTEST_SKIP() << "a disk of its own needs root and a mount";
  // Dressing on: a new hairstyle every two seconds, each kept a second later.
  std::string script = kToTheGame + "wait 2\n";
  for (int i = 0; i < 12; ++i) script += "tap item" + std::to_string(4 + i % 3) + "\nwait 2\n";
  Spit(dir / "s.pw", script + "quit\n");
  pid_t pid = Launch();
  ASSERT_GE(pid, 0);
  const fs::path kept = dir / "data/doll-in-progress.json";
  ASSERT_TRUE(WhileRunning(pid, [&] { return fs::exists(kept); })) << Slurp(dir / "out.txt");
  std::system(("dd if=/dev/zero of=" + Quote((dir / "data/filler").string()) + " bs=4k 2>/dev/null")
                  .c_str());
  // Read once the game has met the full disk: a look it was keeping while the disk filled
  // may still land (and the file it replaces frees room for one more), but after its first
  // failed write nothing can free room again.
  ASSERT_TRUE(WhileRunning(pid, [&] {
    return Slurp(dir / "out.txt").find("The doll in progress could not be kept") !=
           std::string::npos;
  })) << Slurp(dir / "out.txt");
  const std::string before = Slurp(kept);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const std::string out = Slurp(dir / "out.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_EQ(Count(out, "Alert: Changes not kept: "), 1u) << out;
  EXPECT_EQ(Count(out, "Alert: Nothing can be saved"), 0u) << "the disk was not full at start";
  EXPECT_NE(out.find("The doll in progress could not be kept"), std::string::npos) << out;
  EXPECT_EQ(Slurp(kept), before) << "the last look kept is whole";
  // The next start finds no room at all, and says so before play.
  fs::remove(dir / "data/filler");
  std::system(("dd if=/dev/zero of=" + Quote((dir / "data/filler").string()) + " bs=4k 2>/dev/null")
                  .c_str());
  auto r = Play("frames 3\nquit\n");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Alert: Nothing can be saved: Saved dolls, settings and photos will "
                          "not be kept: the device is full."),
            std::string::npos)
      << r.output;
}

TEST_F(Faults, AKillDuringRepeatedSavesLeavesEverySlotWhole) {
  auto save = [](int slot, bool replace) {
    return "tap SaveBtn\nframes 2\ntap /slotsave" + std::to_string(slot) + "\nframes 1\n" +
           (replace ? "tap #GameCore.ReplaceSave\nframes 1\n" : "") + "tap BackBtn\nframes 2\n";
  };
  auto r = Play(kToTheGame + save(1, false) + save(2, false) + save(3, false) + "quit\n");
  ASSERT_EQ(r.code, 0) << r.output;
  // The three slots saved over and over, each time with another hairstyle.
  std::string script = kToTheGame;
  for (int round = 0; round < 60; ++round)
    for (int slot = 1; slot <= 3; ++slot)
      script +=
          "tap item" + std::to_string(3 + (round + slot) % 3) + "\nframes 1\n" + save(slot, true);
  script += "quit\n";
  Spit(dir / "s.pw", script);

  std::mt19937 rng(std::random_device{}());
  for (int kill = 0; kill < 3; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    struct stat was {};
    ::stat((dir / "data/slotsave1").c_str(), &was);
    pid_t pid = Launch();
    ASSERT_GE(pid, 0);
    // Once the saves are going (slot 1 has been replaced), a moment later, kill -9.
    ASSERT_TRUE(WhileRunning(pid,
                             [&] {
                               struct stat now {};
                               return ::stat((dir / "data/slotsave1").c_str(), &now) == 0 &&
                                      now.st_ino != was.st_ino;
                             }))
        << "the game ended early:\n"
        << Slurp(dir / "out.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 400));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game was not running any more";

    for (int slot = 1; slot <= 3; ++slot) {
      const fs::path file = dir / "data" / ("slotsave" + std::to_string(slot));
      auto read = saves::ReadSaveFile(file.string());
      ASSERT_TRUE(read.record) << file << ": " << read.error.Message();
      EXPECT_FALSE(read.record->savedItemStr.empty()) << file;
    }
  }
  // The next start clears what the kills left half-written, and the load page shows each
  // slot with a picture of the doll it holds (a kill between a save and its picture left
  // an older one).
  r = Play(kToTheGame + "tap LoadBtn\nwait 1\nquit\n");
  ASSERT_EQ(r.code, 0) << r.output;
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string name = "slotsave" + std::to_string(slot);
    EXPECT_EQ(files::ReadPictureNote(Data(name + ".png"), files::kPictureNoteKeyword),
              saves::SavePictureNote(Data(name)))
        << name;
  }
  for (auto& e : fs::directory_iterator(dir / "data")) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " left behind";
    EXPECT_EQ(name.find(".part"), std::string::npos) << name << " left behind";
  }
}

TEST_F(Faults, BackupsNeverReplaceOneAnotherAndLeaveNothingBehind) {
  SaveADoll();
  // What an earlier backup killed half-way left, beside a file of the player's own.
  const fs::path downloads = dir / "data/downloads";
  fs::create_directories(downloads);
  const char* leftovers[] = {"pinwheel-dolls-20240101_10-00-00.pwdolls.tmp99999999-1",
                             ".pinwheel-dolls-20240101_10-00-00.pwdolls.part99999999-2"};
  for (const char* name : leftovers) Spit(downloads / name, "half a backup");
  Spit(downloads / "homework.txt.tmp99999999-1", "the player's");
  // Two backups in one second.
  auto r = Play(kToTheGame +
                "tap SaveBtn\nwait 1\ntap BackupBtn\nframes 1\ntap BackupBtn\n"
                "frames 1\nexpect-text Notif \"Backed up to Downloads\"\nquit\n");
  ASSERT_EQ(r.code, 0) << r.output;
  std::vector<std::string> backups;
  for (auto& e : fs::directory_iterator(downloads)) backups.push_back(e.path().filename());
  std::sort(backups.begin(), backups.end());
  ASSERT_EQ(backups.size(), 3u) << r.output;
  EXPECT_EQ(backups[0], "homework.txt.tmp99999999-1");
  EXPECT_TRUE(backups[1].starts_with("pinwheel-dolls-") && backups[1].ends_with(".pwdolls"));
  EXPECT_NE(backups[1], backups[2]);
  EXPECT_EQ(Slurp(downloads / backups[1]), Slurp(downloads / backups[2]));
}

TEST_F(Faults, ALookFromOutsideNeverCrashesTheGameNorCostsADoll) {
  // Slots put there by hand: a friend's newer doll made only of pieces this game lacks, a
  // doll without pieces, and one whose colours no slider makes.
  saves::Save newer, bare, odd;
  newer.savedItemStr = {"wings_of_a_newer_game", "crown_of_a_newer_game"};
  odd.savedItemStr = {"hair05"};
  odd.savedHueFlt = {std::numeric_limits<float>::quiet_NaN()};
  fs::create_directories(dir / "data");
  for (auto [n, record] : {std::pair{1, newer}, {2, bare}, {3, odd}})
    Spit(dir / "data" / ("slotsave" + std::to_string(n)), saves::EncodeSave(record));
  // A friend's code of a doll in colours of 3e38.
  saves::Save record = odd;
  record.savedHueFlt = {3e38f};
  const std::string code = saves::EncodeLookCode(saves::LookOfSave(record));
  const std::string kNothing =
      "Nothing she wears is in this game. Her look may come from a newer version.";
  const std::string kBadNumbers = "This look has colours or places that the game can't make.";
  auto r = Play(kToTheGame + "tap LoadBtn\nwait 1\n" +  // every card draws its slot's picture
                "tap /slotsave1\nframes 2\nexpect-text Notif \"" + kNothing + "\"\n" +
                "tap /slotsave3\nframes 2\nexpect-text Notif \"" + kBadNumbers + "\"\n" +
                "tap BackBtn\nwait 1\ntap ShareLookBtn\nframes 2\ntap CodeField\ntype " + code +
                "\ntap UseCodeBtn\nframes 2\nexpect-text Message \"" + kBadNumbers + "\"\n" +
                "tap ShareClose\nwait 1\n"
                // A sticker on show, dragged further than any finger could (the tip over the
                // stage closed first: a touch on it only closes it).
                "tap #TipGame.SelfHide\nframes 2\n"
                "tap text\nframes 2\ntap sticker01\nframes 2\ndrag 940 260 1040 260 0.5\n"
                "frames 2\ndrag 1040 260 1e39 260 0.5\n"
                "wait 2\nquit\n");
  ASSERT_EQ(r.code, 0) << r.output;
  for (int n : {1, 2, 3})
    EXPECT_EQ(Data("slotsave" + std::to_string(n)), saves::EncodeSave(n == 1   ? newer
                                                                      : n == 2 ? bare
                                                                               : odd))
        << "a slot keeps its bytes";
  EXPECT_FALSE(fs::exists(dir / "data/slotsave4")) << "the refused code went nowhere";
  // The doll in progress reads back at the next start, the sticker on the stage.
  r = Play("frames 3\ntap #Menu.GameScene\nwait 3\nexpect-scene Game\nquit\n");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("was not brought back"), std::string::npos) << r.output;
  auto kept = saves::DecodeKeptLook(Data("doll-in-progress.json"), nullptr);
  ASSERT_TRUE(kept);
  for (const saves::LookSticker& sticker : *kept->stickers) {
    EXPECT_TRUE(std::isfinite(sticker.position[0]) && std::fabs(sticker.position[0]) <= 960)
        << sticker.name;
    if (sticker.name == "sticker01") {
      EXPECT_TRUE(sticker.shown);
      EXPECT_EQ(sticker.position[0], -20 + 100) << "the first drag moved it, the second not";
    }
  }
}

TEST_F(Faults, DamagedSettingsNeverCostADollsName) {
  SaveADoll();
  // Odd values beside the slot's: the doll's name must still show, and the tutorial
  // must not come back.
  Spit(dir / "data/settings.json",
       R"({"version": 1, "values": {"/slotsave1": 5, "x": 1.5, "n": null, "music": 4294967296,
           "EUChecked": "x", "TutorialVer18": 1}})");
  const std::string seeTheSlot =
      "frames 3\ntap #Menu.GameScene\nwait 3\nexpect-scene Game\n"
      "tap LoadBtn\nwait 1\nexpect-text /slotsave1 \"Your Character\"\nquit\n";
  auto r = Play("frames 3\nexpect-shown PlayBtn\n" + seeTheSlot);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("stored setting \"x\" dropped"), std::string::npos) << r.output;

  // Files that are no settings at all, one after the other: each is kept aside, none over
  // another, and the slot still shows its doll.
  const std::string first = "{\"values\": {\"/slotsave1\": \"Mia\"", second = "\x89PNG garbage";
  Spit(dir / "data/settings.json", first);
  r = Play(seeTheSlot);
  EXPECT_EQ(r.code, 0) << r.output;
  Spit(dir / "data/settings.json", second);
  r = Play(seeTheSlot);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Data("settings.json.corrupt"), first);
  EXPECT_EQ(Data("settings.json.corrupt-2"), second);

  // A pipe where the settings file should be must not stop the game from starting.
  fs::remove(dir / "data/settings.json");
  ASSERT_EQ(::mkfifo((dir / "data/settings.json").c_str(), 0600), 0);
  r = Play("frames 3\nexpect-scene Menu\nquit\n");
  EXPECT_EQ(r.code, 0) << r.output;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
  return text;
}

TEST_F(Faults, DamagedContentMetAtASceneChangeEndsWithAMessageNamingFileAndPath) {
  const std::string game = Slurp(fs::path(PW_SOURCE_CONTENT_DIR) / "scenes/Game.json");
  struct Case {
    const char* what;
    std::string text;
    const char* named;  // in the message, beside the file's name
  } cases[] = {
      {"a truncated scene", game.substr(0, game.size() / 2), "not valid JSON"},
      {"a field of the wrong type", "{\"scene\": \"Game\", \"objects\": [{\"name\": 5}]}",
       "/objects/0/name"},
      {"a sound file that is not there",
       Replaced(game, "sound/camera.wav", "sound/no-such-sound.wav"), "sound/no-such-sound.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "content");
    const std::string content = ContentWithScene("Game", c.text);
    auto r = Play("frames 3\ntap #Menu.GameScene\nwait 10\nquit\n", content);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Alert: Pinwheel Style cannot go on"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scenes/Game.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
  }
}

TEST_F(Faults, AScriptThatIsNoFileIsRefused) {
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  for (const char* script : {"folder", "pipe"}) {
    auto r = RunGame(dir, std::string("--data-dir data --script ") + script, PW_SOURCE_CONTENT_DIR);
    EXPECT_EQ(r.code, 1) << script << ": " << r.output;
    EXPECT_NE(r.output.find("cannot read the script"), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace pw::e2e

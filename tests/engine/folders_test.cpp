// The XDG user folders (pictures, downloads): the environment first, then user-dirs.dirs,
// and never a folder at the root when there is no home.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/engine.hpp"
#include "tests/support/env.hpp"

namespace pw {
namespace {

namespace fs = std::filesystem;

TEST(UserDirs, ReadFromTheUserDirsFile) {
  // name is the middle of the XDG variable, as PICTURES in XDG_PICTURES_DIR; an empty want means
  // that no folder is found.
  struct Case {
    const char* text;
    const char* name;
    const char* home;
    std::string want;
  };
  for (const Case& c : {
           Case{"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "PICTURES", "/home/ann",
                "/home/ann/Pictures"},
           Case{"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"",
                "PICTURES", "/home/ann", "/home/ann/Bilder"},
           Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOWNLOAD_DIR=\"$HOME/Téléchargements/\"\n",
                "DOWNLOAD", "/home/ann", "/home/ann/Téléchargements"},
           Case{"XDG_PICTURES_DIR=\"/media/photos/\"\n", "PICTURES", "/home/ann", "/media/photos"},
           Case{"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "PICTURES", "/home/ann",
                "/home/ann/My \"Pics\""},
           Case{"XDG_PICTURES_DIR=\"relative\"\n", "PICTURES", "/home/ann", ""},
           Case{"XDG_PICTURES_DIR=\"$HOMEWORK\"\n", "PICTURES", "/home/ann", ""},
           Case{"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", "DOWNLOAD", "", ""},
           Case{"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "DOWNLOAD", "/home/ann", ""},
           Case{"", "PICTURES", "/home/ann", ""},
       }) {
    // Besides the plain lines, the cases cover a dropped trailing slash, unescaped quotes, a
    // relative path refused, $HOMEWORK not taken for $HOME, and an empty home, which must give
    // nothing and not /Downloads.
    EXPECT_EQ(UserDirFromUserDirs(c.text, c.name, c.home), c.want) << c.text;
  }
}

using pwtest::Env;

TEST(UserDirs, TheEnvironmentComesFirstThenTheConfigFolder) {
  // The process id keeps runs that share the temp folder apart.
  const fs::path config = fs::temp_directory_path() / ("pw_config_" + std::to_string(::getpid()));
  fs::create_directories(config);
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // looked up.
  std::ofstream(config / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"/srv/from-the-file\"\n";
  Env env;
  env.Set("XDG_CONFIG_HOME", config.c_str());
  env.Set("XDG_DOWNLOAD_DIR", "/srv/from-the-environment/");
  EXPECT_EQ(XdgUserDir("DOWNLOAD"), "/srv/from-the-environment");
  // A value that is not absolute counts as unset, so the lookup goes on to the file.
  env.Set("XDG_DOWNLOAD_DIR", "relative/is/ignored");
  EXPECT_EQ(XdgUserDir("DOWNLOAD"), "/srv/from-the-file");
  env.Set("XDG_DOWNLOAD_DIR", nullptr);
  EXPECT_EQ(XdgUserDir("DOWNLOAD"), "/srv/from-the-file");
  // The file has no line for PICTURES, and the answer is empty text instead of a guessed folder.
  EXPECT_EQ(XdgUserDir("PICTURES"), "");
  fs::remove_all(config);
}

}  // namespace
}  // namespace pw

#pragma once
// The command line of pinwheel-style.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cli/cli.hpp"

namespace pw::app {

struct Options {
  bool help = false;
  bool version = false;
  /// Saves, settings and photo files go here instead of the XDG data folder; the gallery
  /// becomes DIR/gallery.
  std::string dataDir;
  int windowWidth = 0;  ///< 0: fit the display
  int windowHeight = 0;
  bool fullscreen = false;
  /// Answers the ads package's EEA question with "in the EEA", so that the consent
  /// panel shows on a desktop.
  bool inEea = false;
  /// A script of input and checks to run instead of playing (see script.hpp).
  std::string script;
  /// Random play: this many taps, drags, pinches and Back presses; 0 for none.
  int soak = 0;
  uint64_t seed = 0;
  bool seedGiven = false;
  /// Prints start-up and frame timings (see bench/).
  bool bench = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  ///< empty when the command line is fine
};

/// Parses the arguments after the program name. "--name value" and "--name=value" both work.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

/// The options, with their help: --help, the man page and the README come from it.
const cli::Page& CommandLine();

/// The text that --help prints.
std::string Usage();

}  // namespace pw::app

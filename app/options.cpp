/*
 * Turns the argument list into an Options value or an error text, and holds the page that the
 * parser and the help text share. ParseOptions looks each name up in the page from CommandLine();
 * the entry found there decides whether a value is taken, and a chain of name comparisons then
 * stores it. An option therefore has to stand in both places: one absent from the table is refused
 * as unrecognized, and one absent from the chain is accepted without effect. Usage() makes its
 * text from the same page.
 */
#include "app/options.hpp"

#include <charconv>

#include "platform/cli/cli.hpp"
#include "platform/engine/math.hpp"

namespace pw::app {

namespace {

// Splits at the first x: "1280x720" gives "1280" and "720". A missing side, as in "800x", fails
// because from_chars finds no digits. On failure w and h may already have been written, so the
// caller must not use them then.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto num = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end pointer has to reach the end of the text, or "720px" would pass as 720.
    return ec == std::errc() && p == s.data() + s.size();
  };
  std::string_view all(text);
  // The limits come after both conversions, so they are compared only with numbers that were
  // really read.
  return num(all.substr(0, x), w) && num(all.substr(x + 1), h) && w >= kMinWindowWidth &&
         h >= kMinWindowHeight && w <= 16384 && h <= 16384;
}

// Returns a copy of out, so the options read before the error come back along with it.
ParsedOptions Fail(ParsedOptions& out, std::string error) {
  out.error = std::move(error);
  return out;
}

}  // namespace

namespace {

// The second column does more than fill the help: when it is empty the option is a flag and
// ParseOptions refuses a value for it, otherwise a value is required.
constexpr cli::Entry kOptions[] = {
    {"--data-dir", "DIR",
     "Keep saves, settings and photo files in DIR instead of the XDG data folder (the gallery "
     "becomes DIR/gallery and the cache DIR/cache)."},
    {"--window", "WxH",
     "Window size, such as 1280x720 or 390x844 (upright); at least 360x360. The layout follows its "
     "shape."},
    {"--fullscreen", "", "Start in fullscreen (F11 switches at any time)."},
    {"--in-eea", "",
     "Play as a player inside the EEA: the menu asks for consent to personalised ads."},
    {"--script", "FILE",
     "Run the commands in FILE (taps, drags, checks, screenshots) instead of playing; exit 0 "
     "when every line held, 1 naming the line that failed."},
    {"--soak", "N", "Play N random taps, drags, pinches and Back presses across all scenes."},
    {"--seed", "S", "Seed for --soak (printed, so that a run can be repeated)."},
    {"--bench", "", "Print start-up, scene switch and frame timings."},
    {"--help", "", "Show this help and exit."},
    {"--version", "", "Show the version and exit."},
};

}  // namespace

const cli::Page& CommandLine() {
  // Built at the first call and kept until the program ends, so the reference handed out stays
  // valid.
  static const cli::Page page{
      "pinwheel-style",
      6,
      "a touch-first dress-up game",
      {"[OPTION]..."},
      "Pinwheel Style, a dress-up game: dress a doll from categories of clothes, hair, face "
      "parts and accessories, recolour every piece, decorate the tree beside her, keep 24 "
      "dolls in save slots and take photos.\n\n"
      "The mouse is one finger; the mouse wheel or a touchpad pinch zooms; Escape is the Back "
      "key; F11 switches fullscreen; Ctrl+Z undoes a change to the look, Ctrl+Shift+Z or "
      "Ctrl+Y redoes it.",
      "Options",
      kOptions,
      {{"Environment",
        "The game speaks the first language it has of those the system asks for, as gettext "
        "reads them: LANGUAGE (a colon-separated list, such as fr:de), unless the locale is C "
        "or POSIX, then the locale of LC_ALL, LC_MESSAGES or LANG, the first one set (such as "
        "de_DE.UTF-8); English when it has none of them. The language chosen in its settings "
        "wins over them all.\n\n"
        "PINWHEEL_CONTENT_DIR names the content folder (scenes, art, sound) to play from. "
        "PINWHEEL_FONT names a font file for the text.\n\n"
        "XDG_DATA_HOME, XDG_CACHE_HOME and the XDG pictures folder decide where saves, photos "
        "waiting to be shared and the gallery go. SDL_VIDEODRIVER=offscreen runs without a "
        "display."},
       {"Files",
        "$XDG_DATA_HOME/pinwheel-style (default ~/.local/share/pinwheel-style): the save "
        "slots slotsave1 to slotsave24 and settings.json.\n\n"
        "The XDG pictures folder's \"Pinwheel Style\" (default ~/Pictures/Pinwheel Style): "
        "photos as JPG."},
       {"Exit status", "0 when the game ends normally, 1 on an error, 2 for a bad command line."},
       {"See also", "pinwheel-save(1), locale(7), fonts-conf(5)"}}};
  return page;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  Options& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    if (name.rfind("--", 0) == 0) {
      // Only the first '=' splits, so "--script=a=b.txt" names the file "a=b.txt".
      if (auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        inlineValue = true;
      }
    }
    // Rewritten before the lookup, so the table needs no entry for the short form.
    if (name == "-h") name = "--help";
    const cli::Entry* entry = cli::Find(CommandLine(), name);
    if (!entry) {
      out.error = name.rfind("-", 0) == 0 ? "unrecognized option '" + args[i] + "'"
                                          : "unexpected argument '" + args[i] + "'";
      return out;
    }
    if (entry->args.empty() && inlineValue) {
      out.error = "option '" + name + "' doesn't allow an argument";
      return out;
    }
    // The next argument is taken whatever it looks like: in "--script --bench" the file is named
    // "--bench". The ++i below keeps the loop from reading it again as an option.
    if (!entry->args.empty() && !inlineValue) {
      if (i + 1 >= args.size()) {
        out.error = "option '" + name + "' requires an argument";
        return out;
      }
      value = args[++i];
    }
    // Help and version do not end the parsing, so a bad argument after them is still reported as
    // an error.
    if (name == "--help") {
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else if (name == "--fullscreen") {
      o.fullscreen = true;
    } else if (name == "--in-eea") {
      o.inEea = true;
    } else if (name == "--bench") {
      o.bench = true;
    } else if (name == "--data-dir") {
      if (value.empty()) return Fail(out, "--data-dir needs a folder");
      o.dataDir = value;
    } else if (name == "--window") {
      if (!ParseSize(value, o.windowWidth, o.windowHeight))
        return Fail(out, "--window needs WIDTHxHEIGHT, at least " +
                             std::to_string(kMinWindowWidth) + "x" +
                             std::to_string(kMinWindowHeight) + " (got '" + value + "')");
    } else if (name == "--script") {
      if (value.empty()) return Fail(out, "--script needs a file");
      o.script = value;
    } else if (name == "--soak") {
      // A number too large for the field also ends here, as from_chars reports it as out of range.
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), o.soak);
      if (ec != std::errc() || p != value.data() + value.size() || o.soak <= 0)
        return Fail(out, "--soak needs a positive number of events (got '" + value + "')");
    } else if (name == "--seed") {
      // The field is unsigned, so from_chars takes no minus sign and "-1" is refused; 0 is a valid
      // seed.
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), o.seed);
      if (ec != std::errc() || p != value.data() + value.size())
        return Fail(out, "--seed needs a whole number (got '" + value + "')");
      // Tells "--seed 0" from no seed at all, since the field is 0 in both cases.
      o.seedGiven = true;
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (!o.script.empty() && o.soak > 0) out.error = "--script and --soak cannot be used together";
  return out;
}

std::string Usage() {
  return cli::Help(CommandLine());
}

}  // namespace pw::app

#include "app/options.hpp"

#include <charconv>

namespace pw::app {

namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto num = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  };
  std::string_view all(text);
  return num(all.substr(0, x), w) && num(all.substr(x + 1), h) && w >= 320 && h >= 180 &&
         w <= 16384 && h <= 16384;
}

ParsedOptions Fail(ParsedOptions& out, std::string error) {
  out.error = std::move(error);
  return out;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  Options& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    if (name.rfind("--", 0) == 0) {
      if (auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        inlineValue = true;
      }
    }
    auto takeValue = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        out.error = name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    auto noValue = [&]() -> bool {
      if (inlineValue) out.error = name + " takes no value";
      return !inlineValue;
    };
    if (name == "--help" || name == "-h") {
      if (!noValue()) return out;
      o.help = true;
    } else if (name == "--version") {
      if (!noValue()) return out;
      o.version = true;
    } else if (name == "--fullscreen") {
      if (!noValue()) return out;
      o.fullscreen = true;
    } else if (name == "--in-eea") {
      if (!noValue()) return out;
      o.inEea = true;
    } else if (name == "--bench") {
      if (!noValue()) return out;
      o.bench = true;
    } else if (name == "--data-dir") {
      if (!takeValue()) return out;
      if (value.empty()) return Fail(out, "--data-dir needs a folder");
      o.dataDir = value;
    } else if (name == "--window") {
      if (!takeValue()) return out;
      if (!ParseSize(value, o.windowWidth, o.windowHeight))
        return Fail(out, "--window needs WIDTHxHEIGHT, at least 320x180 (got '" + value + "')");
    } else if (name == "--script") {
      if (!takeValue()) return out;
      if (value.empty()) return Fail(out, "--script needs a file");
      o.script = value;
    } else if (name == "--soak") {
      if (!takeValue()) return out;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), o.soak);
      if (ec != std::errc() || p != value.data() + value.size() || o.soak <= 0)
        return Fail(out, "--soak needs a positive number of events (got '" + value + "')");
    } else if (name == "--seed") {
      if (!takeValue()) return out;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), o.seed);
      if (ec != std::errc() || p != value.data() + value.size())
        return Fail(out, "--seed needs a whole number (got '" + value + "')");
      o.seedGiven = true;
    } else {
      out.error = "unknown option '" + args[i] + "'";
      return out;
    }
  }
  if (!o.script.empty() && o.soak > 0) out.error = "--script and --soak cannot be used together";
  return out;
}

std::string Usage(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]...\n"
         "Pinwheel Style, a dress-up game.\n"
         "\n"
         "  --data-dir DIR   keep saves, settings and photos in DIR (the gallery becomes\n"
         "                   DIR/gallery) instead of the XDG data folder\n"
         "  --window WxH     window size, e.g. 1280x720\n"
         "  --fullscreen     start in fullscreen (F11 switches at any time)\n"
         "  --in-eea         play as a player inside the EEA: the menu asks for consent\n"
         "                   to personalised ads\n"
         "  --script FILE    run the commands in FILE instead of playing; exit 0 when\n"
         "                   every line held, 1 naming the line that failed\n"
         "  --soak N         play N random taps, drags, pinches and Back presses\n"
         "  --seed S         seed for --soak (printed, so that a run can be repeated)\n"
         "  --bench          print start-up and frame timings\n"
         "  --help           show this help\n"
         "  --version        show the version\n"
         "\n"
         "Environment: PINWHEEL_CONTENT_DIR overrides the content folder;\n"
         "SDL_VIDEODRIVER=offscreen runs without a display.\n";
}

}  // namespace pw::app

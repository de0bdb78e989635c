/*
 * Holds the command line of pinwheel-save as data, from which the help text, the man page and the
 * tool's own argument checks are drawn. The command entries feed a page that is built once and
 * handed out by reference.
 */
#include "tools/save_cli.hpp"

namespace pw::tools {

namespace {

// The second field is parsed as well as shown: main splits it at single spaces and requires one
// argument per word, so a stray space or extra word changes what the command accepts.
constexpr cli::Entry kCommands[] = {
    {"dump", "FILE", "Print the doll saved in FILE as one JSON object."},
    {"make", "JSON_FILE OUT_FILE",
     "Write the save file for the doll described in JSON_FILE, replacing OUT_FILE as a whole. "
     "Keys as dump prints them; a missing key takes the value of a new doll."},
    {"--help", "", "Show this help and exit."},
    {"--version", "", "Show the version and exit."},
};

}  // namespace

// The page is built on the first call and lives until the program ends, so callers may keep the
// reference or pointers to its entries.
const cli::Page& SaveToolCommandLine() {
  static const cli::Page page{
      "pinwheel-save",
      1,
      "inspect, back up or hand-edit a doll saved by Pinwheel Style",
      {"dump FILE", "make JSON_FILE OUT_FILE", "--help", "--version"},
      "Inspect, back up or hand-edit a doll saved by Pinwheel Style. The game keeps its dolls "
      "in the files slotsave1 to slotsave24 of its data folder "
      "(~/.local/share/pinwheel-style).",
      "Commands",
      kCommands,
      {{"Keys",
        "savedItemStr (array of item names); savedHueFlt, savedSatFlt, savedBrightFlt, "
        "savedContrastFlt (arrays of numbers, one per item); charactername, characterjob, "
        "characterbio, characterzodiac, posetype (texts). dump leaves out a list or posetype "
        "that the file lacks.\n\n"
        "Numbers are printed so that they read back to the same 32-bit value. Values that JSON "
        "has no number for are strings: \"NaN\", \"Infinity\", \"-Infinity\", and "
        "\"NaN(0x7fc00001)\" for a NaN with any other bit pattern."},
       {"Exit status",
        "0 on success, 1 when a file cannot be read or written or is not a readable saved doll, "
        "2 for a usage error or JSON that does not describe a doll."},
       {"See also", "pinwheel-style(6)"}}};
  return page;
}

}  // namespace pw::tools

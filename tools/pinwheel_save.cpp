// pinwheel-save: inspect, back up or hand-edit a saved doll, through the game's own save
// reader and writer.

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.hpp"
#include "saves/format/save_file.hpp"
#include "tools/save_cli.hpp"

#ifndef PW_VERSION
// Used only when the build defines no PW_VERSION; --version then prints 0.
#define PW_VERSION "0"
#endif

namespace {

using nlohmann::json;
using pw::saves::Save;

constexpr int kOk = 0;
constexpr int kFileError = 1;
// Covers bad input as well as a bad command line: malformed JSON, JSON that describes no doll, and
// a save too large to read back. kFileError is for files that cannot be read or written.
constexpr int kUsageError = 2;

// Entry k names the field at entry k of kFloatFields, and floatsPresent in Dump follows the same
// order, so a change to one needs the same change in the other two.
constexpr const char* kFloatKeys[] = {"savedHueFlt", "savedSatFlt", "savedBrightFlt",
                                      "savedContrastFlt"};
// Paired by index with kTextFields. Dump tests for index 4 to treat posetype as optional, so
// moving that entry means changing the test too.
constexpr const char* kTextKeys[] = {"charactername", "characterjob", "characterbio",
                                     "characterzodiac", "posetype"};
// The one NaN pattern printed as plain "NaN"; FloatText spells out the bits of the others so that
// make can restore them.
constexpr std::uint32_t kPlainNaN = 0x7FC00000;

std::vector<float> Save::*const kFloatFields[] = {&Save::savedHueFlt, &Save::savedSatFlt,
                                                  &Save::savedBrightFlt, &Save::savedContrastFlt};
std::string Save::*const kTextFields[] = {&Save::charactername, &Save::characterjob,
                                          &Save::characterbio, &Save::characterzodiac,
                                          &Save::posetype};

// Line breaks inside a message, such as one in a path, become spaces, so each complaint stays on a
// single line of standard error.
void Complain(const std::string& line) {
  std::string one = line;
  for (char& c : one) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::cerr << "pinwheel-save: " << one << '\n';
}

// Comparing bits instead of values tells -0 from 0 and one NaN from another, which == cannot do.
std::uint32_t BitsOf(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

float FromBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Gives a JSON string literal on one line with non-ASCII letters kept as they are. Bytes that are
// not valid UTF-8 come out as U+FFFD, where the library's default handler would throw.
std::string Quoted(const std::string& text) {
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Rounds like the conversion itself, but refuses what would become infinite.
bool ToFloat(double d, float& f) {
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // halfway from FLT_MAX to 2^128
  // The halfway value itself is refused too: ties round to the even neighbour, which here is 2^128
  // and so infinity.
  if (!std::isfinite(d) || std::fabs(d) >= kRoundsToInfinity) return false;
  // These values round down to FLT_MAX, set by hand because they lie outside the finite range of
  // the cast. FLT_MAX itself needs this: its shortest text, 3.4028235e+38, is slightly above it
  // when read as a double.
  if (std::fabs(d) > FLT_MAX) {
    f = d > 0 ? FLT_MAX : -FLT_MAX;
  } else {
    f = static_cast<float>(d);
  }
  return true;
}

// The shortest text that reads back to the same float along make's path (JSON number to
// double to float). JSON reads "-0" as the integer 0, so negative zero keeps its point.
std::string FloatText(float f) {
  if (std::isnan(f)) {
    if (BitsOf(f) == kPlainNaN) return "\"NaN\"";
    char buf[32];
    std::snprintf(buf, sizeof buf, "\"NaN(0x%08" PRIx32 ")\"", BitsOf(f));
    return buf;
  }
  if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  if (f == 0.0f && std::signbit(f)) return "-0.0";
  char buf[64];
  auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  std::string text(buf, end);
  float back = 0;
  // The shortest digits are only sure to give the float back when parsed straight to float. Going
  // through double rounds twice and can land on a neighbour; the digits of the exact double avoid
  // that, at the cost of a longer text.
  if (!ToFloat(std::strtod(text.c_str(), nullptr), back) || BitsOf(back) != BitsOf(f)) {
    end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f)).ptr;
    text.assign(buf, end);
  }
  return text;
}

std::string Dump(const Save& record) {
  std::string out = "{";
  bool first = true;
  // Writes the separator before a key, not after a value, so leaving out absent lists never leaves
  // a stray comma.
  auto key = [&](const char* name) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += Quoted(name);
    out += ": ";
  };
  // The presence flag decides, not the length: a list that is present but empty prints as [].
  if (record.present.savedItemStr) {
    key("savedItemStr");
    out += '[';
    for (std::size_t i = 0; i < record.savedItemStr.size(); ++i) {
      if (i != 0) out += ", ";
      out += Quoted(record.savedItemStr[i]);
    }
    out += ']';
  }
  const bool floatsPresent[] = {record.present.savedHueFlt, record.present.savedSatFlt,
                                record.present.savedBrightFlt, record.present.savedContrastFlt};
  for (int k = 0; k < 4; ++k) {
    if (!floatsPresent[k]) continue;
    key(kFloatKeys[k]);
    out += '[';
    const std::vector<float>& values = record.*kFloatFields[k];
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i != 0) out += ", ";
      out += FloatText(values[i]);
    }
    out += ']';
  }
  for (int k = 0; k < 5; ++k) {
    // The other four texts are printed even when empty; posetype is the only one with a presence
    // test.
    if (k == 4 && !record.present.posetype) continue;
    key(kTextKeys[k]);
    out += Quoted(record.*kTextFields[k]);
  }
  out += "\n}\n";
  return out;
}

// Standard output is flushed and checked: a full disk or a closed pipe is an error.
int Flushed() {
  // Output is buffered, so a failed write may show only at this flush. The stream keeps its error
  // state, so an earlier failure is caught here as well.
  std::cout.flush();
  if (std::cout) return kOk;
  Complain(std::string("cannot write the output: ") + std::strerror(errno));
  return kFileError;
}

int RunDump(const std::string& path) {
  // The real problem, in words: a folder, a pipe or a device is no save file, and a file
  // larger than the game reads is none either.
  if (std::string why; !pw::files::CheckRegular(path, pw::files::kSaveLimit, &why)) {
    std::error_code ec;
    // The reason from CheckRegular is replaced only when the path is definitely absent. If the
    // lookup itself fails, ec is set and the first reason stands.
    if (!std::filesystem::exists(path, ec) && !ec) why = path + ": no such file";
    Complain(why);
    return kFileError;
  }
  const pw::saves::ReadResult result = pw::saves::ReadSaveFile(path);
  if (!result) {
    Complain(path + ": unreadable: " + result.error.Message());
    return kFileError;
  }
  std::cout << Dump(*result.record);
  return Flushed();
}

// Reverses the string forms that FloatText prints. Ordinary numbers in quotes, such as "1.5", are
// refused.
bool FloatFromText(const std::string& text, float& f) {
  if (text == "NaN") {
    f = FromBits(kPlainNaN);
    return true;
  }
  if (text == "Infinity" || text == "-Infinity") {
    f = text[0] == '-' ? -INFINITY : INFINITY;
    return true;
  }
  constexpr std::string_view kPrefix = "NaN(0x";
  // The full form has 15 characters: 6 of prefix, 8 hex digits and the closing bracket, as in
  // NaN(0x7fc00001). Testing the size first keeps the reads of back() and of the eight digits in
  // range.
  if (text.size() != kPrefix.size() + 9 || text.compare(0, kPrefix.size(), kPrefix) != 0 ||
      text.back() != ')') {
    return false;
  }
  std::uint32_t bits = 0;
  const char* digits = text.data() + kPrefix.size();
  auto [end, ec] = std::from_chars(digits, digits + 8, bits, 16);
  // Parsing stops at the first character that is not a hex digit, so ending early means the eight
  // places were not all digits.
  if (ec != std::errc() || end != digits + 8) return false;
  f = FromBits(bits);
  // Bits of an ordinary number are refused: 3f800000 would be 1.0, which has to be written as a
  // number.
  return std::isnan(f);
}

// Fills `record` from the JSON object, or says in `error` what is wrong with it.
bool FromJson(const json& doc, Save& record, std::string& error) {
  if (!doc.is_object()) {
    error = "the JSON is not an object";
    return false;
  }
  for (const auto& [name, value] : doc.items()) {
    if (name == "savedItemStr") {
      if (!value.is_array()) {
        error = "savedItemStr is not an array";
        return false;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) {
          error = "savedItemStr[" + std::to_string(i) + "] is not a text";
          return false;
        }
        record.savedItemStr.push_back(value[i].get<std::string>());
      }
      continue;
    }
    bool known = false;
    for (int k = 0; k < 4 && !known; ++k) {
      if (name != kFloatKeys[k]) continue;
      known = true;
      if (!value.is_array()) {
        error = name + " is not an array";
        return false;
      }
      std::vector<float>& out = record.*kFloatFields[k];
      for (std::size_t i = 0; i < value.size(); ++i) {
        const json& v = value[i];
        float f = 0;
        const std::string where = name + "[" + std::to_string(i) + "]";
        if (v.is_number()) {
          if (!ToFloat(v.get<double>(), f)) {
            error = where + " is out of range for a 32-bit float";
            return false;
          }
        } else if (!v.is_string() || !FloatFromText(v.get<std::string>(), f)) {
          error = where + " is not a number (or \"NaN\", \"Infinity\", \"-Infinity\")";
          return false;
        }
        out.push_back(f);
      }
    }
    for (int k = 0; k < 5 && !known; ++k) {
      if (name != kTextKeys[k]) continue;
      known = true;
      if (!value.is_string()) {
        error = name + " is not a text";
        return false;
      }
      record.*kTextFields[k] = value.get<std::string>();
    }
    if (!known) {
      error = "unknown key " + Quoted(name);
      return false;
    }
  }
  return true;
}

// Every colour list that is given holds one value per item.
bool LengthsMatch(const json& doc, const Save& record, std::string& error) {
  for (int k = 0; k < 4; ++k) {
    // Only lists named in the JSON are checked. With three items, a savedHueFlt of two values
    // fails, while leaving savedHueFlt out passes.
    if (!doc.contains(kFloatKeys[k])) continue;
    const size_t n = (record.*kFloatFields[k]).size();
    if (n != record.savedItemStr.size()) {
      error = std::string(kFloatKeys[k]) + " has " + std::to_string(n) + " values for " +
              std::to_string(record.savedItemStr.size()) + " items in savedItemStr (one per item)";
      return false;
    }
  }
  return true;
}

int RunMake(const std::string& jsonPath, const std::string& outPath) {
  std::string why;
  const std::optional<std::string> text =
      pw::files::ReadFile(jsonPath, pw::files::kDefaultLimit, &why);
  if (!text) {
    Complain(why);
    return kFileError;
  }
  json doc;
  try {
    doc = json::parse(*text);
  } catch (const json::exception& e) {
    Complain(jsonPath + ": invalid JSON: " + e.what());
    return kUsageError;
  }
  Save record;
  std::string error;
  // The order matters: LengthsMatch counts what FromJson has put into the record, and runs only if
  // that succeeded.
  if (!FromJson(doc, record, error) || !LengthsMatch(doc, record, error)) {
    Complain(jsonPath + ": " + error);
    return kUsageError;
  }
  // Only what the game (and dump) can read back is written.
  const std::string bytes = pw::saves::EncodeSave(record);
  if (bytes.size() > pw::files::kSaveLimit) {
    Complain(jsonPath + ": the save would be " + std::to_string(bytes.size()) +
             " bytes, more than the game reads (" + std::to_string(pw::files::kSaveLimit >> 20) +
             " MiB)");
    return kUsageError;
  }
  // Decoding the bytes in memory before anything is written means a save that fails this test
  // leaves an existing OUT_FILE untouched.
  if (const pw::saves::ReadResult back = pw::saves::DecodeSave(bytes); !back) {
    Complain(jsonPath + ": the save would not read back: " + back.error.Message());
    return kUsageError;
  }
  // An empty string means success; otherwise it holds the reason.
  error = pw::files::WriteAtomic(outPath, bytes);
  if (!error.empty()) {
    Complain(outPath + ": not written: " + error);
    return kFileError;
  }
  return kOk;
}

int UsageError(const std::string& what) {
  Complain(what);
  std::cerr << "Try 'pinwheel-save --help' for more information.\n";
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("missing command (dump or make)");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "--version") {
    if (args.size() > 1) return UsageError("unexpected argument '" + args[1] + "'");
    if (command == "--version") {
      std::cout << "pinwheel-save " << PW_VERSION << '\n';
    } else {
      std::cout << pw::cli::Help(pw::tools::SaveToolCommandLine());
    }
    return Flushed();
  }
  // The same table that feeds --help decides which commands exist.
  const pw::cli::Entry* entry = pw::cli::Find(pw::tools::SaveToolCommandLine(), command);
  if (!entry) {
    return UsageError(command.rfind('-', 0) == 0 ? "unrecognized option '" + command + "'"
                                                 : "unknown command '" + command + "'");
  }
  // Splits the entry's argument text at spaces, so the table also sets how many arguments a
  // command takes: "JSON_FILE OUT_FILE" gives two names, "FILE" one.
  std::vector<std::string> names;
  for (std::string_view rest = entry->args; !rest.empty();) {
    const size_t space = rest.find(' ');
    names.emplace_back(rest.substr(0, space));
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
  // The count of given arguments is the index of the first missing name: "make a.json" has one, so
  // names[1], OUT_FILE, is reported.
  if (args.size() - 1 < names.size())
    return UsageError(command + ": missing " + names[args.size() - 1] + " (" + command + " " +
                      std::string(entry->args) + ")");
  // Index 0 is the command, so the first surplus argument sits at names.size() + 1: for "dump a b"
  // that is args[2], "b".
  if (args.size() - 1 > names.size())
    return UsageError(command + ": unexpected argument '" + args[names.size() + 1] + "'");
  // The count checks above make these indexes valid. Anything but dump goes to RunMake, so a
  // command added to the table needs its own branch here.
  return command == "dump" ? RunDump(args[1]) : RunMake(args[1], args[2]);
}

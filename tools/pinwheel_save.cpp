// pinwheel-save: inspect, back up or hand-edit a saved doll, through the game's own save
// reader and writer.

#include <cfloat>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.hpp"
#include "saves/format/save_file.hpp"

namespace {

using nlohmann::json;
using pw::saves::Save;

constexpr int kOk = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    R"usage(Usage: pinwheel-save dump FILE
       pinwheel-save make JSON_FILE OUT_FILE
       pinwheel-save --help

Inspect, back up or hand-edit a doll saved by Pinwheel Style. The game keeps its dolls
in the files slotsave1 to slotsave24 of its data folder.

  dump FILE                  Print the doll saved in FILE as one JSON object.
  make JSON_FILE OUT_FILE    Write the save file for the doll described in JSON_FILE,
                             replacing OUT_FILE as a whole. Keys as dump prints them;
                             a missing key takes the value of a new doll.

Keys: savedItemStr (array of item names), savedHueFlt, savedSatFlt, savedBrightFlt,
savedContrastFlt (arrays of numbers, one per item), charactername, characterjob,
characterbio, characterzodiac, posetype (texts). dump leaves out a list or posetype
that the file lacks.

Numbers are printed so that they read back to the same 32-bit value. Values that JSON
has no number for are strings: "NaN", "Infinity", "-Infinity", and "NaN(0x7fc00001)"
for a NaN with any other bit pattern.

Exit status: 0 on success, 1 when a file cannot be read or written or is not a readable
saved doll, 2 for a usage error or JSON that does not describe a doll.
)usage";

constexpr const char* kFloatKeys[] = {"savedHueFlt", "savedSatFlt", "savedBrightFlt",
                                      "savedContrastFlt"};
constexpr const char* kTextKeys[] = {"charactername", "characterjob", "characterbio",
                                     "characterzodiac", "posetype"};
constexpr std::uint32_t kPlainNaN = 0x7FC00000;

std::vector<float> Save::*const kFloatFields[] = {&Save::savedHueFlt, &Save::savedSatFlt,
                                                  &Save::savedBrightFlt, &Save::savedContrastFlt};
std::string Save::*const kTextFields[] = {&Save::charactername, &Save::characterjob,
                                          &Save::characterbio, &Save::characterzodiac,
                                          &Save::posetype};

void Complain(const std::string& line) {
  std::string one = line;
  for (char& c : one) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::cerr << "pinwheel-save: " << one << '\n';
}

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

std::string Quoted(const std::string& text) {
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Rounds like the conversion itself, but refuses what would become infinite.
bool ToFloat(double d, float& f) {
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // halfway from FLT_MAX to 2^128
  if (!std::isfinite(d) || std::fabs(d) >= kRoundsToInfinity) return false;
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
  if (!ToFloat(std::strtod(text.c_str(), nullptr), back) || BitsOf(back) != BitsOf(f)) {
    end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f)).ptr;
    text.assign(buf, end);
  }
  return text;
}

std::string Dump(const Save& record) {
  std::string out = "{";
  bool first = true;
  auto key = [&](const char* name) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += Quoted(name);
    out += ": ";
  };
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
    if (k == 4 && !record.present.posetype) continue;
    key(kTextKeys[k]);
    out += Quoted(record.*kTextFields[k]);
  }
  out += "\n}\n";
  return out;
}

int RunDump(const std::string& path) {
  if (!pw::files::Exists(path)) {
    Complain(path + ": no such file");
    return kFileError;
  }
  const pw::saves::ReadResult result = pw::saves::ReadSaveFile(path);
  if (!result) {
    Complain(path + ": unreadable: " + result.error.Message());
    return kFileError;
  }
  std::cout << Dump(*result.record) << std::flush;
  return std::cout ? kOk : kFileError;
}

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
  if (text.size() != kPrefix.size() + 9 || text.compare(0, kPrefix.size(), kPrefix) != 0 ||
      text.back() != ')') {
    return false;
  }
  std::uint32_t bits = 0;
  const char* digits = text.data() + kPrefix.size();
  auto [end, ec] = std::from_chars(digits, digits + 8, bits, 16);
  if (ec != std::errc() || end != digits + 8) return false;
  f = FromBits(bits);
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

int RunMake(const std::string& jsonPath, const std::string& outPath) {
  const std::optional<std::string> text = pw::files::ReadAll(jsonPath);
  if (!text) {
    Complain(jsonPath + ": cannot be read");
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
  if (!FromJson(doc, record, error)) {
    Complain(jsonPath + ": " + error);
    return kUsageError;
  }
  error = pw::saves::WriteSaveFile(outPath, record);
  if (!error.empty()) {
    Complain(outPath + ": not written: " + error);
    return kFileError;
  }
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return kOk;
  }
  if (args.size() == 2 && args[0] == "dump") return RunDump(args[1]);
  if (args.size() == 3 && args[0] == "make") return RunMake(args[1], args[2]);
  std::cerr << kUsage;
  return kUsageError;
}

/*
 * Names the tag bytes and strings that the decoder matches as it walks a stream. A record type
 * opens each record, a binary type tells how a class member's value is stored, and a primitive
 * type fixes the width of a raw value. The enums reuse the same small numbers, so only a byte's
 * place in the stream tells which one applies.
 */
#pragma once
// Constants of the MS-NRBF stream shared by the save writer and reader. Internal to the
// save file library.

#include <array>
#include <cstdint>
#include <string_view>

namespace pw::saves::nrbf {

enum RecordType : std::uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleString = 17,
};

// kPrimitiveArray must stay the highest value: the decoder rejects a binary type byte by comparing
// it with that one.
enum BinaryType : std::uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

enum PrimitiveType : std::uint8_t {
  kBoolean = 1,
  kByte = 2,
  kChar = 3,
  kDecimal = 5,
  kDouble = 6,
  kInt16 = 7,
  kInt32 = 8,
  kInt64 = 9,
  kSByte = 10,
  kSingle = 11,
  kTimeSpan = 12,
  kDateTime = 13,
  kUInt16 = 14,
  kUInt32 = 15,
  kUInt64 = 16,
};

inline constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Compared whole with the root object's class name, unlike the list names below, of which the
// decoder checks only the generic prefix and element type.
inline constexpr std::string_view kSaveClassName = "Save";
inline constexpr std::string_view kTextListClassName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kFloatListClassName =
    "System.Collections.Generic.List`1[[System.Single, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// The members of `Save` in declaration order; this order is the member order in the file.
inline constexpr std::array<std::string_view, 10> kSaveMembers = {
    "savedItemStr",  "savedHueFlt",  "savedSatFlt",  "savedBrightFlt",  "savedContrastFlt",
    "charactername", "characterjob", "characterbio", "characterzodiac", "posetype",
};

inline constexpr std::string_view kListItems = "_items";
// May be smaller than the array's length: with 8 entries and a size of 5, the decoder keeps the
// first 5.
inline constexpr std::string_view kListSize = "_size";
inline constexpr std::string_view kListVersion = "_version";

}  // namespace pw::saves::nrbf

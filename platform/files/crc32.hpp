#pragma once
// CRC-32 as PNG and zlib compute it (polynomial 0xEDB88320): the check of PNG chunks and
// of our own codes and backup files.

#include <cstdint>
#include <string_view>

namespace pw::files {

/// The CRC of `bytes`, continuing from `crc` (0 to start).
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace pw::files

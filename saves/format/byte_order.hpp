#pragma once
// Little-endian numbers in a byte string, for the small formats of our own (look codes,
// backups): written front to back, read front to back with every read checking the
// bytes left, so a short or damaged input fails instead of reading past its end.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pw::saves {

/// Appends the low `bytes` bytes of `v`, lowest first.
inline void PutLittleEndian(std::string& out, uint64_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}

inline void PutFloat(std::string& out, float f) {
  PutLittleEndian(out, std::bit_cast<uint32_t>(f), 4);
}

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  /// Reads a `bytes`-byte unsigned number; false when fewer bytes are left.
  bool Num(int bytes, uint64_t& v) {
    if (rest_.size() < static_cast<size_t>(bytes)) return false;
    v = 0;
    for (int k = 0; k < bytes; ++k)
      v |= uint64_t(uint8_t(rest_[static_cast<size_t>(k)])) << (8 * k);
    rest_.remove_prefix(static_cast<size_t>(bytes));
    return true;
  }

  template <class T>
  bool Num(int bytes, T& v) {
    uint64_t wide = 0;
    if (!Num(bytes, wide)) return false;
    v = static_cast<T>(wide);
    return true;
  }

  bool Float(float& f) {
    uint32_t v = 0;
    if (!Num(4, v)) return false;
    f = std::bit_cast<float>(v);
    return true;
  }

  bool Bytes(uint64_t n, std::string& out) {
    if (rest_.size() < n) return false;
    out.assign(rest_.substr(0, static_cast<size_t>(n)));
    rest_.remove_prefix(static_cast<size_t>(n));
    return true;
  }

  bool done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace pw::saves

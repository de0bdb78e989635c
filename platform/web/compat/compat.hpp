#pragma once
// What the web build's libc++ (13, in emscripten 3.1.6) lacks of C++20 and C++17, included into
// every C++ file of that build (-include). The desktop build never sees this file.

#include <bit>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000  // emscripten 3.1.6: libc++ 13

_LIBCPP_BEGIN_NAMESPACE_STD

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
  return unique_ptr<T>(new T);
}

template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
  return unique_ptr<T>(new remove_extent_t<T>[n]);
}

// Floating-point <charconv>: declared by the standard, missing in this libc++. Built on the
// C library in the "C" locale (the web build never changes the locale), with the same
// results for the general format.

namespace pw_compat {

template <class F>
from_chars_result FromChars(const char* first, const char* last, F& value) {
  // strtod needs a terminated string and accepts more than from_chars does (leading
  // blanks, a plus sign, "0x"): both are ruled out first.
  if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
    return {first, errc::invalid_argument};
  string text(first, last);
  const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    text.resize(static_cast<size_t>(digits - text.c_str()) + 1);
  char* end = nullptr;
  errno = 0;
  double d = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  if constexpr (is_same_v<F, float>) {
    errno = 0;
    float f = strtof(text.c_str(), &end);
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = f;
  } else {
    value = static_cast<F>(d);
  }
  return {stop, errc{}};
}

template <class F>
to_chars_result ToChars(char* first, char* last, F value) {
  // The shortest text that reads back as the same value, like to_chars.
  char buf[64];
  int n = 0;
  for (int precision = is_same_v<F, float> ? 6 : 15; precision <= 17; ++precision) {
    n = snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    F back{};
    if constexpr (is_same_v<F, float>)
      back = strtof(buf, nullptr);
    else
      back = strtod(buf, nullptr);
    if (back == value || value != value) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, errc{}};
}

}  // namespace pw_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return pw_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return pw_compat::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return pw_compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return pw_compat::ToChars(first, last, value);
}

_LIBCPP_END_NAMESPACE_STD

#endif

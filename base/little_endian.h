// SPDX-License-Identifier: MIT
// Eight bytes as one word, the byte at the lowest address lowest, whatever
// the machine's byte order: for the scans and stores that handle eight
// bytes at once, so that they run the same on every machine.
#ifndef CRPN_BASE_LITTLE_ENDIAN_H_
#define CRPN_BASE_LITTLE_ENDIAN_H_

#include <bit>
#include <cstdint>
#include <cstring>

namespace crpn {

static_assert(std::endian::native == std::endian::little ||
                  std::endian::native == std::endian::big,
              "bytes are either lowest first or highest first");

// The compilers turn this into their one byte-swap instruction.
constexpr std::uint64_t byteSwapped(std::uint64_t word) {
  word = (word & 0x00FF00FF00FF00FF) << 8 | ((word >> 8) & 0x00FF00FF00FF00FF);
  word =
      (word & 0x0000FFFF0000FFFF) << 16 | ((word >> 16) & 0x0000FFFF0000FFFF);
  return word << 32 | word >> 32;
}
static_assert(byteSwapped(0x0102030405060708) == 0x0807060504030201);

inline std::uint64_t loadLittleEndian(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    word = byteSwapped(word);
  }
  return word;
}

inline void storeLittleEndian(char* bytes, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) {
    word = byteSwapped(word);
  }
  std::memcpy(bytes, &word, sizeof word);
}

}  // namespace crpn

#endif  // CRPN_BASE_LITTLE_ENDIAN_H_

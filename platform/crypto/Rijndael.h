#pragma once
// The Rijndael block cipher for every block and key size its definition allows:
// 16 to 32 bytes in steps of 4 for each, max(block, key) / 4 + 6 rounds. The save
// file uses a 32-byte block with a 32-byte key (14 rounds), which is not AES:
// AES is the 16-byte-block member of this family, and no maintained library
// offers the larger blocks, so the cipher lives here.
//
// Table-driven (four 1 KiB tables per direction, built at compile time), about
// 30 cycles per byte or better on a current core. Not constant-time with
// respect to cache timing, which is acceptable for a local save file. A
// scheduled cipher is immutable and may be shared between threads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Crypto {

class Rijndael {
 public:
  /// A cipher for `key` (16..32 bytes, a multiple of 4) and blocks of
  /// `blockBytes` (16..32, a multiple of 4); none for any other size.
  static std::optional<Rijndael> Create(std::span<const std::uint8_t> key,
                                        std::size_t blockBytes);

  /// Block size in bytes.
  std::size_t blockBytes() const { return _nb * 4u; }
  /// Number of rounds (10..14).
  int rounds() const { return _nr; }

  /// Encrypts one block; `in` and `out` hold `blockBytes()` bytes and may be the same.
  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  /// Decrypts one block; `in` and `out` hold `blockBytes()` bytes and may be the same.
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

 private:
  Rijndael() = default;

  // Round keys: (rounds + 1) × block words; at most 15 × 8.
  static constexpr std::size_t kMaxWords = 120;
  int _nb = 0;  // block size in 32-bit words
  int _nr = 0;  // rounds
  std::array<std::uint32_t, kMaxWords> _enc{};
  std::array<std::uint32_t, kMaxWords> _dec{};  // for the equivalent inverse cipher
};

}  // namespace Crypto

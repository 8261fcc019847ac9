#pragma once
// SHA-1 (FIPS 180-4), for HMAC-SHA1 in the save file's key derivation. The
// block compression uses the CPU's SHA instructions where there are any and
// plain code elsewhere; both give the same digests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Crypto {

class Sha1 {
 public:
  static constexpr std::size_t kBlockBytes = 64;
  static constexpr std::size_t kDigestBytes = 20;
  using Digest = std::array<std::uint8_t, kDigestBytes>;
  /// The chaining value: five 32-bit words.
  using State = std::array<std::uint32_t, 5>;

  /// The digest of `bytes`.
  static Digest Of(std::span<const std::uint8_t> bytes);
  /// Runs one compression of a 64-byte block on `state`.
  static void Compress(State& state, const std::uint8_t* block);
  /// The standard's initial chaining value.
  static constexpr State kInitial = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};

  /// A hash starting from the initial value.
  Sha1() = default;
  /// A hash continuing from `state` after `bytesSoFar` bytes (a multiple of 64).
  Sha1(const State& state, std::uint64_t bytesSoFar) : _state(state), _length(bytesSoFar) {}

  /// Adds `bytes` to the message.
  void Update(std::span<const std::uint8_t> bytes);
  /// Pads the message and returns its digest; the hash is used up.
  Digest Final();

  /// The chaining value once the bytes given so far fill whole blocks.
  const State& state() const { return _state; }
  /// `state` as the 20 bytes of a digest (big-endian words).
  static Digest ToDigest(const State& state);

 private:
  State _state = kInitial;
  std::uint64_t _length = 0;  // bytes given so far
  std::uint8_t _buffer[kBlockBytes] = {};
};

namespace detail {
/// The plain compression, and the one with the CPU's SHA instructions (false
/// when the CPU has none); public so tests can hold one against the other.
void Sha1CompressPortable(Sha1::State& state, const std::uint8_t* block);
bool Sha1CompressHardware(Sha1::State& state, const std::uint8_t* block);
}  // namespace detail

}  // namespace Crypto

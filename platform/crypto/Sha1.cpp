/*
 * Hashes a message of any length by cutting it into 64-byte blocks and folding each into a
 * five-word state. Update feeds whole blocks straight to Compress and keeps the remainder in the
 * buffer, whose fill is not stored but follows from the total length modulo 64. Final pads that
 * remainder, compresses it and writes the state out as bytes. Compress asks for the processor's
 * SHA path on each block and falls back to the portable rounds when that path reports false.
 */
#include "platform/crypto/Sha1.h"

#include <algorithm>
#include <cstring>

#include "platform/crypto/Rotate.h"

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#define STACKWAY_SHA_INSTRUCTIONS 1
#endif

namespace Crypto {

namespace {


std::uint32_t BigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

#ifdef STACKWAY_SHA_INSTRUCTIONS
// Four rounds; the round function is an immediate operand, hence the template.
template <int F>
__attribute__((target("sha,sse4.1"))) inline __m128i Rounds(__m128i abcd, __m128i e) {
  return _mm_sha1rnds4_epu32(abcd, e, F);
}

// The rounds in groups of four: group g uses words 4g..4g+3, all four in one register.
__attribute__((target("sha,sse4.1"))) void CompressWithShaInstructions(Sha1::State& state,
                                                                        const std::uint8_t* block) {
  // Reverses all 16 bytes, which decodes the big-endian words and also puts the group's first word
  // in the top lane, where the SHA instructions expect it.
  const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  // Shuffle 0x1B reverses the four lanes, so a sits in the top lane; the same shuffle undoes this
  // before the state is stored.
  const __m128i abcdSaved =
      _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state.data())), 0x1B);
  const __m128i eSaved = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
  // w[g % 4] holds the words of group g, and until then those of group g - 4.
  __m128i w[4];
  for (int i = 0; i < 4; ++i)
    w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), byteSwap);
  __m128i abcd = abcdSaved;
  __m128i before = abcd;  // abcd before the last group's rounds
  __m128i e = _mm_add_epi32(eSaved, w[0]);
  // Unrolled, the ring indexes and the round functions become constants.
#pragma GCC unroll 20
  for (int g = 0; g < 20; ++g) {
    // At g = 4 the ring holds words 0..3, 4..7, 8..11 and 12..15, and w[0] is overwritten with
    // words 16..19.
    if (g >= 4) {
      // W[t] = rotl1(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16]), four at a time.
      w[g % 4] = _mm_sha1msg2_epu32(
          _mm_xor_si128(_mm_sha1msg1_epu32(w[g % 4], w[(g + 1) % 4]), w[(g + 2) % 4]), w[(g + 3) % 4]);
    }
    // After four rounds the new e is the old a rotated left by 30, so it comes from the abcd of
    // one group earlier. Group 0 has no such predecessor and adds the saved e directly.
    if (g > 0) e = _mm_sha1nexte_epu32(before, w[g % 4]);
    before = abcd;
    // Each round function serves 20 rounds, which is five groups: g = 5 starts round 20 with
    // function 1.
    switch (g / 5) {
      case 0: abcd = Rounds<0>(abcd, e); break;
      case 1: abcd = Rounds<1>(abcd, e); break;
      case 2: abcd = Rounds<2>(abcd, e); break;
      default: abcd = Rounds<3>(abcd, e); break;
    }
  }
  // The last e is derived the same way, with the saved e added in the same step in place of
  // message words.
  e = _mm_sha1nexte_epu32(before, eSaved);
  abcd = _mm_add_epi32(abcd, abcdSaved);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state.data()), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e, 3));
}

// Asked of the processor itself: not every compiler's __builtin_cpu_supports knows "sha".
bool HasShaInstructions() {
  // A static local, so the processor is queried on the first call only and later blocks just read
  // the answer.
  static const bool has = [] {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_SSE4_1)) return false;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    return (ebx & bit_SHA) != 0;
  }();
  return has;
}
#endif

}  // namespace

namespace detail {

void Sha1CompressPortable(Sha1::State& state, const std::uint8_t* block) {
  std::uint32_t w[80];
  for (int t = 0; t < 16; ++t) w[t] = BigEndian32(block + 4 * t);
  for (int t = 16; t < 80; ++t) w[t] = RotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (int t = 0; t < 80; ++t) {
    std::uint32_t f, k;
    if (t < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999u;
    } else if (t < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1u;
    } else if (t < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6u;
    }
    // The sums wrap modulo 2^32, as the algorithm requires, hence the unsigned words.
    const std::uint32_t next = RotateLeft(a, 5) + f + e + k + w[t];
    e = d;
    d = c;
    c = RotateLeft(b, 30);
    b = a;
    a = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

bool Sha1CompressHardware(Sha1::State& state, const std::uint8_t* block) {
#ifdef STACKWAY_SHA_INSTRUCTIONS
  if (HasShaInstructions()) {
    CompressWithShaInstructions(state, block);
    return true;
  }
#endif
  (void)state;
  (void)block;
  return false;
}

}  // namespace detail

void Sha1::Compress(State& state, const std::uint8_t* block) {
  if (!detail::Sha1CompressHardware(state, block)) detail::Sha1CompressPortable(state, block);
}

Sha1::Digest Sha1::Of(std::span<const std::uint8_t> bytes) {
  Sha1 hash;
  hash.Update(bytes);
  return hash.Final();
}

void Sha1::Update(std::span<const std::uint8_t> bytes) {
  // Must be read before the length grows. For example, 70 bytes leave 6 held; a further 60 then
  // give 58 to complete the block, and the last 2 start the buffer again.
  std::size_t held = static_cast<std::size_t>(_length % kBlockBytes);
  _length += bytes.size();
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  if (held > 0) {
    const std::size_t take = std::min(left, kBlockBytes - held);
    std::memcpy(_buffer + held, p, take);
    held += take;
    p += take;
    left -= take;
    // Still short of a block, so all the input is already in the buffer.
    if (held < kBlockBytes) return;
    Compress(_state, _buffer);
  }
  for (; left >= kBlockBytes; p += kBlockBytes, left -= kBlockBytes) Compress(_state, p);
  if (left > 0) std::memcpy(_buffer, p, left);
}

Sha1::Digest Sha1::Final() {
  // The message, a 1 bit, zeros, and its length in bits as the last 8 bytes of a block.
  const std::uint64_t bits = _length * 8;
  std::size_t held = static_cast<std::size_t>(_length % kBlockBytes);
  _buffer[held++] = 0x80;
  // The length needs the last 8 bytes. With 55 bytes held, the marker makes 56 and everything fits
  // in one block; with 56 it makes 57, so this block is zero-filled and the length goes into a
  // second one.
  if (held > kBlockBytes - 8) {
    std::memset(_buffer + held, 0, kBlockBytes - held);
    Compress(_state, _buffer);
    held = 0;
  }
  std::memset(_buffer + held, 0, kBlockBytes - 8 - held);
  for (int i = 0; i < 8; ++i) _buffer[kBlockBytes - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
  Compress(_state, _buffer);
  return ToDigest(_state);
}

Sha1::Digest Sha1::ToDigest(const State& state) {
  Digest out;
  for (std::size_t i = 0; i < 5; ++i)
    for (std::size_t b = 0; b < 4; ++b) out[4 * i + b] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * b));
  return out;
}

}  // namespace Crypto

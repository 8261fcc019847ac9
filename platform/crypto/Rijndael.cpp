#include "platform/crypto/Rijndael.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/crypto/Rotate.h"

// State layout: column j of the state is the 32-bit word loaded little-endian
// from bytes 4j..4j+3, so row r is byte r of the word. A table entry T0[x]
// holds the column that one input byte in row 0 contributes after SubBytes and
// MixColumns; rows 1..3 use the same entry rotated by 8, 16 and 24 bits.

namespace Crypto {
namespace {

constexpr std::uint8_t Xtime(std::uint8_t x) {
  return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = Xtime(a);
    b >>= 1;
  }
  return r;
}

struct Tables {
  std::uint8_t sbox[256]{};
  std::uint8_t inv[256]{};
  std::uint32_t te[4][256]{};
  std::uint32_t td[4][256]{};
  std::uint8_t rcon[30]{};
};


constexpr Tables MakeTables() {
  Tables t;
  // S-box: multiplicative inverse in GF(2^8), then the affine map.
  for (int x = 0; x < 256; ++x) {
    std::uint8_t invx = 0;
    if (x != 0)
      for (int y = 1; y < 256; ++y)
        if (Mul(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
          invx = static_cast<std::uint8_t>(y);
          break;
        }
    std::uint8_t s = invx;
    for (int k = 1; k <= 4; ++k)
      s ^= static_cast<std::uint8_t>((invx << k) | (invx >> (8 - k)));
    s ^= 0x63;
    t.sbox[x] = s;
    t.inv[s] = static_cast<std::uint8_t>(x);
  }
  for (int x = 0; x < 256; ++x) {
    const std::uint8_t s = t.sbox[x];
    const std::uint32_t e = std::uint32_t{Mul(s, 2)} | std::uint32_t{s} << 8 |
                            std::uint32_t{s} << 16 | std::uint32_t{Mul(s, 3)} << 24;
    const std::uint8_t i = t.inv[x];
    const std::uint32_t d = std::uint32_t{Mul(i, 14)} | std::uint32_t{Mul(i, 9)} << 8 |
                            std::uint32_t{Mul(i, 13)} << 16 | std::uint32_t{Mul(i, 11)} << 24;
    for (int r = 0; r < 4; ++r) {
      t.te[r][x] = r ? RotateLeft(e, 8 * r) : e;
      t.td[r][x] = r ? RotateLeft(d, 8 * r) : d;
    }
  }
  std::uint8_t rc = 1;
  for (auto& r : t.rcon) {
    r = rc;
    rc = Xtime(rc);
  }
  return t;
}

constexpr Tables kT = MakeTables();

inline std::uint32_t Load(const std::uint8_t* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
  return w;
}

inline void Store(std::uint8_t* p, std::uint32_t w) {
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
  std::memcpy(p, &w, 4);
}

inline std::uint32_t B(std::uint32_t w, int r) { return (w >> (8 * r)) & 0xFF; }

// Row shift offsets depend on the block size: 1,2,3 up to 6 words, 1,2,4 at 7, 1,3,4 at 8.
constexpr int Shift(int nb, int row) {
  if (row == 0) return 0;
  if (row == 1) return 1;
  if (row == 2) return nb == 8 ? 3 : 2;
  return nb >= 7 ? 4 : 3;
}

std::uint32_t SubWord(std::uint32_t w) {
  return std::uint32_t{kT.sbox[B(w, 0)]} | std::uint32_t{kT.sbox[B(w, 1)]} << 8 |
         std::uint32_t{kT.sbox[B(w, 2)]} << 16 | std::uint32_t{kT.sbox[B(w, 3)]} << 24;
}

// InvMixColumns of one word: Td includes InvSubBytes, so feed it S-box values.
std::uint32_t InvMix(std::uint32_t w) {
  return kT.td[0][kT.sbox[B(w, 0)]] ^ kT.td[1][kT.sbox[B(w, 1)]] ^
         kT.td[2][kT.sbox[B(w, 2)]] ^ kT.td[3][kT.sbox[B(w, 3)]];
}

// One block through every round. Encryption and decryption have the same shape: the
// inverse cipher walks the decryption key schedule with the inverse tables and shifts
// rows the other way (row r of column j comes from column j - c_r). Everything that
// differs is a constant, so each instance compiles to its own straight-line rounds.
template <int Nb, bool Inverse>
void Cipher(const std::uint32_t* rk, int nr, const std::uint8_t* in, std::uint8_t* out) {
  constexpr int c1 = Inverse ? Nb - Shift(Nb, 1) : Shift(Nb, 1);
  constexpr int c2 = Inverse ? Nb - Shift(Nb, 2) : Shift(Nb, 2);
  constexpr int c3 = Inverse ? Nb - Shift(Nb, 3) : Shift(Nb, 3);
  const auto& table = Inverse ? kT.td : kT.te;
  const auto& box = Inverse ? kT.inv : kT.sbox;
  std::uint32_t s[Nb], t[Nb];
  for (int j = 0; j < Nb; ++j) s[j] = Load(in + 4 * j) ^ rk[j];
  for (int round = 1; round < nr; ++round) {
    rk += Nb;
#pragma GCC unroll 8
    for (int j = 0; j < Nb; ++j)
      t[j] = table[0][B(s[j], 0)] ^ table[1][B(s[(j + c1) % Nb], 1)] ^
             table[2][B(s[(j + c2) % Nb], 2)] ^ table[3][B(s[(j + c3) % Nb], 3)] ^ rk[j];
#pragma GCC unroll 8
    for (int j = 0; j < Nb; ++j) s[j] = t[j];
  }
  rk += Nb;
  for (int j = 0; j < Nb; ++j) {
    const std::uint32_t w = std::uint32_t{box[B(s[j], 0)]} |
                            std::uint32_t{box[B(s[(j + c1) % Nb], 1)]} << 8 |
                            std::uint32_t{box[B(s[(j + c2) % Nb], 2)]} << 16 |
                            std::uint32_t{box[B(s[(j + c3) % Nb], 3)]} << 24;
    Store(out + 4 * j, w ^ rk[j]);
  }
}

}  // namespace

std::optional<Rijndael> Rijndael::Create(std::span<const std::uint8_t> key,
                                         std::size_t blockBytes) {
  const auto sizeOk = [](std::size_t n) { return n >= 16 && n <= 32 && n % 4 == 0; };
  if (!sizeOk(key.size()) || !sizeOk(blockBytes)) return std::nullopt;
  Rijndael c;
  const int nk = static_cast<int>(key.size() / 4);
  c._nb = static_cast<int>(blockBytes / 4);
  c._nr = std::max(nk, c._nb) + 6;
  const int words = c._nb * (c._nr + 1);

  std::uint32_t* w = c._enc.data();
  for (int i = 0; i < nk; ++i) w[i] = Load(key.data() + 4 * i);
  for (int i = nk; i < words; ++i) {
    std::uint32_t temp = w[i - 1];
    if (i % nk == 0)
      temp = SubWord(RotateLeft(temp, 24)) ^ kT.rcon[i / nk - 1];  // RotWord moves byte 1 to byte 0
    else if (nk > 6 && i % nk == 4)
      temp = SubWord(temp);
    w[i] = w[i - nk] ^ temp;
  }

  // Equivalent inverse cipher: round keys in reverse order, the inner ones
  // passed through InvMixColumns.
  for (int round = 0; round <= c._nr; ++round)
    for (int j = 0; j < c._nb; ++j) {
      const std::uint32_t k = w[(c._nr - round) * c._nb + j];
      c._dec[round * c._nb + j] = (round == 0 || round == c._nr) ? k : InvMix(k);
    }
  return c;
}

void Rijndael::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  switch (_nb) {
    case 4: Cipher<4, false>(_enc.data(), _nr, in, out); break;
    case 5: Cipher<5, false>(_enc.data(), _nr, in, out); break;
    case 6: Cipher<6, false>(_enc.data(), _nr, in, out); break;
    case 7: Cipher<7, false>(_enc.data(), _nr, in, out); break;
    case 8: Cipher<8, false>(_enc.data(), _nr, in, out); break;
  }
}

void Rijndael::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  switch (_nb) {
    case 4: Cipher<4, true>(_dec.data(), _nr, in, out); break;
    case 5: Cipher<5, true>(_dec.data(), _nr, in, out); break;
    case 6: Cipher<6, true>(_dec.data(), _nr, in, out); break;
    case 7: Cipher<7, true>(_dec.data(), _nr, in, out); break;
    case 8: Cipher<8, true>(_dec.data(), _nr, in, out); break;
  }
}

}  // namespace Crypto

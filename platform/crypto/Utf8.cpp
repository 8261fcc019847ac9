#include "platform/crypto/Utf8.h"

namespace Crypto::Utf8 {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `at`, or 0 when ill-formed; in
// that case `bad` is set to the length of the maximal ill-formed subpart (≥ 1).
std::size_t Sequence(std::span<const std::uint8_t> b, std::size_t at, std::size_t& bad) {
  const std::uint8_t lead = b[at];
  if (lead < 0x80) return 1;
  std::size_t need;
  std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) lo = 0xA0;        // overlong
    if (lead == 0xED) hi = 0x9F;        // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) lo = 0x90;        // overlong
    if (lead == 0xF4) hi = 0x8F;        // above U+10FFFF
  } else {
    bad = 1;                            // continuation byte, C0, C1, F5..FF
    return 0;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    const std::size_t i = at + k;
    const std::uint8_t l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
    if (i >= b.size() || b[i] < l || b[i] > h) {
      bad = k;  // the lead and the good continuation bytes so far form one subpart
      return 0;
    }
  }
  return need + 1;
}

}  // namespace

std::string Decode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t bad = 0;
    const std::size_t n = Sequence(bytes, at, bad);
    if (n > 0) {
      out.append(reinterpret_cast<const char*>(bytes.data() + at), n);
      at += n;
    } else {
      out.append(kReplacement);
      at += bad;
    }
  }
  return out;
}

}  // namespace Crypto::Utf8

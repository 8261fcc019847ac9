#include "platform/crypto/Base64.h"

#include <climits>

#include <openssl/evp.h>

namespace Crypto::Base64 {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '+' || c == '/';
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // EVP_EncodeBlock takes an int length; encode in chunks of whole 3-byte groups.
  constexpr std::size_t kChunk = (INT_MAX / 4 / 3) * 3;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, bytes.size() - at);
    const std::size_t start = out.size();
    out.resize(start + (n + 2) / 3 * 4 + 1);  // + the terminating zero OpenSSL writes
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + start),
                                        bytes.data() + at, static_cast<int>(n));
    out.resize(start + static_cast<std::size_t>(written));
  }
  return out;
}

Result<Bytes> Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!IsSpace(c)) clean.push_back(c);
  if (clean.size() % 4 != 0) return Error{"Base64 text length is not a multiple of four"};
  if (clean.size() > INT_MAX) return Error{"Base64 text too long"};

  std::size_t padding = 0;
  if (!clean.empty() && clean.back() == '=') ++padding;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
  for (std::size_t i = 0; i + padding < clean.size(); ++i)
    if (!InAlphabet(clean[i])) return Error{"Base64 text holds a character outside its alphabet"};

  Bytes out(clean.size() / 4 * 3);
  if (clean.empty()) return out;
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
  if (n < 0) return Error{"Base64 text is malformed"};
  // OpenSSL counts the padded positions as zero bytes; drop them.
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

}  // namespace Crypto::Base64

/*
 * Encrypt draws a salt and an IV and passes them to EncryptWith, which derives a cipher through
 * CipherFor, encrypts the text and joins salt, IV and body before the Base64 step. Decrypt walks
 * the same path backwards, taking the salt from the text itself to derive the same key. Each step
 * returns a Result, and the first error ends the call and is passed on to the caller.
 */
#include "framework/data/Security.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/CbcPkcs7.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Utf8.h"

namespace Kestrane {
namespace {

// One length serves salt, IV, key and cipher block: 256 / 8 = 32. Changing it moves the offsets at
// which Decrypt cuts, so existing texts could no longer be read.
constexpr std::size_t kBytes = Security::Keysize / 8;

// A view, not a copy: the text behind it must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Equal pass phrase and salt give an equal key. The block is 32 bytes as well, unlike AES with its
// fixed 16, so an AES routine cannot stand in here.
Crypto::Result<Crypto::Rijndael> CipherFor(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
  auto key = Crypto::Pbkdf2HmacSha1(AsBytes(passPhrase), salt, Security::DerivationIterations, kBytes);
  if (!key) return key.error();
  auto cipher = Crypto::Rijndael::Create(key.value(), kBytes);
  if (!cipher) return Crypto::Error{"cipher set-up failed"};
  return *cipher;
}

}  // namespace

Crypto::Result<Crypto::Bytes> Security::Generate256BitsOfRandomEntropy() {
  return Crypto::SecureRandom::Draw(kBytes);
}

Crypto::Result<std::string> Security::Encrypt(std::string_view plainText, std::string_view passPhrase) {
  auto salt = Generate256BitsOfRandomEntropy();
  if (!salt) return salt.error();
  auto iv = Generate256BitsOfRandomEntropy();
  if (!iv) return iv.error();
  return EncryptWith(plainText, passPhrase, salt.value(), iv.value());
}

Crypto::Result<std::string> Security::EncryptWith(std::string_view plainText, std::string_view passPhrase,
                                                  std::span<const std::uint8_t> salt,
                                                  std::span<const std::uint8_t> iv) {
  // Decrypt cuts at fixed offsets 32 and 64, so any other length would shift the parts.
  if (salt.size() != kBytes || iv.size() != kBytes)
    return Crypto::Error{"salt and initialisation vector must be 32 bytes each"};
  auto cipher = CipherFor(passPhrase, salt);
  if (!cipher) return cipher.error();
  // The text is UTF-8 by contract; mend stray bytes so what is stored is a text.
  const std::string plain = Crypto::Utf8::Decode(AsBytes(plainText));
  auto body = Crypto::CbcPkcs7::Encrypt(cipher.value(), iv, AsBytes(plain));
  if (!body) return body.error();
  Crypto::Bytes all;
  // A 5-byte text is padded to one 32-byte block: 64 + 32 = 96 bytes, or 128 Base64 characters.
  all.reserve(2 * kBytes + body.value().size());
  all.insert(all.end(), salt.begin(), salt.end());
  all.insert(all.end(), iv.begin(), iv.end());
  all.insert(all.end(), body.value().begin(), body.value().end());
  return Crypto::Base64::Encode(all);
}

Crypto::Result<std::string> Security::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
  auto all = Crypto::Base64::Decode(cipherText);
  if (!all) return all.error();
  const Crypto::Bytes& d = all.value();
  // Padding adds at least one byte, so even an empty text has a block after the first 64 bytes.
  // The test also keeps the unsigned subtraction for the body from wrapping.
  if (d.size() <= 2 * kBytes) return Crypto::Error{"the encrypted text holds no cipher block"};
  const std::span<const std::uint8_t> salt(d.data(), kBytes);
  const std::span<const std::uint8_t> iv(d.data() + kBytes, kBytes);
  const std::span<const std::uint8_t> body(d.data() + 2 * kBytes, d.size() - 2 * kBytes);
  auto cipher = CipherFor(passPhrase, salt);
  if (!cipher) return cipher.error();
  auto plain = Crypto::CbcPkcs7::Decrypt(cipher.value(), iv, body);
  if (!plain) return plain.error();
  return Crypto::Utf8::Decode(plain.value());
}

}  // namespace Kestrane

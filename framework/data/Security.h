#pragma once
// Turns a text into a self-contained encrypted Base64 text under a pass
// phrase, and back. The layout is an interchange format (the save file):
//
//   Base64( salt[32] ‖ iv[32] ‖ Rijndael-256/256-CBC-PKCS#7(UTF-8 text) )
//
// with the key = PBKDF2-HMAC-SHA1(UTF-8 pass phrase, salt, 1000 iterations,
// 32 bytes). Salt and IV are fresh secure random bytes on every encryption, so
// only the pass phrase is needed to read a text back. Stateless; every call
// derives its key afresh.

#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Kestrane {

class Security {
 public:
  /// Key size in bits; salt, IV and key are each Keysize / 8 = 32 bytes.
  static constexpr int Keysize = 256;
  /// Iteration count of the key derivation.
  static constexpr int DerivationIterations = 1000;

  /// The encrypted Base64 text of `plainText`. Fails only when the system's
  /// secure random source is unavailable.
  static Crypto::Result<std::string> Encrypt(std::string_view plainText, std::string_view passPhrase);

  /// The text that was encrypted. Fails on text that is not Base64, that holds
  /// no cipher block, whose cipher text is not whole 32-byte blocks, or whose
  /// padding is invalid (a wrong pass phrase or damaged data). Bytes that are
  /// not valid UTF-8 come back as U+FFFD.
  static Crypto::Result<std::string> Decrypt(std::string_view cipherText, std::string_view passPhrase);

  /// Encrypt with the salt and IV given (32 bytes each) instead of fresh ones.
  /// Only for checking the format against texts made elsewhere: reusing a salt
  /// and IV defeats the encryption's freshness.
  static Crypto::Result<std::string> EncryptWith(std::string_view plainText, std::string_view passPhrase,
                                                 std::span<const std::uint8_t> salt,
                                                 std::span<const std::uint8_t> iv);

 private:
  static Crypto::Result<Crypto::Bytes> Generate256BitsOfRandomEntropy();
};

}  // namespace Kestrane

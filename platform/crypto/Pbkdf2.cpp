#include "platform/crypto/Pbkdf2.h"

#include <climits>

#include <openssl/evp.h>

namespace Crypto {

Result<Bytes> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                             std::span<const std::uint8_t> salt, int iterations,
                             std::size_t length) {
  if (iterations < 1) return Error{"key derivation needs at least one iteration"};
  if (length == 0 || length > INT_MAX) return Error{"key derivation length out of range"};
  if (password.size() > INT_MAX || salt.size() > INT_MAX)
    return Error{"key derivation input too long"};
  Bytes key(length);
  // An empty span may carry a null pointer; OpenSSL wants a valid one.
  static const std::uint8_t kEmpty = 0;
  const char* pass = password.empty() ? reinterpret_cast<const char*>(&kEmpty)
                                      : reinterpret_cast<const char*>(password.data());
  const std::uint8_t* saltBytes = salt.empty() ? &kEmpty : salt.data();
  if (PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(password.size()), saltBytes,
                             static_cast<int>(salt.size()), iterations,
                             static_cast<int>(length), key.data()) != 1)
    return Error{"key derivation failed in OpenSSL"};
  return key;
}

}  // namespace Crypto

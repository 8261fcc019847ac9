#pragma once
// Cipher-block chaining over a Rijndael cipher, with PKCS#7 padding: 1 to one
// whole block of padding bytes, each holding the padding length, so a plain
// text of L bytes gives block × (floor(L / block) + 1) bytes of cipher text.

#include <cstdint>
#include <span>

#include "platform/crypto/Bytes.h"
#include "platform/crypto/Rijndael.h"

namespace Crypto::CbcPkcs7 {

/// Pads and encrypts `plain`. Fails when `iv` is not one block long.
[[nodiscard]] Result<Bytes> Encrypt(const Rijndael& cipher, std::span<const std::uint8_t> iv,
                                    std::span<const std::uint8_t> plain);

/// Decrypts and unpads `data`. Fails when `iv` is not one block long, when
/// `data` is empty or not whole blocks, or when the padding is not valid PKCS#7
/// (the usual sign of a wrong key or a damaged text).
[[nodiscard]] Result<Bytes> Decrypt(const Rijndael& cipher, std::span<const std::uint8_t> iv,
                                    std::span<const std::uint8_t> data);

}  // namespace Crypto::CbcPkcs7

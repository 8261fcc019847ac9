/*
 * Encrypts and decrypts whole messages by running a single-block cipher over them in a chain.
 * Encrypt XORs each padded block with the cipher text before it, starting from the IV, and then
 * enciphers it. Decrypt undoes this block by block, then checks and strips the padding.
 */
#include "platform/crypto/CbcPkcs7.h"

#include <array>
#include <cstring>

namespace Crypto::CbcPkcs7 {

Result<Bytes> Encrypt(const Rijndael& cipher, std::span<const std::uint8_t> iv,
                      std::span<const std::uint8_t> plain) {
  const std::size_t bs = cipher.blockBytes();
  if (iv.size() != bs) return Error{"the initialisation vector is not one block long"};
  // Ranges from 1 to bs, never 0: with 32-byte blocks, 40 bytes get 24 more and 32 bytes get a
  // whole extra block, so Decrypt always finds a length in the last byte.
  const std::size_t pad = bs - plain.size() % bs;
  Bytes out(plain.size() + pad);
  if (!plain.empty()) std::memcpy(out.data(), plain.data(), plain.size());  // an empty span may hold null
  std::memset(out.data() + plain.size(), static_cast<int>(pad), pad);

  const std::uint8_t* chain = iv.data();
  for (std::size_t at = 0; at < out.size(); at += bs) {
    std::uint8_t* block = out.data() + at;
    for (std::size_t i = 0; i < bs; ++i) block[i] ^= chain[i];
    cipher.EncryptBlock(block, block);
    // This block is now cipher text and is not changed again, so a pointer into out is enough.
    chain = block;
  }
  return out;
}

Result<Bytes> Decrypt(const Rijndael& cipher, std::span<const std::uint8_t> iv,
                      std::span<const std::uint8_t> data) {
  const std::size_t bs = cipher.blockBytes();
  if (iv.size() != bs) return Error{"the initialisation vector is not one block long"};
  if (data.empty() || data.size() % bs != 0)
    return Error{"the cipher text is not a whole number of blocks"};
  Bytes out(data.size());
  const std::uint8_t* chain = iv.data();
  for (std::size_t at = 0; at < data.size(); at += bs) {
    cipher.DecryptBlock(data.data() + at, out.data() + at);
    for (std::size_t i = 0; i < bs; ++i) out[at + i] ^= chain[i];
    // Chains on the input, because the same block in out already holds plain text.
    chain = data.data() + at;
  }
  const std::size_t pad = out.back();
  bool good = pad >= 1 && pad <= bs;
  // Look at every padding position the block could hold, so a bad pad is not
  // found sooner for some lengths than for others.
  for (std::size_t i = 1; i <= bs; ++i)
    if (i <= pad && out[out.size() - i] != pad) good = false;
  if (!good) return Error{"the padding is not valid (wrong pass phrase or damaged data)"};
  out.resize(out.size() - pad);
  return out;
}

}  // namespace Crypto::CbcPkcs7

// Throughput of the save-file cipher and cost of its key derivation.
// Targets: Rijndael-256 CBC at least 100 MB/s on one core; our PBKDF2 call no
// more than 5% slower than OpenSSL's own on the same input.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "platform/crypto/CbcPkcs7.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael.h"

using namespace Crypto;

namespace {

// Times the cipher, its key schedule and the key derivation separately, on fixed inputs so that
// runs can be compared. Setup that is not to be measured stands before each loop, and
// DoNotOptimize keeps unused results from being optimised away.
const Bytes kKey(32, 0x5A);
const Bytes kIv(32, 0x3C);
const Bytes kSalt(32, 0x11);
const std::string kPass = "a pass phrase of ordinary length";

void BM_Rijndael256CbcEncrypt(benchmark::State& state) {
  // Built outside the loop, so the rate leaves out the key schedule, which BM_KeySchedule256 times
  // alone.
  const Rijndael cipher = *Rijndael::Create(kKey, 32);
  const Bytes plain(static_cast<std::size_t>(state.range(0)), 0x42);
  for (auto _ : state) benchmark::DoNotOptimize(CbcPkcs7::Encrypt(cipher, kIv, plain));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Rijndael256CbcEncrypt)->Arg(1 << 10)->Arg(1 << 20);

void BM_Rijndael256CbcDecrypt(benchmark::State& state) {
  const Rijndael cipher = *Rijndael::Create(kKey, 32);
  const Bytes data =
      CbcPkcs7::Encrypt(cipher, kIv, Bytes(static_cast<std::size_t>(state.range(0)), 0x42)).value();
  for (auto _ : state) benchmark::DoNotOptimize(CbcPkcs7::Decrypt(cipher, kIv, data));
  // Counts ciphertext, not plaintext: PKCS#7 adds a whole 32-byte block to 1048576 bytes, already
  // a multiple of 32, giving 1048608.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_Rijndael256CbcDecrypt)->Arg(1 << 20);

void BM_KeySchedule256(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Rijndael::Create(kKey, 32));
}
BENCHMARK(BM_KeySchedule256);

// SHA-1 yields 20 bytes, so a 32-byte key takes two output blocks of 1000 iterations each.
// BM_Pbkdf2OpenSsl must keep the same pass phrase, salt, count and length, or the two times cannot
// be compared.
void BM_Pbkdf2Ours(benchmark::State& state) {
  const auto pass = std::span(reinterpret_cast<const std::uint8_t*>(kPass.data()), kPass.size());
  for (auto _ : state) benchmark::DoNotOptimize(Pbkdf2HmacSha1(pass, kSalt, 1000, 32));
}
BENCHMARK(BM_Pbkdf2Ours);

void BM_Pbkdf2OpenSsl(benchmark::State& state) {
  unsigned char out[32];
  for (auto _ : state) {
    PKCS5_PBKDF2_HMAC_SHA1(kPass.data(), static_cast<int>(kPass.size()), kSalt.data(),
                           static_cast<int>(kSalt.size()), 1000, 32, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Pbkdf2OpenSsl);

}  // namespace

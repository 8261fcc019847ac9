#pragma once
// A fuzz target: a function handed arbitrary bytes that must neither crash,
// leak nor trip a sanitizer, whatever the bytes are.
//
//   STACKWAY_FUZZ_TARGET("csv") { Kestrane::CSVReader::LoadFromString(Fuzz::Text(data), ...); }
//
// Built for libFuzzer (STACKWAY_LIBFUZZER, `./test --fuzz NAME SECONDS`) the
// macro defines the entry point libFuzzer calls. In the normal suite it
// registers the function under its name instead, and the replay test feeds it
// every file of tests/fuzz/corpus/NAME and tests/fuzz/regressions/NAME, so the
// seed corpus and every crash ever found run on each build, sanitized or not.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Fuzz {

using Bytes = std::span<const std::uint8_t>;
using Target = void (*)(Bytes data);

/// The bytes as text (no copy).
inline std::string_view Text(Bytes data) {
  return {reinterpret_cast<const char*>(data.data()), data.size()};
}

/// Every target linked into this program, by name.
std::map<std::string, Target>& Targets();
inline bool Register(const char* name, Target target) {
  Targets()[name] = target;
  return true;
}

}  // namespace Fuzz

#ifdef STACKWAY_LIBFUZZER
#define STACKWAY_FUZZ_TARGET(NAME)                                                        \
  static void FuzzOne(Fuzz::Bytes data);                                                  \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {    \
    FuzzOne(Fuzz::Bytes(bytes, size));                                                    \
    return 0;                                                                             \
  }                                                                                       \
  static void FuzzOne(Fuzz::Bytes data)
#else
#define STACKWAY_FUZZ_TARGET(NAME)                                             \
  static void FuzzOne(Fuzz::Bytes data);                                       \
  [[maybe_unused]] static const bool fuzzRegistered = Fuzz::Register(NAME, &FuzzOne); \
  static void FuzzOne(Fuzz::Bytes data)
#endif

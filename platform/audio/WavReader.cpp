#include "platform/audio/WavReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include <fmt/format.h>

#include "platform/engine/Files.h"

namespace Engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// What follows the format number in an extensible header's sub-format GUID
// for the standard formats.
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A file's bytes; not zero-filled first, as every byte kept is read into.
struct FileBytes {
  std::shared_ptr<unsigned char[]> bytes;
  std::size_t size = 0;
};

bool ReadAll(const std::filesystem::path& path, FileBytes& out, std::string& error) {
  // A FIFO or a device in a sound's place is never opened, an oversized file never read.
  if (std::optional<Engine::FileRead> refused = Engine::Files::CheckPlain(path, Engine::ReadBound::kSound, "a sound")) {
    error = refused->reason;
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  // Sized once from the file's length, with room for the read that finds the
  // end; a file that grows meanwhile is still read to its end.
  struct stat info {};
  std::size_t capacity =
      ::fstat(::fileno(file.get()), &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 65536;
  auto bytes = std::make_unique_for_overwrite<unsigned char[]>(capacity);
  std::size_t have = 0, got;
  for (;;) {
    if (have == capacity) {
      auto larger = std::make_unique_for_overwrite<unsigned char[]>(capacity * 2);
      std::memcpy(larger.get(), bytes.get(), have);
      bytes = std::move(larger);
      capacity *= 2;
    }
    got = std::fread(bytes.get() + have, 1, capacity - have, file.get());
    if (got == 0) break;
    have += got;
    if (have > Engine::ReadBound::kSound) {
      error = "larger than the bound for a sound while it was read";
      return false;
    }
  }
  if (std::ferror(file.get())) {
    error = std::strerror(errno);
    return false;
  }
  out.bytes = std::move(bytes);
  out.size = have;
  return true;
}

// The sample layout of a format chunk; false for anything but plain samples.
struct SampleFormat {
  bool isFloat = false;
  int bits = 0;
  int channels = 0;
  int rate = 0;
};

bool ParseFormat(const unsigned char* p, std::uint32_t size, SampleFormat& out) {
  if (size < 16) return false;
  std::uint16_t tag = U16(p);
  out.channels = U16(p + 2);
  out.rate = static_cast<int>(U32(p + 4));
  const int blockAlign = U16(p + 12);
  out.bits = U16(p + 14);
  if (tag == kFormatExtensible) {
    if (size < 40 || U16(p + 16) < 22 || std::memcmp(p + 26, kGuidTail, sizeof kGuidTail) != 0) return false;
    tag = U16(p + 24);
  }
  if (tag == kFormatPcm) {
    out.isFloat = false;
    if (out.bits != 8 && out.bits != 16 && out.bits != 24 && out.bits != 32) return false;
  } else if (tag == kFormatFloat) {
    out.isFloat = true;
    if (out.bits != 32 && out.bits != 64) return false;
  } else {
    return false;
  }
  return out.channels > 0 && out.rate > 0 && blockAlign == out.channels * out.bits / 8;
}

void Convert(const SampleFormat& format, const unsigned char* p, std::size_t count, std::vector<float>& out) {
  out.resize(count);
  // Integers scale by a power of two, which is exact, so each sample is the
  // single rounding (32-bit only) of its value to a float.
  if (format.isFloat && format.bits == 32) {
    for (std::size_t i = 0; i < count; ++i, p += 4) out[i] = std::bit_cast<float>(U32(p));
  } else if (format.isFloat) {
    for (std::size_t i = 0; i < count; ++i, p += 8) {
      const std::uint64_t bits = static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
      out[i] = static_cast<float>(std::bit_cast<double>(bits));
    }
  } else if (format.bits == 8) {
    for (std::size_t i = 0; i < count; ++i, ++p) out[i] = static_cast<float>(static_cast<int>(*p) - 128) * (1.0f / 0x80);
  } else if (format.bits == 16) {
    for (std::size_t i = 0; i < count; ++i, p += 2)
      out[i] = static_cast<float>(static_cast<std::int16_t>(U16(p))) * (1.0f / 0x8000);
  } else if (format.bits == 24) {
    for (std::size_t i = 0; i < count; ++i, p += 3) {
      const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                   static_cast<std::uint32_t>(p[1]) << 16 |
                                                   static_cast<std::uint32_t>(p[2]) << 24);
      out[i] = static_cast<float>(value) * (1.0f / 0x80000000u);
    }
  } else {
    for (std::size_t i = 0; i < count; ++i, p += 4)
      out[i] = static_cast<float>(static_cast<std::int32_t>(U32(p))) * (1.0f / 0x80000000u);
  }
}

}  // namespace

std::optional<DecodedAudio> ReadWavFile(const std::filesystem::path& path) {
  FileBytes file;
  std::string error;
  if (!ReadAll(path, file, error))
    return DecodedAudio{nullptr, fmt::format("cannot read sound file {}: {}", path.string(), error)};
  const unsigned char* bytes = file.bytes.get();
  if (file.size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return std::nullopt;

  // The first format and the first data chunk, wherever they stand.
  SampleFormat format;
  bool haveFormat = false;
  const unsigned char* samples = nullptr;
  std::size_t sampleBytes = 0;
  std::size_t at = 12;
  while (at + 8 <= file.size) {
    const unsigned char* chunk = bytes + at;
    const std::uint32_t size = U32(chunk + 4);
    const std::size_t left = file.size - at - 8;
    const std::string_view id(reinterpret_cast<const char*>(chunk), 4);
    if (id == "data" && !samples) {
      // Writers that stream leave the size at zero; another decoder judges those.
      if (size == 0 && left > 0) return std::nullopt;
      samples = chunk + 8;
      sampleBytes = std::min<std::size_t>(size, left);
    } else if (id == "fmt " && !haveFormat) {
      if (size > left || !ParseFormat(chunk + 8, size, format)) return std::nullopt;
      haveFormat = true;
    }
    if (size > left) break;
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  if (!haveFormat || !samples) return std::nullopt;

  // Everything that can be wrong with the file is known by now; the samples
  // themselves are converted when first played.
  const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * static_cast<std::size_t>(format.bits / 8);
  const std::size_t frames = sampleBytes / frameBytes;
  const std::size_t count = frames * static_cast<std::size_t>(format.channels);
  auto convert = [format, keep = std::move(file.bytes), samples, count] {
    std::vector<float> out;
    Convert(format, samples, count, out);
    return out;
  };
  return DecodedAudio{AudioData::Encoded(format.channels, format.rate, frames, std::move(convert)), {}};
}

}  // namespace Engine

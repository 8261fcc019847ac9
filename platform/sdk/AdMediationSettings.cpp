/*
 * Reads ad settings from JSON strictly: an unknown member, a wrong type or a value out of range
 * refuses the whole text. Load passes a file's bytes to Parse, which hands each format's object to
 * ReadFormat. Faults travel as strings, where empty means success, and end up in the result's
 * error with the source in front.
 */
#include "platform/sdk/AdMediationSettings.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"

namespace Sdk {
namespace {

using nlohmann::json;

// Reads the members of one format; returns the first fault, or empty.
std::string ReadFormat(const json& node, const std::string& where, AdFormatSettings& out) {
  if (!node.is_object()) return where + " is not an object";
  for (const auto& [key, value] : node.items()) {
    const std::string name = where + "." + key;
    // Both ends of the range are allowed, and the check runs on the double before it is narrowed
    // to float.
    auto number = [&, &value = value](float& field, float min, float max) -> std::string {
      if (!value.is_number()) return name + " is not a number";
      const double v = value.get<double>();
      if (v < min || v > max) return name + " is out of range";
      field = static_cast<float>(v);
      return {};
    };
    auto count = [&, &value = value](int& field) -> std::string {
      // The upper bound is tested as long long, so the value fits the int read below.
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1'000'000) {
        return name + " is not a count (a whole number >= 0)";
      }
      field = value.get<int>();
      return {};
    };
    std::string fault;
    if (key == "loadLatency") {
      fault = number(out.loadLatency, 0.0f, 3600.0f);
    } else if (key == "fillRate") {
      fault = number(out.fillRate, 0.0f, 1.0f);
    } else if (key == "loadFailures") {
      fault = count(out.loadFailures);
    } else if (key == "showFailures") {
      fault = count(out.showFailures);
    } else if (key == "length") {
      fault = number(out.length, 0.0f, 3600.0f);
    } else if (key == "viewerClosesAfter") {
      // Unlike the other times this may be negative, since below 0 means closing as soon as the ad
      // allows.
      fault = number(out.viewerClosesAfter, -1.0f, 3600.0f);
    } else {
      fault = name + " is not a setting";
    }
    // Members come sorted by key, not in file order: with a bad loadLatency written before a bad
    // fillRate, fillRate is the one reported.
    if (!fault.empty()) return fault;
  }
  return {};
}

}  // namespace

AdMediationSettings::Parsed AdMediationSettings::Parse(std::string_view text, std::string_view source) {
  Parsed result;
  // Filled apart from `result`, so a fault halfway through still returns untouched defaults.
  AdMediationSettings read;
  auto fail = [&](const std::string& why) {
    result.error = std::string(source) + ": " + why;
    return result;
  };
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("expected an object");
  for (const auto& [key, value] : root.items()) {
    std::string fault;
    if (key == "seed") {
      // A whole number without a minus sign parses as unsigned, so -1 and 7.0 are both refused;
      // 4294967295 is the largest seed.
      if (!value.is_number_unsigned() || value.get<unsigned long long>() > 0xFFFFFFFFull) {
        fault = "seed is not a whole number >= 0";
      } else {
        read.seed = value.get<std::uint32_t>();
      }
    } else if (key == "interstitial") {
      fault = ReadFormat(value, key, read.interstitial);
    } else if (key == "rewardedVideo") {
      // Fills in place over this format's own defaults, so a rewardedVideo giving only a length
      // keeps its loadLatency of 2.0.
      fault = ReadFormat(value, key, read.rewardedVideo);
    } else if (key == "banner") {
      fault = ReadFormat(value, key, read.banner);
    } else {
      fault = key + " is not a setting";
    }
    if (!fault.empty()) return fail(fault);
  }
  result.settings = read;
  return result;
}

AdMediationSettings::Parsed AdMediationSettings::Load(const std::filesystem::path& path) {
  const Engine::FileRead read = Engine::Files::ReadPlain(path, Engine::ReadBound::kServiceFile, "ad settings");
  if (!read.ok()) {
    Parsed result;
    result.error = path.string() + ": cannot be read: " + read.reason;
    return result;
  }
  return Parse(read.bytes, path.string());
}

}  // namespace Sdk

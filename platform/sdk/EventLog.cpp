#include "platform/sdk/EventLog.h"

#include <cmath>
#include <fstream>
#include <system_error>

namespace Sdk {

EventLog::EventLog(Host& host, std::string name) : _host(host), _name(std::move(name)) {}

std::filesystem::path EventLog::path() const { return _host.DataFolder() / "events" / (_name + ".jsonl"); }

std::vector<nlohmann::json> EventLog::Read(const std::filesystem::path& path) {
  std::vector<nlohmann::json> records;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    auto record = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (record.is_object()) records.push_back(std::move(record));
  }
  return records;
}

Result EventLog::Write(std::string_view call, nlohmann::ordered_json fields) {
  // A run without a data folder keeps nothing on disk.
  if (_host.DataFolder().empty()) return Result::Ok();
  const auto file = path();
  if (!_started) {
    // The first record of the run moves the last run's log aside.
    _started = true;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (std::filesystem::exists(file, ec)) {
      auto previous = file;
      previous.replace_extension(".previous.jsonl");
      std::filesystem::rename(file, previous, ec);
    }
  }
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  // Milliseconds are enough to read a log by eye and keep lines stable.
  record["t"] = std::round(_host.Now() * 1000.0) / 1000.0;
  record["call"] = std::string(call);
  for (auto& [key, value] : fields.items()) record[key] = value;
  if (_host.Append(file, record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n")) {
    return Result::Ok();
  }
  std::string error = "cannot write the event log " + file.string();
  if (!_failureReported) {
    _failureReported = true;
    _host.Log(LogLevel::Error, error);
  }
  return Result::Fail(std::move(error));
}

}  // namespace Sdk

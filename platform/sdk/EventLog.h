#pragma once
// One stand-in's event log: a JSON-lines file in the data folder's "events"
// folder, one object per call the stand-in received, for example
//   {"t":12.517,"call":"logEvent","name":"ad_fs_shown","params":{"place":"menu"}}
// where "t" is real seconds since the program started. Each run starts its
// log afresh; the previous run's log is kept beside it as NAME.previous.jsonl.
// Lines are appended one at a time, so a crash loses at most the last line.
// Without a data folder nothing is written.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/Host.h"
#include "platform/sdk/Result.h"

namespace Sdk {

class EventLog {
public:
  /// A log named `name` (the file is events/NAME.jsonl in the data folder).
  EventLog(Host& host, std::string name);

  /// Appends one record: {"t": now, "call": call, ...fields}.
  /// Fails (and logs one error line for the first failure) when the file cannot be written.
  Result Write(std::string_view call, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

  /// Where the log is written.
  std::filesystem::path path() const;

  /// The records of the log file at `path`, oldest first; a line that is not a
  /// JSON object (the torn last line of a crashed run) is skipped.
  static std::vector<nlohmann::json> Read(const std::filesystem::path& path);

private:
  Host& _host;
  std::string _name;
  bool _started = false;
  bool _failureReported = false;
};

}  // namespace Sdk

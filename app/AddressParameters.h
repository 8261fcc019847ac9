#pragma once
// The browser page's address parameters as the program's command line:
//
//   ?level=3&flow=framework&autoplay&seed=7&input=/replays/level1.json
//
// become `--level=3 --flow=framework --autoplay --seed=7 --input=<file>`,
// where <file> is the page's local copy of the timeline (the page fetches it,
// from its own site only). Also `frames`, `seconds` and `audio` as on the
// command line, and `frame-times`, which writes the frame times into the
// page's file kFrameTimesFile. Only these names are known; folders and files of the program
// (data, content, settings) cannot be named from an address. Values are
// checked by the command line itself afterwards, as typed options are.

#include <string>
#include <string_view>
#include <vector>

namespace App {

/// Where `?frame-times` has them written (in the page's memory; a benchmark reads it).
inline constexpr const char* kFrameTimesFile = "/tmp/frame-times.txt";

struct AddressArguments {
  std::vector<std::string> arguments;  ///< without the program name
  std::string error;                   ///< why the address was refused; empty when fine
};

/// `query` is the address' search part, with or without its leading '?';
/// `inputFile` the page's copy of the `input` timeline (empty when it has none).
AddressArguments ArgumentsFromAddress(std::string_view query, const std::string& inputFile);

}  // namespace App

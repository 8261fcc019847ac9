/*
 * Gives each test a folder of its own and collects callbacks, stamped with their frame, in one
 * shared journal.
 */
#include "TestSupport.h"

#include <random>

#include "platform/engine/TypeRegistry.h"

namespace EngineTest {

ScratchDir::ScratchDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("stackway-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // With an error code, remove_all reports a failed removal instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

std::vector<std::string>& Journal() {
  // Lives as long as the process, so entries carry over from test to test until someone clears
  // them.
  static std::vector<std::string> j;
  return j;
}

void Journaled::Note(const char* what) {
  const std::string& who = label.empty() ? gameObject().name() : label;
  Journal().push_back(who + "." + what + "@" + std::to_string(Engine::Time::frameCount()));
}

STACKWAY_REGISTER_TYPE(Journaled, "Journaled") {
  type.Field("label", &Journaled::label).Method("Ping", &Journaled::Ping);
}

}  // namespace EngineTest

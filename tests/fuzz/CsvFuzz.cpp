// The CSV reader and the level list built from the "Levels" resource.
#include <cstdlib>

#include "framework/data/CSVReader.h"
#include "framework/data/LevelManager.h"
#include "platform/engine/World.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/QuietLog.h"

STACKWAY_FUZZ_TARGET("csv") {
  Fuzz::QuietLog();
  const std::string_view text = Fuzz::Text(data);
  int expected = 0;
  std::size_t cells = 0;
  Kestrane::CSVReader::LoadFromString(text, [&](int row, const std::vector<std::string>& line) {
    if (row != expected++) std::abort();  // rows come in order, each once
    for (const std::string& cell : line) cells += cell.size();
    return true;
  });
  if (cells > text.size()) std::abort();  // a cell only ever holds characters of the text

  static Fuzz::FuzzFolder folder("csv");
  folder.Fresh();
  folder.Write("Resources/Levels.csv", text);
  Engine::World world(Engine::WorldConfig{.contentDir = folder.path(), .seed = 1});
  for (const std::string& name : Kestrane::LevelManager::Levels())
    if (name.size() > text.size()) std::abort();
  world.Shutdown();
}

/*
 * Holds the single table of fuzz targets by name, which registration fills and the replay test
 * looks up.
 */
#include "tests/fuzz/FuzzTarget.h"

namespace Fuzz {

std::map<std::string, Target>& Targets() {
  // Created on the first call, because targets register from static initialisers in other source
  // files, whose order is unspecified; a namespace-scope map might not exist yet.
  static std::map<std::string, Target> all;
  return all;
}

}  // namespace Fuzz

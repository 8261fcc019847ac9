/*
 * Gathers module factories in one process-wide list and turns them into sorted instances.
 */
#include "app/AppModule.h"

#include <algorithm>

namespace App {

namespace {
std::vector<ModuleFactory>& factories() {
  // Created on first use, so static initializers in other files can register in whatever order
  // they run.
  static auto* list = new std::vector<ModuleFactory>;
  return *list;
}
}  // namespace

bool RegisterModule(ModuleFactory factory) {
  factories().push_back(std::move(factory));
  return true;
}

std::vector<std::unique_ptr<AppModule>> MakeModules() {
  std::vector<std::unique_ptr<AppModule>> out;
  for (auto& f : factories()) out.push_back(f());
  // Stable, so modules with equal order() keep their registration order.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
  return out;
}

}  // namespace App

#pragma once
// The resources loaded by one world (see Resources.h). Prefab templates are
// objects of no scene in the world's object store; other assets live here.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"

namespace Engine {

class ResourceCache {
 public:
  /// A cached result; `found` false when the path was never asked for.
  struct Entry {
    Trackable* item = nullptr;
    std::string error;
  };
  const Entry* Find(std::type_index type, const std::string& path) const {
    auto it = entries_.find({type, path});
    return it == entries_.end() ? nullptr : &it->second;
  }
  void Put(std::type_index type, const std::string& path, Trackable* item, std::string error) {
    entries_[{type, path}] = Entry{item, std::move(error)};
  }
  Asset* Keep(std::unique_ptr<Asset> asset) {
    assets_.push_back(std::move(asset));
    return assets_.back().get();
  }

 private:
  std::map<std::pair<std::type_index, std::string>, Entry> entries_;
  std::vector<std::unique_ptr<Asset>> assets_;
};

}  // namespace Engine

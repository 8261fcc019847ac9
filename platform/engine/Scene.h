#pragma once
// A handle to a loaded (or once loaded) scene. Cheap to copy; every query goes
// to the current world, and a handle of an unloaded scene answers
// isLoaded() == false, buildIndex() == -1 and no roots.

#include <string>
#include <vector>

namespace Engine {

class Object;

class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  /// Index in the scene list, or -1 for a scene not in it.
  int buildIndex() const;
  /// The scene's name (the scene list entry); empty for an invalid handle.
  const std::string& name() const;
  bool isLoaded() const;
  /// The root objects in sibling order.
  std::vector<Object*> GetRootObjects() const;
  int rootCount() const;
  /// True for a handle that named a scene at some point.
  bool IsValid() const { return handle_ != 0; }
  int handle() const { return handle_; }
  friend bool operator==(Scene, Scene) = default;

 private:
  int handle_ = 0;
};

}  // namespace Engine

#pragma once
// Base of loaded assets (text assets, audio clips, fonts …). The world's
// resource cache owns them; hold Ref<T> or plain pointers for the world's life.

#include <string>

#include "platform/engine/Ref.h"

namespace Engine {

class Asset : public Trackable {
 public:
  /// The file's name without folder or extension.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

}  // namespace Engine

#pragma once
// A text file from content/Resources (.txt, .csv, .json, .bytes, .xml).

#include <string>

#include "platform/engine/Asset.h"

namespace Engine {

class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  /// The whole file.
  const std::string& text() const { return text_; }
  /// The same bytes, for binary files.
  const std::string& bytes() const { return text_; }

 private:
  std::string text_;
};

}  // namespace Engine

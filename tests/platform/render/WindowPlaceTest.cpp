// The window's place between runs: what is kept, and the files that are ignored.

#include "platform/render/WindowPlace.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(WindowPlace, WhatIsWrittenReadsBack) {
  const WindowPlace place{-40, 1200, 720, 1280, true};
  EXPECT_EQ(WindowPlace::Parse(place.ToJson()), place);
}

TEST(WindowPlace, FilesThatCannotBeUsedAreIgnored) {
  const char* refused[] = {
      "",
      "not json",
      "[1, 2]",
      R"({"x": 1, "y": 2, "width": 540, "height": 960})",                         // no fullScreen
      R"({"x": 1, "y": 2, "width": 540, "fullScreen": false})",                   // no height
      R"({"x": "1", "y": 2, "width": 540, "height": 960, "fullScreen": false})",  // a text
      R"({"x": 1.5, "y": 2, "width": 540, "height": 960, "fullScreen": false})",  // not whole
      R"({"x": 1, "y": 2, "width": 10, "height": 960, "fullScreen": false})",     // too small
      R"({"x": 1, "y": 2, "width": 540, "height": 99999, "fullScreen": false})",  // too large
      R"({"x": 1e12, "y": 2, "width": 540, "height": 960, "fullScreen": false})", // far away
      R"({"x": 1, "y": 2, "width": 540, "height": 960, "fullScreen": 1})",
  };
  for (const char* text : refused) EXPECT_FALSE(WindowPlace::Parse(text)) << text;
}

}  // namespace
}  // namespace Engine

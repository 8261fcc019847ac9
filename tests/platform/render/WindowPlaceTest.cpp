// The window's place between runs: what is written reads back (the files that
// are ignored are in tests/reliability/BadInputTest.cpp).

#include "platform/render/WindowPlace.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(WindowPlace, WhatIsWrittenReadsBack) {
  const WindowPlace place{-40, 1200, 720, 1280, true};
  EXPECT_EQ(WindowPlace::Parse(place.ToJson()), place);
}

}  // namespace
}  // namespace Engine

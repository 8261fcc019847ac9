// Tweens as behaviours use them: values at fixed points, completion against kill, pause
// and restart, endless loops, real time.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/motion/Tweens.h"

namespace Engine {
namespace {

// A stand-in for an image: a component with a colour.
class Swatch : public Component, public ColorTarget {
 public:
  Color value = Color::White();
  Color color() const override { return value; }
  void setColor(const Color& c) override { value = c; }
};

// Members initialise in declaration order, so object must stay above t, which is a reference to
// that object's transform.
struct TweenTest : ::testing::Test {
  World world{Config()};
  static WorldConfig Config() {
    WorldConfig c;
    c.frameTime = 0.01;  // a hundred frames a second: every time below is whole frames
    return c;
  }
  // Rounding instead of truncating keeps a float product just under a whole number from losing a
  // frame; 0.25 s gives 25 frames.
  void Frames(float seconds) { world.StepFrames(static_cast<int>(std::lround(seconds * 100.0f))); }
  Object* object = Object::Create("Thing");
  Transform& t = object->transform();
};

struct EasePoint {
  Ease ease;
  float at;     // seconds into a 1 s tween from 0 to 1
  float value;
};

TEST_F(TweenTest, ScaleFollowsItsEasingAtFixedPoints) {
  // OutQuad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375. The Back curves leave the 0 to 1
  // range, and InBack mirrors OutBack: InBack at 0.5 is 1 - 1.08770 = -0.08770.
  const EasePoint points[] = {
      {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutBack, 0.25f, 0.81741f}, {Ease::OutBack, 0.5f, 1.08770f},
      {Ease::InBack, 0.5f, -0.08770f}, {Ease::InBack, 0.75f, 0.18259f},
      {Ease::Linear, 0.5f, 0.5f},
  };
  for (const EasePoint& p : points) {
    SCOPED_TRACE(static_cast<int>(p.ease));
    t.setLocalScale(Vector3(0.0f));
    Tween tween = Tweens::Scale(t, 1.0f, 1.0f).SetEase(p.ease);
    Frames(p.at);
    EXPECT_NEAR(t.localScale().x, p.value, 1e-3f);
    // The tween has time left at every sampled point, so without this it would still be writing
    // the scale during the next case.
    tween.Kill();
  }
}

TEST_F(TweenTest, OutQuadIsTheDefault) {
  t.setLocalScale(Vector3(0.0f));
  // The returned handle is dropped, yet the tween keeps running. Halfway, OutQuad gives 0.75 where
  // a linear tween would give 0.5.
  Tweens::Scale(t, 1.0f, 1.0f);
  Frames(0.5);
  EXPECT_NEAR(t.localScale().x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, CompleteRunsTheCallbackOnceAndKillNever) {
  auto* swatch = object->AddComponent<Swatch>();
  int completed = 0;
  Tween fade = Tweens::Fade(*swatch, 0.0f, 0.5f).OnComplete([&] { ++completed; });
  Frames(0.25);
  EXPECT_GT(swatch->value.a, 0.0f);
  EXPECT_LT(swatch->value.a, 1.0f);
  EXPECT_EQ(swatch->value.r, 1.0f);  // only alpha moves
  // 25 + 30 frames overrun the 50-frame fade, so the exact zero below also shows that the end
  // value is not overshot.
  Frames(0.3);
  EXPECT_EQ(swatch->value.a, 0.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(fade.IsActive());

  // The first fade left alpha at 0; another fade to 0 from there would change nothing.
  swatch->value.a = 1.0f;
  Tween killed = Tweens::Fade(*swatch, 0.0f, 0.5f).OnComplete([&] { ++completed; });
  Frames(0.2);
  const float where = swatch->value.a;
  killed.Kill();
  Frames(1.0);
  EXPECT_EQ(swatch->value.a, where);  // left where it stood
  EXPECT_EQ(completed, 1);
  killed.Play();  // calls on a killed tween do nothing
  killed.Restart();
  Frames(0.2);
  EXPECT_EQ(swatch->value.a, where);

  Tween jump = Tweens::Fade(*swatch, 0.0f, 0.5f).OnComplete([&] { ++completed; });
  // No frame is stepped after this: the end value and the callback must both arrive within the
  // call.
  jump.Kill(/*complete=*/true);
  EXPECT_EQ(swatch->value.a, 0.0f);
  EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, PauseHoldsAndRestartReplaysFromTheStart) {
  t.setLocalPosition({0, 0, 0});
  Tween move = Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(0.5);
  EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-3f);
  move.Pause();
  // Unpaused, this half second would have carried the move to its end at 10.
  Frames(0.5);
  EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-3f);
  EXPECT_FALSE(move.IsPlaying());
  move.Play();
  Frames(0.2);
  EXPECT_NEAR(t.localPosition().x, 7.0f, 1e-3f);
  // The start position is written back at once, before any frame runs.
  move.Restart();
  EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-4f);
  Frames(0.3);
  EXPECT_NEAR(t.localPosition().x, 3.0f, 1e-3f);
}

TEST_F(TweenTest, EndlessLocalSpinAfterTwoAndAHalfSeconds) {
  t.setLocalEulerAngles({0, 0, 10});
  // The easing matters at a half turn: OutQuad would stand at 270° of the third loop, not 180°.
  Tweens::RotateLocalAxis(t, {0, 0, 360}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  Frames(2.5);
  // Two and a half turns from 10°: each loop restarts from the start, so 190°.
  EXPECT_NEAR(t.localEulerAngles().z, 190.0f, 0.01f);
}

TEST_F(TweenTest, DelayedCallIgnoresTheTimeScaleUnlessAsked) {
  int real = 0, game = 0;
  Tweens::DelayedCall(0.5f, [&] { ++real; });
  Tweens::DelayedCall(0.5f, [&] { ++game; }, /*ignoreTimeScale=*/false);
  Time::setTimeScale(0.0f);
  world.StepFrames(60);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  Time::setTimeScale(1.0f);
  // The scaled call gained nothing during the 60 frames at scale zero, so it still needs its full
  // 0.5 s.
  Frames(0.6);
  EXPECT_EQ(game, 1);
}

TEST_F(TweenTest, TweenDiesWithItsTargetAndWithItsLink) {
  Object* other = Object::Create("Other");
  int completed = 0;
  Tween scale = Tweens::Scale(other->transform(), 2.0f, 1.0f).OnComplete([&] { ++completed; });
  // A delayed call has no target of its own, so the link is what ties it to the object's life.
  Tween call = Tweens::DelayedCall(0.5f, [&] { ++completed; }).SetLink(*other);
  Destroy(other);
  Frames(1.5);
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(call.IsActive());
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, CallbackMayStartTheNextTween) {
  t.setLocalScale(Vector3(1.0f));
  Tweens::Scale(t, 2.0f, 0.1f).OnComplete([this] { Tweens::Scale(t, 0.0f, 0.1f).SetEase(Ease::Linear); });
  Frames(0.1);
  EXPECT_NEAR(t.localScale().x, 2.0f, 1e-4f);
  // The second tween goes linearly from 2 to 0 in 10 frames; after 6 it stands at 2 * (1 - 0.6) =
  // 0.8.
  Frames(0.06);
  EXPECT_NEAR(t.localScale().x, 0.8f, 1e-3f);
}

}  // namespace
}  // namespace Engine

// The popup shield's and the loading cover's fades, and what stops them.
#include <gtest/gtest.h>

#include "framework/ui/LoadingShield.h"
#include "framework/ui/SceneShield.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "tests/framework/ui/FrameworkUiFixture.h"

namespace FrameworkUiTest {
namespace {

class ShieldTest : public Fixture {
 protected:
  // The popup shield starts inactive, so it is reached through the transform of its active parent,
  // and the loading cover is found the same way.
  void SetUp() override {
    Start();
    Engine::Transform& manager = Engine::Object::Find("Manager")->transform();
    shield = manager.Find("PopupShield")->gameObject().GetComponent<Kestrane::SceneShield>();
    loading = manager.Find("LoadingShield")->gameObject().GetComponent<Kestrane::LoadingShield>();
  }
  // Takes the base type, so it reads the loading cover's background as well as the popup shield's.
  float Alpha(const Kestrane::SceneShield& s) const { return s.image->color().a; }
  float IconAlpha() const { return loading->icon->color().a; }
  float IconAngle() const { return loading->icon->transform().localEulerAngles().z; }

  // Both pointers refer to components in the fixture's world and are fetched anew for each test.
  Kestrane::SceneShield* shield = nullptr;
  Kestrane::LoadingShield* loading = nullptr;
};

TEST_F(ShieldTest, ShowFadesInFromTransparentBlackAndHideFadesOutThenDeactivates) {
  shield->Show(0.8f, nullptr);
  EXPECT_TRUE(shield->gameObject().activeSelf());
  // Its creation, on the first activation, made the image transparent black.
  EXPECT_EQ(shield->image->color(), Engine::Color::Clear());
  // Halfway through, the alpha is checked against a range, which leaves the exact shape of the
  // fade free. At 0.55 s in total it must have reached 0.8.
  world->StepSeconds(0.25);
  EXPECT_GT(Alpha(*shield), 0.3f);
  EXPECT_LT(Alpha(*shield), 0.8f);
  world->StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Alpha(*shield), 0.8f);
  const Engine::Color shown = shield->image->color();
  EXPECT_EQ(shown.r, 0.0f);  // only the alpha ever changes
  // Deactivation has to wait for the fade: the shield is still active after 0.4 s and inactive
  // after 0.6 s.
  shield->Hide();
  world->StepSeconds(0.4);
  EXPECT_TRUE(shield->gameObject().activeSelf());  // active until the fade ends
  world->StepSeconds(0.2);
  EXPECT_FLOAT_EQ(Alpha(*shield), 0.0f);
  EXPECT_FALSE(shield->gameObject().activeSelf());
}

TEST_F(ShieldTest, ALaterFadeStopsTheEarlierOneAndItsCallback) {
  struct Case {
    const char* what;
    bool secondIsShow;
    bool endsActive;
    float endAlpha;
  };
  for (const Case& c : {Case{"hide 0.2 s after show", false, false, 0.0f},
                        Case{"show again at another opacity", true, true, 0.3f}}) {
    SCOPED_TRACE(c.what);
    // The callbacks capture these counters by reference, and both are declared inside the loop so
    // that each row starts from zero.
    int first = 0, second = 0;
    shield->Show(0.5f, [&] { ++first; });
    // At 0.2 s the first fade is still running, so the next call has something to stop.
    world->StepSeconds(0.2);
    if (c.secondIsShow)
      shield->Show(0.3f, [&] { ++second; });
    else
      shield->Hide();
    // A full second outlasts either fade. Had the first one survived, its callback would have
    // fired by now and its end value of 0.5 could have won.
    world->StepSeconds(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, c.secondIsShow ? 1 : 0);
    EXPECT_EQ(shield->gameObject().activeSelf(), c.endsActive);
    EXPECT_FLOAT_EQ(Alpha(*shield), c.endAlpha);
    // Brings the shield down again so that the second row also starts from an inactive shield.
    shield->Hide();
    world->StepSeconds(1.0);
  }
}

TEST_F(ShieldTest, ShowDuringAHideKeepsTheShieldUp) {
  shield->Show(0.8f, nullptr);
  world->StepSeconds(0.6);
  shield->Hide();
  // The hide is under way but not finished. Its last step would deactivate the shield, so the new
  // show must cancel that step as well as the fade.
  world->StepSeconds(0.2);
  shield->Show(0.8f, nullptr);
  world->StepSeconds(1.0);
  EXPECT_TRUE(shield->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Alpha(*shield), 0.8f);
}

TEST_F(ShieldTest, LoadingCoverWithoutIconLeavesTheRotationPaused) {
  // Read before the cover is shown, to prove that the icon has not turned at all one second later.
  const float angle = IconAngle();
  loading->Show(false, 0.7f, nullptr);
  world->StepSeconds(1.0);
  EXPECT_TRUE(loading->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Alpha(*loading), 0.7f);
  EXPECT_FALSE(loading->icon->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(IconAngle(), angle);
}

TEST_F(ShieldTest, LoadingCoverHiddenEarlyStopsTheIconFadeAndThenTheSpin) {
  loading->Show(true, 0.7f, nullptr);
  world->StepSeconds(0.25);
  EXPECT_TRUE(loading->icon->gameObject().activeSelf());
  const float midway = IconAlpha();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  // The angle is sampled just before the hide, so a later difference shows that the spin outlived
  // the call.
  const float spunTo = IconAngle();
  EXPECT_GT(spunTo, 45.0f);  // about 90 degrees after a quarter second
  loading->Hide();
  // One step may already belong to the fade-out, so the alpha can be equal or lower; a higher
  // value would mean that the fade-in went on.
  world->Step();
  EXPECT_LE(IconAlpha(), midway);  // the fade-in stopped where it stood
  world->StepSeconds(0.3);
  EXPECT_NE(IconAngle(), spunTo);  // still spinning while the icon fades
  world->StepSeconds(0.3);
  EXPECT_FLOAT_EQ(IconAlpha(), 0.0f);
  // Sampled after 0.6 s of hiding, when the icon is fully transparent. Another half second must
  // leave the angle as it is.
  const float rested = IconAngle();
  world->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(IconAngle(), rested);  // paused once the fade-out completed
  EXPECT_FALSE(loading->gameObject().activeSelf());
}

// Reached as a plain shield, the loading cover still shows and hides its icon.
TEST_F(ShieldTest, LoadingCoverThroughTheShieldKeepsItsIcon) {
  // The base reference offers the call without the icon flag, so the icon appears only if the call
  // reaches the loading cover's own behaviour.
  Kestrane::SceneShield& asShield = *loading;
  const float angle = IconAngle();
  asShield.Show(0.7f, nullptr);
  // By 0.6 s both fades are complete, the background's and the icon's, so the icon's alpha is
  // compared with exactly 1.
  world->StepSeconds(0.6);
  EXPECT_TRUE(loading->icon->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(IconAlpha(), 1.0f);
  EXPECT_NE(IconAngle(), angle);  // spinning
  // Hiding through the base must also fade the icon and stop its spin, not just lower the
  // background.
  asShield.Hide();
  world->StepSeconds(0.6);
  EXPECT_FLOAT_EQ(IconAlpha(), 0.0f);
  const float rested = IconAngle();
  world->StepSeconds(0.5);
  EXPECT_FLOAT_EQ(IconAngle(), rested);
  EXPECT_FALSE(loading->gameObject().activeSelf());
}

}  // namespace
}  // namespace FrameworkUiTest

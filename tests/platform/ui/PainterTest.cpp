/*
 * Checks the quads that reach the render registry's overlay list when the world steps. Each test
 * builds elements under the fixture's canvas, steps, and then reads the list, so a changed colour,
 * scale or enabled state is checked only after another step. Positions in the list are pixels,
 * while elements are laid out in units at two to the pixel.
 */
#include "InterfaceFixture.h"

#include "platform/render/RenderRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfacePainter.h"
#include "platform/ui/Text.h"
#include "platform/motion/Tweens.h"

namespace Engine {
namespace {

class PainterTest : public InterfaceFixture {
 protected:
  // Set before any step, as the tests read painted quads from a headless world.
  PainterTest() { world_.Get<InterfacePainter>().alwaysPaint = true; }
  const OverlayList& overlay() { return world_.Get<RenderRegistry>().overlay; }
};

TEST_F(PainterTest, ImagesPaintInHierarchyOrderWithTheirAlphaAndCorners) {
  RectTransform* panel = Element("Panel", canvasObject_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto* back = panel->gameObject().AddComponent<Image>();
  back->setColor({0, 0, 0, 0.4f});
  back->cornerRadius = 30.0f;
  RectTransform* badge = Element("Badge", panel->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  badge->gameObject().AddComponent<Image>()->setColor({1, 0.5f, 0, 1});
  world_.Step();
  ASSERT_EQ(overlay().quads().size(), 2u);
  // Quads follow the hierarchy, so the parent's is first and the child's, drawn over it, second.
  const OverlayList::Quad& q = overlay().quads()[0];
  EXPECT_FLOAT_EQ(q.color.w, 0.4f);
  EXPECT_FLOAT_EQ(q.radius, 15.0f);  // 30 units at half a pixel per unit
  // The panel's 400 x 200 units are 200 x 100 pixels about the screen's centre (270, 480), hence
  // 100 and 50 either way. Corner 0 has the smallest x and y, corner 2 the largest.
  EXPECT_EQ(q.corners[0], Vector2(270 - 100, 480 - 50));
  EXPECT_EQ(q.corners[2], Vector2(270 + 100, 480 + 50));
  EXPECT_EQ(overlay().quads()[1].corners[2], Vector2(370, 530));  // the badge, on top, in the corner
}

TEST_F(PainterTest, ScaleAndFadeShowAndHiddenPartsPaintNothing) {
  RectTransform* popup = Element("Popup", canvasObject_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* image = popup->gameObject().AddComponent<Image>();
  popup->transform().setLocalScale({0.5f, 0.5f, 1});
  world_.Step();
  ASSERT_EQ(overlay().quads().size(), 1u);
  // 400 units are 200 pixels, halved again by the scale to 100, so the corner is 50 from the
  // centre.
  EXPECT_EQ(overlay().quads()[0].corners[0], Vector2(270 - 50, 480 - 50));
  image->setColor({1, 1, 1, 0});
  world_.Step();
  EXPECT_TRUE(overlay().quads().empty());
  // Made opaque again so that only the disabled canvas can account for the empty list below.
  image->setColor({1, 1, 1, 1});
  canvas_->setEnabled(false);
  world_.Step();
  EXPECT_TRUE(overlay().quads().empty());
}

TEST_F(PainterTest, TheTweeningLibraryFadesImagesAndLabels) {
  RectTransform* cover = Element("Cover", canvasObject_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* image = cover->gameObject().AddComponent<Image>();
  image->setColor({0, 0, 0, 0});
  auto* label = cover->gameObject().AddComponent<Text>();
  label->setText("Loading");
  Tweens::Fade(*image, 0.8f, 0.5f);
  Tweens::Fade(*label, 0.0f, 0.5f);
  // Halfway through the half-second fades; the later 0.5 s step carries both past their end, where
  // the values must be exact.
  world_.StepSeconds(0.25);
  EXPECT_GT(image->color().a, 0.3f);
  EXPECT_LT(image->color().a, 0.8f);
  world_.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(image->color().a, 0.8f);
  EXPECT_FLOAT_EQ(label->color().a, 0.0f);
  ASSERT_EQ(overlay().quads().size(), 1u);  // the faded-out label paints nothing
  EXPECT_FLOAT_EQ(overlay().quads()[0].color.w, 0.8f);
}

TEST_F(PainterTest, ButtonsLookPressedAndGreyed) {
  RectTransform* b = Element("Button", canvasObject_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  b->gameObject().AddComponent<Image>()->setColor({0.2f, 0.6f, 1.0f, 1});
  auto* button = b->gameObject().AddComponent<Button>();
  world_.Step();
  // Copied, since the colours of three separate steps are compared.
  const glm::vec4 normal = overlay().quads()[0].color;
  MouseDown({270, 480});
  const glm::vec4 pressed = overlay().quads()[0].color;
  EXPECT_LT(pressed.z, normal.z);
  // Released first, so the greyed look is not measured on a button still held down.
  MouseUp({270, 480});
  button->setInteractable(false);
  world_.Step();
  const glm::vec4 greyed = overlay().quads()[0].color;
  EXPECT_LT(greyed.w, 1.0f);
  // The state's tint multiplies the image's own colour channel by channel.
  EXPECT_FLOAT_EQ(greyed.z, normal.z * button->disabledColor.b);
}

TEST_F(PainterTest, TextPaintsOneGlyphPerVisibleCharacter) {
  RectTransform* r = Element("Label", canvasObject_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 100});
  auto* text = r->gameObject().AddComponent<Text>();
  text->setText("LEVEL 3");
  text->setColor({1, 1, 1, 0.5f});
  world_.Step();
  // Seven characters with one blank, which paints no quad, leave six.
  ASSERT_EQ(overlay().quads().size(), 6u);
  for (const auto& q : overlay().quads()) {
    EXPECT_TRUE(q.glyph);
    EXPECT_FLOAT_EQ(q.color.w, 0.5f);
  }
  EXPECT_TRUE(overlay().font());
}

}  // namespace
}  // namespace Engine

/*
 * Checks where interface rectangles and glyphs land, without looking at painted output. The
 * rectangle tests build elements under the fixture's canvas and read the results straight back
 * with no world step between, so layout has to be current whenever it is asked for. The text test
 * needs no world: it loads a font from the test content and hands LayoutText a box and a request.
 */
#include "InterfaceFixture.h"

#include "platform/render/Font.h"
#include "platform/ui/TextLayout.h"

namespace Engine {
namespace {

using LayoutTest = InterfaceFixture;

TEST_F(LayoutTest, CanvasIsReferenceWidthAcrossWhateverThePixels) {
  EXPECT_EQ(canvas_->pixelWidth(), 540);
  // 540 pixels over 1080 units gives 0.5. The canvas rectangle is in units about its centre, so
  // doubling the pixels changes the scale and leaves the rectangle alone.
  EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas_->rect(), (Rect{-540, -960, 1080, 1920}));
  Screen::SetHeadlessSize(1080, 1920);
  EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 1.0f);
  EXPECT_EQ(canvas_->rect(), (Rect{-540, -960, 1080, 1920}));
}

TEST_F(LayoutTest, RectsFollowAnchorsPivotPositionAndSizeDelta) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect rect;
    Vector2 pivotInParent;  // canvas space: its centre at the origin
  };
  // Size is the anchors' span of the 1080 x 1920 parent plus the size delta, and the rectangle is
  // measured from the pivot. The top bar is 1080 - 40 = 1040 wide and 0 + 200 tall; its pivot is
  // on its top edge, so y starts at -200.
  const Case cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-530, -940}},
      {"top bar, stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 200}, {-520, -200, 1040, 200}, {0, 960}},
      {"full stretch with margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {-490, -910, 980, 1820}, {0, 0}},
      {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 30}, {200, 80}, {-200, -40, 200, 80}, {535, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* r = Element(c.what, canvasObject_->transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    EXPECT_EQ(r->rect(), c.rect);
    EXPECT_EQ(r->pivotInParent(), c.pivotInParent);
  }
}

TEST_F(LayoutTest, ChildRectsComeFromTheirParentsRect) {
  RectTransform* panel = Element("Panel", canvasObject_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  // The anchors span the panel's full width and lower half, 400 x 150, from its corner at (-200,
  // -150).
  RectTransform* inner = Element("Inner", panel->transform(), {0, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0});
  EXPECT_EQ(inner->rect(), (Rect{0, 0, 400, 150}));
  EXPECT_EQ(inner->pivotInParent(), Vector2(-200, -150));
}

TEST(TextLayout, WrapsBetweenWordsAndAlignsLines) {
  std::string error;
  auto font = Font::Load(std::string(STACKWAY_TEST_CONTENT) + "/fonts/DejaVuSans.ttf", &error);
  ASSERT_TRUE(font) << error;
  const std::u32string text = U"LEVEL 12 complete";
  TextLayoutRequest request;
  request.fontSize = 40.0f;
  const auto one = LayoutText(*font, text, {0, 0}, {2000, 100}, request);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_EQ(one.glyphs.size(), 15u);  // blanks have no quads
  // The limit is a share of the measured single line, so no glyph widths are written into the
  // test.
  const auto wrapped = LayoutText(*font, text, {0, 0}, {one.extent.x * 0.6f, 100}, request);
  EXPECT_EQ(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.extent.x, one.extent.x * 0.6f);

  request.anchor = TextAnchor::MiddleCenter;
  const auto centred = LayoutText(*font, U"Hi", {-100, -50}, {100, 50}, request);
  ASSERT_EQ(centred.glyphs.size(), 2u);
  const float left = centred.glyphs.front().min.x, right = centred.glyphs.back().max.x;
  EXPECT_NEAR(left + right, 0.0f, 4.0f);  // balanced about the centre
  request.anchor = TextAnchor::UpperRight;
  const auto right1 = LayoutText(*font, U"Hi", {-100, -50}, {100, 50}, request);
  EXPECT_NEAR(right1.glyphs.back().max.x, 100.0f, 6.0f);
  EXPECT_LE(right1.glyphs.front().max.y, 50.0f);

  // Characters are made on first use; one the font lacks draws as '?'.
  const auto before = font->revision();
  // No text above uses this character, so the first lookup raises the revision and the repeat must
  // not.
  font->Find(U'\u00E9');
  EXPECT_EQ(font->revision(), before + 1);
  font->Find(U'\u00E9');
  EXPECT_EQ(font->revision(), before + 1);
  EXPECT_EQ(font->Find(U'\u4E2D').uvMin, font->Find(U'?').uvMin);

  const auto lines = LayoutText(*font, U"a\n\nb", {0, 0}, {500, 500}, request);
  // The empty middle line counts too.
  EXPECT_EQ(lines.lineCount, 3);
  // The stray last byte is not valid UTF-8 and decodes to U+FFFD instead of being dropped.
  EXPECT_EQ(DecodeUtf8("\xC3\xA9t\xE2\x82\xAC\xFF"), (std::u32string{U'\u00E9', U't', U'\u20AC', U'\uFFFD'}));
}

}  // namespace
}  // namespace Engine

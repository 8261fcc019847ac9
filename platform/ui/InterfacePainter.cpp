/*
 * Rebuilds the overlay from the interface walk, adding a rectangle per image and a quad per
 * laid-out glyph. Elements arrive in drawing order, and the overlay is filled in that order. Each
 * entry carries the element's transform and clip area, so positions stay in the element's own
 * units here.
 */
#include "platform/ui/InterfacePainter.h"

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/render/Font.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceWalk.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Converts corner and size to two corners: (10, 20, 100, 50) becomes (10, 20, 110, 70).
glm::vec4 Clip(const Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

}  // namespace

void InterfacePainter::Run(SystemPhase) {
  RenderRegistry& registry = world_.Get<RenderRegistry>();
  OverlayList& overlay = registry.overlay;
  // Clearing comes before the early return, so no old picture is left in the overlay when painting
  // is off.
  overlay.Clear();
  if (!registry.hasWindow && !alwaysPaint) return;
  WalkInterface(world_, [&](const InterfaceElement& e) {
    for (const auto& c : e.object->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled()) continue;
      const glm::vec4 colour = Rgba(g->drawColor());
      if (auto* image = dynamic_cast<Image*>(g)) {
        overlay.AddRect(e.toScreen, e.rect.min(), e.rect.max(), colour, image->cornerRadius,
                        e.pixelsPerUnit, Clip(e.clip));
      } else if (auto* text = dynamic_cast<Text*>(g)) {
        const auto font = text->font();
        // Without a font this text is skipped, and the object's other components are still
        // painted.
        if (!font) continue;
        for (const LaidGlyph& glyph : text->Layout(e.rect.min(), e.rect.max()).glyphs)
          overlay.AddGlyph(e.toScreen, glyph.min, glyph.max, glyph.uvMin, glyph.uvMax, colour, font,
                           Clip(e.clip));
      }
    }
  });
}

}  // namespace Engine

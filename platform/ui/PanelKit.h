#pragma once
// Builds interface panels in code, in the look of the game's own success and
// failure panels: a dimmed screen, a white card with rounded corners, titles
// in the game's colours and broad coloured buttons with white captions, all
// on a canvas 1080 units wide. A card keeps its shape and shrinks to fit
// short screens (a landscape window), so a panel works at every window size.
//
//   Object* canvas = PanelKit::MakeCanvas("Pause", 50);
//   Object* cover = PanelKit::AddCover(*canvas, "Pause Panel");
//   Object* card = PanelKit::AddCard(*cover, {900, 1100});
//   PanelKit::AddLabel(*card, "PAUSED", 96, PanelKit::kTeal, {0, 420}, {880, 140});
//   Button* resume = PanelKit::AddButton(*card, "Resume Button", "RESUME", PanelKit::kTeal, {0, 220});
//   resume->onClick.Subscribe(...);

#include <string>

#include "platform/engine/Math.h"

namespace Engine {

class Button;
class Object;
class Text;

namespace PanelKit {

inline constexpr Color kTeal{0.1647f, 0.6157f, 0.5608f, 1.0f};   // the next button, titles of good news
inline constexpr Color kRed{0.902f, 0.2235f, 0.2745f, 1.0f};     // the retry button, warnings
inline constexpr Color kSteel{0.2706f, 0.4824f, 0.6157f, 1.0f};  // body text
inline constexpr Color kNavy{0.1137f, 0.2078f, 0.3412f, 1.0f};   // caption cards
inline constexpr Color kGrey{0.62f, 0.65f, 0.68f, 1.0f};         // what cannot be chosen yet
inline constexpr Vector2 kButtonSize{520.0f, 160.0f};

/// A new root object with a canvas 1080 units wide drawn at `sortingOrder`,
/// whose presses are the interface's alone (Canvas::claimsPresses).
Object* MakeCanvas(const std::string& name, int sortingOrder);
/// A full-screen dimmed cover under `parent` that takes every press on it.
Object* AddCover(Object& parent, const std::string& name);
/// A white rounded card of `size` units at the centre of `parent`; it
/// shrinks to fit the screen (PanelFit).
Object* AddCard(Object& parent, Vector2 size);
/// A centred text label of `box` units at `position` from the centre of `parent`.
Text* AddLabel(Object& parent, const std::string& text, float fontSize, Color colour, Vector2 position, Vector2 box);
/// A rounded button with a white caption at `position` from the centre of `parent`.
Button* AddButton(Object& parent, const std::string& name, const std::string& caption, Color colour,
                  Vector2 position, Vector2 size = kButtonSize);
/// The pause button: thumb-sized, in the top-right corner of `canvas`, below
/// the level's caption card.
Button* AddPauseButton(Object& canvas);
/// The caption label of a button made by AddButton.
Text* Caption(Button& button);

}  // namespace PanelKit
}  // namespace Engine

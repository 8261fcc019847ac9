/*
 * Builds the pause, settings, level and quit panels under one canvas and shows at most one of them
 * at a time. Build has to run first: it stores the callbacks, makes each panel once and ends with
 * all of them hidden. Show then switches panels, refreshing the switches or the level list just
 * before their panel appears, and Back steps from a sub-panel to the pause panel or resumes from
 * there. Button handlers read actions_ when clicked, and an unset callback is skipped. LateUpdate
 * scrolls the level list to follow the keyboard and gamepad focus.
 */
#include "platform/ui/PauseScreens.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelKit.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

constexpr float kCardWidth = 900.0f;
constexpr Vector2 kWideButton{640.0f, 140.0f};
constexpr float kButtonStep = 170.0f;
constexpr float kTitleSize = 96.0f;
constexpr float kListHeight = 760.0f;

const char* SettingName(PauseSetting s) {
  switch (s) {
    case PauseSetting::Sfx: return "SOUND EFFECTS";
    case PauseSetting::Music: return "MUSIC";
    case PauseSetting::Vibration: return "VIBRATION";
    case PauseSetting::FullScreen: return "FULL SCREEN";
  }
  return "";
}

// BuildSettings names the buttons with these strings and RefreshSwitches finds them by the same
// ones, so both go through this function.
const char* SwitchObjectName(PauseSetting s) {
  switch (s) {
    case PauseSetting::Sfx: return "Sfx Switch";
    case PauseSetting::Music: return "Music Switch";
    case PauseSetting::Vibration: return "Vibration Switch";
    case PauseSetting::FullScreen: return "Full Screen Switch";
  }
  return "";
}

// The order of the rows on the settings panel. A new setting needs an entry here and a case in
// both switches above.
constexpr PauseSetting kSettings[] = {PauseSetting::Sfx, PauseSetting::Music, PauseSetting::Vibration,
                                      PauseSetting::FullScreen};

// Depth first, the object itself before its children. An object with the right name but no Button
// does not end the search.
Button* FindIn(const Transform& t, std::string_view name) {
  if (t.gameObject().name() == name)
    if (auto* b = t.gameObject().GetComponent<Button>()) return b;
  for (Transform* c : t.children())
    if (Button* b = FindIn(*c, name)) return b;
  return nullptr;
}

}  // namespace

void PauseScreens::OnClick(Button* button, std::function<void()> action) {
  clicks_.push_back(button->onClick.Subscribe(std::move(action)));
}

void PauseScreens::Build(PauseActions actions, int sortingOrder) {
  actions_ = std::move(actions);
  auto* canvas = gameObject().GetComponent<Canvas>();
  // A canvas already on the object is reused, with its order and press claim overwritten below.
  if (!canvas) canvas = gameObject().AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->claimsPresses = true;
  BuildPause();
  BuildSettings();
  BuildLevels();
  BuildConfirmQuit();
  // The panels were just built active; this hides all four.
  Show(Panel::None);
}

// Returns the card, which the caller fills. The card's parent is the cover, and that is what the
// callers keep, because showing or hiding the cover takes the whole panel, its FocusGroup
// included, with it.
Object* PauseScreens::MakePanel(const std::string& name, const std::string& title, float height) {
  Object* cover = PanelKit::AddCover(gameObject(), name);
  cover->AddComponent<FocusGroup>();
  Object* card = PanelKit::AddCard(*cover, {kCardWidth, height});
  PanelKit::AddLabel(*card, title, kTitleSize, PanelKit::kTeal, {0, height * 0.5f - 110.0f}, {880, 140});
  return card;
}

void PauseScreens::BuildPause() {
  const float height = 1150.0f;
  Object* card = MakePanel("Pause Panel", "PAUSED", height);
  pause_ = card->transform().parent() ? &card->transform().parent()->gameObject() : nullptr;
  struct Entry {
    const char* object;
    const char* caption;
    Color colour;
    std::function<void()> action;
  };
  const Entry entries[] = {
      {"Resume Button", "RESUME", PanelKit::kTeal, [this] { if (actions_.resume) actions_.resume(); }},
      {"Restart Button", "RESTART LEVEL", PanelKit::kSteel, [this] { if (actions_.restart) actions_.restart(); }},
      {"Levels Button", "LEVELS", PanelKit::kSteel, [this] { Show(Panel::Levels); }},
      {"Settings Button", "SETTINGS", PanelKit::kSteel, [this] { Show(Panel::Settings); }},
      {"Quit Button", "QUIT", PanelKit::kRed, [this] { Show(Panel::ConfirmQuit); }},
  };
  // The first button is centred 280 below the card's top edge: 575 - 280 = 295. Steps of 170 put
  // the five at 295, 125, -45, -215 and -385, the last ending at -455, inside the card's bottom
  // edge at -575.
  float y = height * 0.5f - 280.0f;
  for (const Entry& e : entries) {
    OnClick(PanelKit::AddButton(*card, e.object, e.caption, e.colour, {0, y}, kWideButton), e.action);
    y -= kButtonStep;
  }
}

void PauseScreens::BuildSettings() {
  const float height = 1150.0f;
  Object* card = MakePanel("Settings Panel", "SETTINGS", height);
  settings_ = &card->transform().parent()->gameObject();
  float y = height * 0.5f - 280.0f;
  for (PauseSetting s : kSettings) {
    // The caption starts empty and the colour is provisional; RefreshSwitches sets both each time
    // the panel is shown.
    Button* b = PanelKit::AddButton(*card, SwitchObjectName(s), "", PanelKit::kTeal, {0, y}, {760, 140});
    OnClick(b, [this, s] {
      // The new value is the opposite of what the callback reports now. The switches are then read
      // back, so they show the state that took effect even if the change was refused.
      if (actions_.setting && actions_.setSetting) actions_.setSetting(s, !actions_.setting(s));
      RefreshSwitches();
    });
    y -= kButtonStep;
  }
  // After four switches `y` has reached -385, the place of the last button on the pause panel.
  OnClick(PanelKit::AddButton(*card, "Settings Back Button", "BACK", PanelKit::kSteel, {0, y}, kWideButton),
          [this] { Back(); });
}

void PauseScreens::BuildLevels() {
  const float height = 1260.0f;
  Object* card = MakePanel("Levels Panel", "LEVELS", height);
  levels_ = &card->transform().parent()->gameObject();
  Object* view = Object::Create("Level List", &card->transform());
  auto* viewRect = view->AddComponent<RectTransform>();
  // The list spans 390 down to -370. The title box ends at 450 and the back button begins at -430,
  // so 60 units stay free on both sides.
  viewRect->setAnchoredPosition({0, 10});
  viewRect->setSizeDelta({760, kListHeight});
  auto* viewImage = view->AddComponent<Image>();  // takes the drags between entries
  viewImage->setColor(Color{0.94f, 0.96f, 0.97f, 1.0f});
  viewImage->cornerRadius = 30.0f;
  view->AddComponent<RectMask2D>();
  Object* content = Object::Create("Content", &view->transform());
  auto* contentRect = content->AddComponent<RectTransform>();
  // Anchors and pivot at the top centre make the content grow downwards, and its anchored y
  // becomes the distance scrolled: 0 shows the first row. FillLevels and LateUpdate rely on this.
  contentRect->setAnchorMin({0.5f, 1.0f});
  contentRect->setAnchorMax({0.5f, 1.0f});
  contentRect->setPivot({0.5f, 1.0f});
  // The height is 0 until FillLevels sets it from the number of levels.
  contentRect->setSizeDelta({760, 0});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = contentRect;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  levelContent_ = contentRect;
  levelViewport_ = viewRect;
  levelScroll_ = scroll;
  OnClick(PanelKit::AddButton(*card, "Levels Back Button", "BACK", PanelKit::kSteel, {0, -height * 0.5f + 130.0f},
                              kWideButton),
          [this] { Back(); });
}

void PauseScreens::BuildConfirmQuit() {
  const float height = 760.0f;
  Object* card = MakePanel("Quit Panel", "QUIT?", height);
  confirmQuit_ = &card->transform().parent()->gameObject();
  PanelKit::AddLabel(*card, "Your progress is saved.", 46, PanelKit::kSteel, {0, 120}, {860, 80});
  OnClick(PanelKit::AddButton(*card, "Confirm Quit Button", "QUIT", PanelKit::kRed, {0, -40}, kWideButton),
          [this] { if (actions_.quit) actions_.quit(); });
  OnClick(PanelKit::AddButton(*card, "Cancel Quit Button", "CANCEL", PanelKit::kSteel, {0, -210}, kWideButton),
          [this] { Back(); });
}

// The button sits inside a row object instead of directly in the content. FillLevels positions
// that row, and LateUpdate recognises a level button by its parent and grandparent, so this
// nesting must stay.
Button* PauseScreens::MakeLevelRow(Transform& content) {
  Object* row = Object::Create("Row", &content);
  auto* rowRect = row->AddComponent<RectTransform>();
  rowRect->setAnchorMin({0.5f, 1.0f});
  rowRect->setAnchorMax({0.5f, 1.0f});
  rowRect->setPivot({0.5f, 1.0f});
  rowRect->setSizeDelta({760, kRowHeight});
  Button* b = PanelKit::AddButton(*row, "Level Button", "", PanelKit::kGrey, {0, 0}, {700, 120});
  if (Text* t = PanelKit::Caption(*b)) t->setFontSize(48);
  return b;
}

void PauseScreens::ShowLevelRow(Button& button, const PauseLevel& level, int index) {
  // Names count from 1 while indices count from 0: index 0 becomes "Level 1 Button".
  button.gameObject().setName(fmt::format("Level {} Button", index + 1));
  if (Text* t = PanelKit::Caption(button)) t->setText(level.open ? level.name : level.name + "  (locked)");
  if (auto* image = button.GetComponent<Image>()) image->setColor(level.open ? PanelKit::kTeal : PanelKit::kGrey);
  // A locked level stays visible in grey, but neither a pointer press nor the focus navigator will
  // take its button.
  button.setInteractable(level.open);
}

void PauseScreens::FillLevels() {
  if (!levelContent_) return;
  const std::vector<PauseLevel> levels = actions_.levels ? actions_.levels() : std::vector<PauseLevel>{};
  // A flow that draws its own list gets the scroll view and the levels, and no rows are made here.
  if (actions_.showLevels) {
    if (levelScroll_) actions_.showLevels(*levelScroll_, levels);
    return;
  }
  Transform& content = levelContent_->transform();
  // The old rows leave the list at once (their objects go at the end of the frame).
  const std::vector<Transform*> old = content.children();
  for (Transform* row : old) {
    row->SetParent(nullptr, false);
    Destroy(&row->gameObject());
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int index = static_cast<int>(i);
    Button* b = MakeLevelRow(content);
    ShowLevelRow(*b, levels[i], index);
    // Row i hangs i row heights below the content's top edge, so its y is zero or negative.
    b->transform().parent()->gameObject().GetComponent<RectTransform>()->setAnchoredPosition(
        {0, -static_cast<float>(i) * kRowHeight});
    OnClick(b, [this, index] { if (actions_.chooseLevel) actions_.chooseLevel(index); });
  }
  // Just tall enough for the rows, and 0 when there are no levels. The line after it returns the
  // list to its top on each fill.
  levelContent_->setSizeDelta({760, static_cast<float>(levels.size()) * kRowHeight});
  levelContent_->setAnchoredPosition({0, 0});
}

void PauseScreens::RefreshSwitches() {
  for (PauseSetting s : kSettings) {
    Button* b = FindButton(SwitchObjectName(s));
    if (!b) continue;
    // Without a `setting` callback every switch reads OFF.
    const bool on = actions_.setting && actions_.setting(s);
    if (Text* t = PanelKit::Caption(*b)) t->setText(fmt::format("{}: {}", SettingName(s), on ? "ON" : "OFF"));
    if (auto* image = b->GetComponent<Image>()) image->setColor(on ? PanelKit::kTeal : PanelKit::kGrey);
  }
}

void PauseScreens::Show(Panel panel) {
  shown_ = panel;
  // The contents are brought up to date while the panel is still hidden, so it never comes up with
  // old switches or levels.
  if (panel == Panel::Settings) RefreshSwitches();
  if (panel == Panel::Levels) FillLevels();
  const std::pair<Ref<Object>*, Panel> all[] = {
      {&pause_, Panel::Pause}, {&settings_, Panel::Settings}, {&levels_, Panel::Levels},
      {&confirmQuit_, Panel::ConfirmQuit}};
  // Panel::None matches no entry, so it hides all four. An empty reference is skipped.
  for (const auto& [object, which] : all)
    if (*object) (*object)->SetActive(which == panel);
}

void PauseScreens::Back() {
  switch (shown_) {
    case Panel::None: break;
    case Panel::Pause:
      // Only the callback runs here. Hiding the pause panel is left to it, through
      // Show(Panel::None).
      if (actions_.resume) actions_.resume();
      break;
    case Panel::Settings:
    case Panel::Levels:
    case Panel::ConfirmQuit: Show(Panel::Pause); break;
  }
}

Button* PauseScreens::FindButton(std::string_view name) const { return FindIn(transform(), name); }

void PauseScreens::LateUpdate() {
  // A flow's own list keeps its focused row in view itself.
  if (shown_ != Panel::Levels || actions_.showLevels || !levelContent_ || !levelViewport_) return;
  const Button* focused = World::Require().Get<FocusNavigator>().focused();
  if (!focused) return;
  const Transform* row = focused->transform().parent();
  // Focus on anything but a row's button, such as the back button, leaves the scroll position
  // alone.
  if (!row || row->parent() != &levelContent_->transform()) return;
  auto* rowRect = row->gameObject().GetComponent<RectTransform>();
  if (!rowRect) return;
  // Rows hang down from the content's top edge; scroll just enough to show the focused one.
  const float top = -rowRect->anchoredPosition().y;
  const float view = levelViewport_->rect().height;
  Vector2 p = levelContent_->anchoredPosition();
  // The row is in view while the offset lies between these bounds, and an offset already there is
  // kept. If kRowHeight were 140, a row at 1400 in a 760 view would allow 780 to 1400: an offset
  // of 0 becomes 780, 1000 stays. The view must be at least one row high, or the bounds would
  // cross.
  p.y = std::clamp(p.y, top + kRowHeight - view, top);
  // For the first rows the lower bound is negative; this keeps the content from sliding below the
  // top of the view.
  p.y = std::max(p.y, 0.0f);
  levelContent_->setAnchoredPosition(p);
}

STACKWAY_REGISTER_TYPE(PauseScreens, "Engine::PauseScreens") {}

}  // namespace Engine

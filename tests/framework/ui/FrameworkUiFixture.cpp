/*
 * Builds a scratch content folder for a test, runs a world over it and records what the test
 * screens are asked to do. The constructor writes a Boot scene; a test then adds its own scenes,
 * calls Start to make the world and load them, and steps frames. Scene JSON names the registered
 * screen and popup types, whose methods append to one shared journal that the next fixture
 * empties. Files have to be written before the scene that needs them is loaded.
 */
#include "tests/framework/ui/FrameworkUiFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "framework/ui/SceneManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

namespace FrameworkUiTest {

// Paths outside scenes/ come back byte for byte, or as an empty string when the file cannot be
// opened. For a scene, empty text makes the JSON parse throw.
std::string ShippedForTheFramework(const std::string& relative) {
  std::ifstream in(std::string(STACKWAY_TEST_CONTENT) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  if (relative.rfind("scenes/", 0) != 0) return text.str();
  nlohmann::json scene = nlohmann::json::parse(text.str());
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& root : scene["objects"]) {
    bool framework = true;
    // A root is judged by its own components, not its children's. One foreign prefix drops the
    // whole root, as does a component without a type; a root with no components stays.
    for (const auto& c : root.value("components", nlohmann::json::array())) {
      const std::string type = c.value("type", "");
      framework = framework && (type.rfind("Kestrane::", 0) == 0 || type.rfind("Engine::", 0) == 0);
    }
    if (framework) kept.push_back(root);
  }
  scene["objects"] = kept;
  return scene.dump();
}

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

namespace {

std::string DataText(const std::any& data) {
  if (!data.has_value()) return "";
  // any_cast matches the exact type, so a string literal passed as const char* ends up as " ?";
  // data has to be a std::string to show in the journal.
  if (const auto* text = std::any_cast<std::string>(&data)) return " " + *text;
  return " ?";
}

}  // namespace

void TestScreen::Init(const std::any& data) { Journal().push_back("init " + name() + DataText(data)); }
void TestScreen::OnBackButtonPressed() { Journal().push_back("back " + name()); }
void TestScreen::AnimateIn() {
  Journal().push_back("in " + name());
  // With holdReports the call is journalled but the base class does not run, which leaves the
  // answer to the test.
  if (!holdReports) Scene::AnimateIn();
}
void TestScreen::AnimateOut() {
  Journal().push_back("out " + name());
  if (!holdReports) Scene::AnimateOut();
}

void TestPopup::Init(const std::any& data) { Journal().push_back("init " + name() + DataText(data)); }
void TestPopup::OnBackButtonPressed() { Journal().push_back("back " + name()); }
void TestPopup::AnimateIn() {
  Journal().push_back("in " + name());
  if (!holdReports) Popup::AnimateIn();
}
void TestPopup::AnimateOut() {
  Journal().push_back("out " + name());
  if (!holdReports) Popup::AnimateOut();
}

// The string is what a scene's "type" names, and the field lets WriteScreen pass {"holdReports":
// true}.
STACKWAY_REGISTER_TYPE(TestScreen, "Test::Screen") {
  type.Base<Kestrane::Scene>().Field("holdReports", &TestScreen::holdReports);
}
STACKWAY_REGISTER_TYPE(TestPopup, "Test::Popup") {
  type.Base<Kestrane::Popup>().Field("holdReports", &TestPopup::holdReports);
}

Fixture::Fixture() {
  std::random_device rd;
  content = std::filesystem::temp_directory_path() / ("stackway-fwui-" + std::to_string(rd()));
  std::filesystem::create_directories(content / "scenes");
  // The journal is a static that outlives the fixture, so entries of the previous test would
  // otherwise remain.
  Journal().clear();
  Write("scenes.json", R"({"scenes": []})");
  // The manager's object: the splash (a full-screen image under its own object),
  // the popup shield and the loading shield with its icon.
  Write("scenes/Boot.json", R"({"objects": [
    {"name": "Manager",
     "components": [{"type": "Kestrane::SceneManager", "fields": {
        "loadingScreen": {"ref": "Manager/Splash/Image"},
        "popupShield": {"ref": "Manager/PopupShield"},
        "loadingShield": {"ref": "Manager/LoadingShield"}}}],
     "children": [
       {"name": "Splash", "children": [
          {"name": "Image", "components": [{"type": "Engine::RectTransform"},
                                           {"type": "Engine::Image", "fields": {"color": [1, 1, 1, 1]}}]}]},
       {"name": "PopupShield", "active": false,
        "components": [{"type": "Engine::RectTransform"}, {"type": "Engine::Image"},
                       {"type": "Kestrane::SceneShield", "fields": {"image": {"ref": "Manager/PopupShield"}}}]},
       {"name": "LoadingShield", "active": false,
        "components": [{"type": "Engine::RectTransform"}, {"type": "Engine::Image", "fields": {"color": [0, 0, 0, 0]}},
                       {"type": "Kestrane::LoadingShield", "fields": {
                          "image": {"ref": "Manager/LoadingShield"},
                          "icon": {"ref": "Manager/LoadingShield/Icon"}}}],
        "children": [{"name": "Icon", "components": [{"type": "Engine::RectTransform"},
                                                      {"type": "Engine::Image", "fields": {"color": [1, 1, 1, 0]}}]}]}]}]})");
}

Fixture::~Fixture() {
  // The world goes first because its data folder lies inside content; anything it writes at its
  // end must land before the folder is removed.
  world.reset();
  // The error_code overload reports failure without throwing, which inside a destructor would end
  // the process.
  std::error_code ignored;
  std::filesystem::remove_all(content, ignored);
}

void Fixture::Write(const std::string& relative, const std::string& text) {
  const auto path = content / relative;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the text is in the file before a
  // world can read it. An existing file is replaced.
  std::ofstream(path) << text;
}

void Fixture::WriteScreen(const std::string& name, const std::string& type, const std::string& fields) {
  // Type and fields are pasted in unescaped, so fields must itself be valid JSON.
  Write("scenes/" + name + ".json",
        R"({"objects": [{"name": "Root", "components": [{"type": ")" + type + R"(", "fields": )" + fields + "}]}]}");
}

void Fixture::Start(const std::vector<std::string>& first) {
  world = std::make_unique<Engine::World>(Config());
  if (first.empty()) {
    ASSERT_TRUE(world->LoadSceneNow("Boot"));
  } else {
    ASSERT_TRUE(world->LoadSceneNow(first.front()));
    // With {"A", "B"}, A loads at once, while B and then Boot are requested additively and the
    // single Step below brings them in.
    for (size_t i = 1; i < first.size(); ++i) Engine::SceneManager::LoadScene(first[i], Engine::LoadSceneMode::Additive);
    Engine::SceneManager::LoadScene("Boot", Engine::LoadSceneMode::Additive);
    world->Step();
  }
  ASSERT_NE(Engine::FindObjectOfType<Kestrane::SceneManager>(), nullptr);
}

Engine::WorldConfig Fixture::Config() const {
  // frameTime is read here, so a test must change it before Start. Worlds made by one fixture
  // share the data folder, so a later one finds what an earlier one stored.
  return Engine::WorldConfig{.contentDir = content, .dataDir = content / "data", .seed = 1, .frameTime = frameTime};
}

void Fixture::Frames(int frames) { world->StepFrames(frames); }

}  // namespace FrameworkUiTest

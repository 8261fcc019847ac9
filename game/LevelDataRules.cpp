// The game's own rules of level data, for --validate: what a level must hold
// for its parts to find each other, and what the vehicle and the checkpoints
// need to turn a load into money. A level breaking them still loads, and then
// fails in play without a word (no drive control: nothing moves; no money
// template: a checkpoint converts nothing).

#include <string>

#include "game/BusController.h"
#include "game/GameManager.h"
#include "game/InGameUI.h"
#include "game/Vehicle.h"
#include "platform/engine/ContentChecks.h"
#include "platform/engine/Transform.h"

namespace {

using Engine::CheckedFile;

// The checkpoint shows child 0 and hides children 1 and 2 when it is passed.
constexpr int kCheckpointChildren = 3;

template <class Controller>
void CheckMoneyTemplates(const CheckedFile& file, const char* typeName) {
  file.ForEach<Controller>([&](Controller& c, const std::string& path) {
    if (c.moneyPoint.empty())
      file.Fault(path, typeName, "moneyPoint", "no money template: a checkpoint would turn the load into nothing");
    for (std::size_t i = 0; i < c.moneyPoint.size(); ++i)
      if (!c.moneyPoint[i])
        file.Fault(path, typeName, "moneyPoint", "entry " + std::to_string(i) + " names no template");
  });
}

// A file holding any part of a level must hold the others: the drive control on
// the object "GameManager", the in-game interface and a vehicle or bus.
void CheckLevelParts(const CheckedFile& file) {
  std::string controller, controllerType, driveControl, interface;
  file.ForEachObject([&](Engine::Object& o, const std::string& path) {
    if (controller.empty()) {
      if (o.GetComponent<Vehicle>()) controllerType = "Vehicle";
      else if (o.GetComponent<BusController>()) controllerType = "BusController";
      if (!controllerType.empty()) controller = path;
    }
    if (o.GetComponent<GameManager>()) {
      if (o.name() != "GameManager")
        file.Fault(path, "GameManager", "", "the drive control must sit on the object named \"GameManager\"");
      else if (driveControl.empty())
        driveControl = path;
    }
    if (interface.empty() && o.GetComponent<InGameUI>()) interface = path;
  });
  if (controller.empty() && driveControl.empty() && interface.empty()) return;  // not a level
  auto missing = [&](const char* what) {
    if (!controller.empty())
      file.Fault(controller, controllerType, "", std::string("the level has no ") + what);
    else
      file.Fault(driveControl.empty() ? interface : driveControl, driveControl.empty() ? "InGameUI" : "GameManager", "",
                 std::string("the level has no ") + what);
  };
  if (driveControl.empty()) missing("drive control (the GameManager behaviour on an object named \"GameManager\")");
  if (interface.empty()) missing("in-game interface (InGameUI)");
  if (controller.empty()) missing("vehicle or bus (Vehicle or BusController)");
}

const bool kLevelRulesChecked = Engine::ContentChecks::Register([](const CheckedFile& file) {
  CheckLevelParts(file);
  CheckMoneyTemplates<Vehicle>(file, "Vehicle");
  CheckMoneyTemplates<BusController>(file, "BusController");
  file.ForEachObject([&](Engine::Object& o, const std::string& path) {
    if (!o.CompareTag("CheckPoint")) return;
    const auto children = o.transform().children().size();
    if (children < kCheckpointChildren)
      file.Fault(path, "", "children",
                 "a checkpoint needs " + std::to_string(kCheckpointChildren) +
                     " children (shown and hidden as it is passed), this one has " + std::to_string(children));
  });
});

}  // namespace

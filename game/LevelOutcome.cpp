/*
 * Reads the outcome off the panels themselves, so in the 1.3 s between a win and its panel the
 * answer is still Running.
 */
#include "game/LevelOutcome.h"

#include "game/InGameUI.h"
#include "platform/engine/Object.h"

LevelOutcome CurrentLevelOutcome() {
  const InGameUI* ui = InGameUI::instance.get();
  if (!ui) return LevelOutcome::Running;
  // Tested first, so success wins should both panels be up.
  if (ui->levelCompletePanel && ui->levelCompletePanel->activeInHierarchy()) return LevelOutcome::Success;
  if (ui->levelFailedPanel && ui->levelFailedPanel->activeInHierarchy()) return LevelOutcome::Failure;
  return LevelOutcome::Running;
}

const char* LevelOutcomeName(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Success: return "success";
    case LevelOutcome::Failure: return "failure";
    case LevelOutcome::Running: break;
  }
  return "running";
}

/*
 * Hands out references into one Values struct held in the current run's statics, so a write
 * through a returned reference is seen by later callers in the same run.
 */
#include "framework/GameConstants.h"

#include "platform/core/Run.h"

namespace Z {

GameConstants::Values& GameConstants::values() { return sc::Run::current().statics<Values>(); }

const std::string& GameConstants::keyForLevel() { return values().keyForLevel; }
std::string& GameConstants::rateUsUrl() { return values().rateUsUrl; }
int& GameConstants::SelectedVehicle() { return values().SelectedVehicle; }
bool& GameConstants::videoAdShown() { return values().videoAdShown; }
float& GameConstants::score() { return values().score; }
float& GameConstants::highscore() { return values().highscore; }
bool& GameConstants::splashAdShown() { return values().splashAdShown; }

} // namespace Z

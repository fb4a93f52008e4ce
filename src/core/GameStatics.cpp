/*
 * Resets the game's static state by calling ResetStatics on one class after another, from the core
 * through data, logic and media to the toolkits and the UI. Nothing registers itself with this
 * function, so a class that gains static state has to be added to the list by hand, or its old
 * values survive the reset.
 */
#include "src/core/GameStatics.h"

#include "src/core/GameEvents.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/data/BlocksConfig.h"
#include "src/data/CloudConfig.h"
#include "src/data/DatasLoader.h"
#include "src/data/TbJourneyList.h"
#include "src/data/TbShapeList.h"
#include "src/logic/RandomShapeRule.h"
#include "src/logic/ShapeDatas.h"
#include "src/media/AudioManager.h"
#include "src/persistence/GameSettings.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/GameAnalytics.h"
#include "src/ui/framework/UISystem.h"

namespace Tile {

void ResetGameStatics() {
    TileGloble::ResetStatics();
    TileGame::ResetStatics();
    // This clears the listeners of onLogged, so whoever watches events has to subscribe again
    // after a reset.
    GameEvents::ResetStatics();
    CloudConfig::ResetStatics();
    BlocksConfig::ResetStatics();
    AudiosConfig::ResetStatics();
    CsvData::DatasLoader::ResetStatics();
    CsvData::TbJourneyList::ResetStatics();
    CsvData::TbShapeList::ResetStatics();
    Logic::RandomShapeRule::ResetStatics();
    Logic::ShapeDatas::ResetStatics();
    FrameWork::AudioManager::ResetStatics();
    FrameWork::GameSettings::ResetStatics();
    Vantor::Toolkits::AdManager::ResetStatics();
    Vantor::Toolkits::AnalyticsHelper::ResetStatics();
    Vantor::Toolkits::GameAnalytics::ResetStatics();
    UIFrame::UISystem::ResetStatics();
}

}  // namespace Tile

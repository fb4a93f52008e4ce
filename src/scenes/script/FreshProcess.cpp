/*
 * Clears process-wide state in one pass by calling ResetStatics on a fixed list of classes, so
 * that a script does not inherit values from the one before it. The list runs from preferences and
 * saved data through configuration, analytics and ads to audio, panels and the game itself. A
 * class that gains static state needs its own line here, or its old values would survive into the
 * next script.
 */
#include "src/scenes/script/FreshProcess.h"

#include "engine/platform/Preferences.h"
#include "sdk/ads/AdBannerView.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdSimulator.h"
#include "sdk/ads/mediation/MediationSdk.h"
#include "sdk/ads/network/NetworkAds.h"
#include "sdk/analyticsjournal/AnalyticsSimulator.h"
#include "sdk/appservices/RemoteConfigStore.h"
#include "sdk/appservices/analytics/Analytics.h"
#include "sdk/appservices/analytics/Crashlytics.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/kestra/GameLink.h"
#include "src/core/GameEvents.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/logic/RandomShapeRule.h"
#include "src/media/AudioManager.h"
#include "src/persistence/GameSettings.h"
#include "src/persistence/LocalDataController.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/ads/AdTimers.h"
#include "src/toolkits/ads/admob/AdBase.h"
#include "src/toolkits/ads/admob/AdChannel_AdmobEx.h"
#include "src/toolkits/ads/admob/AdDebuger.h"
#include "src/toolkits/analytics/AdjustAnalytics.h"
#include "src/toolkits/analytics/AnalyticsClock.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/FirebaseAnalytics.h"
#include "src/toolkits/analytics/GameAnalytics.h"
#include "src/toolkits/analytics/KestraAnalytics.h"
#include "src/toolkits/analytics/KestraApp.h"
#include "src/toolkits/analytics/SDKKestraAnalytics.h"
#include "src/toolkits/analytics/cloud/FirebaseRemoteConfig.h"
#include "src/toolkits/startup/settings/AppSettings.h"
#include "src/ui/framework/UISystem.h"

namespace Tile::Script {

// Belongs between runs, not inside one: objects still using these classes would find their state
// reset underneath them.
void ResetGameStatics() {
    using namespace Vantor::Toolkits;
    // The only class of the engine namespace in the list; the rest belong to the game, its
    // toolkits and the SDKs.
    engine::Preferences::ResetStatics();
    AppSettings::ResetStatics();
    FrameWork::GameSettings::ResetStatics();
    FrameWork::LocalDataController::ResetStatics();
    CloudConfig::ResetStatics();
    AppServices::RemoteConfigStore::ResetStatics();
    FirebaseRemoteConfig::ResetStatics();
    AnalyticsClock::ResetStatics();
    AnalyticsHelper::ResetStatics();
    FirebaseAnalytics::ResetStatics();
    KestraAnalytics::ResetStatics();
    Kestra::SDK::KestraApp::ResetStatics();
    Kestra::SDK::SDKKestraAnalytics::ResetStatics();
    AdjustAnalytics::ResetStatics();
    GameAnalytics::ResetStatics();
    // From here the SDK side of the analytics is cleared too. The wrappers above and the SDK
    // classes hold state separately, so resetting one side alone could leave them out of step.
    attribution::Sdk::ResetStatics();
    appservices::Analytics::ResetStatics();
    appservices::Crashlytics::ResetStatics();
    analyticsjournal::AnalyticsSimulator::ResetStatics();
    kestralib::gamelink::SDKKestraApp::ResetStatics();
    AdManager::ResetStatics();
    AdTimers::ResetStatics();
    Vantor::Ad::AdBase::ResetStatics();
    Vantor::Ad::AdDebuger::ResetStatics();
    Vantor::Ad::Admob::AdChannel_AdmobEx::ResetStatics();
    // ApplyAdsStep writes its settings into AdSimulator::Current(), which outlives a script; this
    // call keeps them from reaching the next one.
    adsim::AdSimulator::ResetStatics();
    adsim::AdScreen::ResetStatics();
    adsim::AdBannerView::ResetStatics();
    mediation::Sdk::ResetStatics();
    adnetwork::MobileAds::ResetStatics();
    FrameWork::AudioManager::ResetStatics();
    UIFrame::UISystem::ResetStatics();
    Logic::RandomShapeRule::ResetStatics();
    GameEvents::ResetStatics();
    TileGloble::ResetStatics();
    TileGame::ResetStatics();
}

}  // namespace Tile::Script

#include "src/scenes/NewUserAdsObject.h"

#include "engine/core/GameObject.h"
#include "src/toolkits/ads/admob/AdChannel_AdmobEx.h"

namespace Tile::Scenes {

using Vantor::Ad::Admob::AdChannel_AdmobEx;

void PlaceNewUserAdChannel() {
    if (AdChannel_AdmobEx::instance()) return;
    auto* go = engine::GameObject::Create("[AdmobEx]");
    // Serialised values are in place before the component wakes, as a scene load gives them.
    go->SetActive(false);
    auto* channel = go->AddComponent<AdChannel_AdmobEx>();
    channel->AutoInit = false;
    channel->IsTest = true;
    channel->IsDebug = true;
    channel->AdUnitId_AppOpen_H = "nu-appopen-high";
    channel->AdUnitId_AppOpen_All = "nu-appopen-all";
    channel->AdUnitId_IS_H = "nu-interstitial-high";
    channel->waitingTime = 8;
    channel->AdUnitIds = {"nu-v2-interstitial-1", "nu-v2-interstitial-2", "nu-v2-interstitial-3"};
    go->SetActive(true);
}

}  // namespace Tile::Scenes

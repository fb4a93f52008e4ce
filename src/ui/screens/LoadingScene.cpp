/*
 * Runs the start-up as one chain: the acceptance is recorded, the bar fills, and its completion
 * enters the home scene and then offers the consent form if one is needed.
 */
#include "src/ui/screens/LoadingScene.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "src/toolkits/startup/Dispatcher.h"
#include "src/toolkits/startup/GoogleUMP.h"

namespace Tile {

using Vantor::Toolkits::Dispatcher;
using Vantor::Toolkits::GoogleUMP;

void LoadingScene::Start() {
    Dispatcher::SetAcceptGdprRule(1);
    ShowProgressAnim([this] { EnterHome(); });
}

void LoadingScene::ShowProgressAnim(std::function<void()> callBak) {
    auto finish = [callBak = std::move(callBak)] {
        // The callback goes first, so the home scene is already requested when the form is asked
        // for; an empty callback is skipped.
        if (callBak) callBak();
        GoogleUMP* ump = GoogleUMP::instance();
        if (ump && ump->needShow()) ump->ShowConsentForm("first_flow", nullptr);
    };
    engine::Tweens::DOFillAmount(imgProgress, 1.0f, kProgressSeconds).OnComplete(std::move(finish));
}

void LoadingScene::EnterHome() {
    engine::SceneManager::LoadSceneAsync(kHomeScene);
    if (Dispatcher* dispatcher = Dispatcher::Instance()) dispatcher->TryInitAdManager();
}

}  // namespace Tile

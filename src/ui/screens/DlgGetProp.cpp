/*
 * Offers undo props behind one of two sets of buttons and pays them out through Grant. The free
 * claim grants at once and may then ask for an interstitial, while the video claims grant only
 * after a rewarded result. Grant also hides the dialog and runs onGet.
 */
#include "src/ui/screens/DlgGetProp.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/core/FlyItems.h"
#include "src/core/PropManager.h"
#include "src/data/CloudConfig.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"

namespace Tile::UI {

using engine::Tweens;
using Vantor::Toolkits::AdManager;
using Vantor::Toolkits::RewardedResult;

void DlgGetProp::Start() {
    _connections += btnClose->onClick().Connect([this] { Hide(); });
    _connections += btnGet->onClick().Connect([this] { GetProp(); });
    _connections += btnGetAd->onClick().Connect([this] { GetPropByAD(); });
    _connections += btnGetAd2->onClick().Connect([this] { GetPropByAD2(); });
}

void DlgGetProp::ShowButtons(bool boxFace) {
    // The two sets exclude each other; the box face has no close button, only its two claims.
    btnClose->gameObject().SetActive(!boxFace);
    btnGetAd2->gameObject().SetActive(!boxFace);
    btnGet->gameObject().SetActive(boxFace);
    btnGetAd->gameObject().SetActive(boxFace);
}

void DlgGetProp::Show() {
    UIDialog::Show();
    ShowButtons(true);
}

void DlgGetProp::ShowOnAdd() {
    UIDialog::Show();
    ShowButtons(false);
}

void DlgGetProp::ShowFromBox(engine::Vector3 boxPos) {
    Show();
    // Tweens left from an earlier opening are killed first, or they would keep driving the same
    // picture and transform against the values set here.
    Tweens::Kill(imgBackground);
    imgBackground->SetAlpha(0);
    // With flyTime at 1, the fade waits 0.5 s and runs 0.5 s, so it ends together with the flight.
    engine::Tweens::DOFade(imgBackground, 0.5f, flyTime * 0.5f).SetDelay(flyTime * 0.5f);
    Tweens::Kill(transDlg);
    transDlg->SetPosition(boxPos);
    transDlg->SetLocalScale({0, 0, 1});
    Tweens::DOMove(*transDlg, objShowPos->transform().position(), flyTime).SetEase(flyEase);
    Tweens::DOScale(*transDlg, 1.0f, scaleTime).SetEase(scaleEase);
}

void DlgGetProp::Grant(int count) {
    // With a fly layer the count is added by the callback given to the flight, which checks for
    // the manager again because it may be gone by then. Without the layer the count is added at
    // once.
    if (PropManager::haveInstance() && FlyItems::instance) {
        PropManager* props = PropManager::Instance();
        FlyItems::instance->NewItem(imgProp->sprite(), imgProp->transform().position(),
                                    imgProp->transform().size(), props->revokePos(),
                                    props->revokeSize(), [count] {
                                        if (PropManager::haveInstance())
                                            PropManager::Instance()->AddRevokeNum(count);
                                    });
    } else if (PropManager::haveInstance()) {
        PropManager::Instance()->AddRevokeNum(count);
    }
    Hide();
    // Moved out and cleared before the call, so it runs once per assignment and a handler may set
    // a new onGet for the next grant.
    auto callback = std::move(onGet);
    onGet = nullptr;
    if (callback) callback();
}

void DlgGetProp::GetProp() {
    Grant(1);
    if (CloudConfig::isGetProp())
        AdManager::ShowInterstitial("get_prop_is", Vantor::Toolkits::AnalyticsHelper::allPlayCount,
                                    false);
}

void DlgGetProp::GrantByVideo(int count) {
    // The result may come after a scene change has taken the dialog away.
    engine::WeakRef<DlgGetProp> self(this);
    AdManager::ShowRewardedVideo("get_prop", [self, count](RewardedResult result) {
        // Any other result grants nothing and leaves the dialog open for another choice.
        if (result == RewardedResult::Rewarded && self) self->Grant(count);
    });
}

void DlgGetProp::GetPropByAD() {
    GrantByVideo(2);
}

void DlgGetProp::GetPropByAD2() {
    GrantByVideo(1);
}

}  // namespace Tile::UI

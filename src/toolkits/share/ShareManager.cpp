/*
 * Passes a text, link and title to the native share component and reduces its result to a shared
 * flag and a target.
 */
#include "src/toolkits/share/ShareManager.h"

#include "engine/core/Random.h"
#include "sdk/nativeshare/NativeShare.h"
#include "src/toolkits/startup/SDKConst.h"

namespace FrameWork {

void ShareManager::Share(const Callback& callBack) {
    // The pick indexes the array directly, so it must stay within 0 to 2.
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(kShareTexts.size()));
    Share(kShareTexts[pick], Vantor::Toolkits::SDKConst::GetGameUrl(), kShareTitle, callBack);
}

void ShareManager::Share(const std::string& shareText, const std::string& shareLink,
                         const std::string& titleText, const Callback& callBack) {
    nativeshare::NativeShare share;
    share.SetText(shareText + shareLink).SetTitle(titleText);
    // Captures the callback by copy, so the caller's own object need not outlive this call.
    share.SetCallback([callBack](nativeshare::ShareResult result, const std::string& target) {
        if (callBack) callBack(result == nativeshare::ShareResult::Shared, target);
    });
    share.Share();
}

}  // namespace FrameWork

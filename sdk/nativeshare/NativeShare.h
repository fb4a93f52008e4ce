#pragma once

#include <functional>
#include <string>

namespace nativeshare {

enum class ShareResult { Unknown, Shared, NotShared };

// The native share component: one share of a text under a title, with the outcome reported to
// a callback as the result and the chosen target. A phone opens its share sheet. The desktop
// stand-in puts the text on the clipboard, says so in a toast and reports Shared with the
// target "clipboard"; without a clipboard (a headless run) it records the share as a "share"
// line of the analytics journal and reports Shared with the target "journal". A clipboard
// that refuses the text reports NotShared.
class NativeShare {
public:
    static constexpr const char* kCopiedToast = "Copied to the clipboard: paste it to share";
    using Callback = std::function<void(ShareResult result, const std::string& target)>;

    NativeShare& SetText(std::string text);
    NativeShare& SetTitle(std::string title);
    NativeShare& SetCallback(Callback callback);
    void Share();

private:
    std::string _text;
    std::string _title;
    Callback _callback;
};

}  // namespace nativeshare

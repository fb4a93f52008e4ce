/*
 * Builds a share through chained setters, then delivers it in one synchronous Share call. Share
 * tries the clipboard first and falls back to the journal only when there is no clipboard, not
 * when the clipboard refuses the text. The fields are kept afterwards, so a second Share repeats
 * the same content.
 */
#include "sdk/nativeshare/NativeShare.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Toast.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"

namespace nativeshare {

NativeShare& NativeShare::SetText(std::string text) {
    _text = std::move(text);
    return *this;
}

NativeShare& NativeShare::SetTitle(std::string title) {
    _title = std::move(title);
    return *this;
}

NativeShare& NativeShare::SetCallback(Callback callback) {
    _callback = std::move(callback);
    return *this;
}

void NativeShare::Share() {
    ShareResult result = ShareResult::Shared;
    std::string target;
    if (engine::Clipboard::Available()) {
        target = "clipboard";
        if (engine::Clipboard::SetText(_text)) {
            engine::Toast::Show(kCopiedToast);
        } else {
            result = ShareResult::NotShared;
        }
    } else {
        target = "journal";
        analyticsjournal::AnalyticsJournal::Write(
            "nativeshare", {{"kind", "share"}, {"title", _title}, {"text", _text}});
    }
    engine::Log::Info(fmt::format("[NativeShare] \"{0}\" to {1}: {2}", _title, target,
                                  result == ShareResult::Shared ? "shared" : "not shared"));
    // Runs before Share returns. The target refers to a local string, so a callback that needs it
    // later must copy it.
    if (_callback) _callback(result, target);
}

}  // namespace nativeshare

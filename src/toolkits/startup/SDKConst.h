#pragma once

#include <string>

namespace Vantor::Toolkits {

// The app's constants for sharing: its name, package, the game-over share texts and the store
// link. The package id and the addresses are settings (the app identifier and AppSettings).
class SDKConst {
public:
    static constexpr const char* GameName = "Tilevo";
    static constexpr const char* ShareTitle = "Tilevo";
    static constexpr const char* ShareText = "Download and Play Tilevo ";
    static std::string PackageName();
    // iOS: the maker's web site; Android: the store's deep link; elsewhere the store's web page.
    static std::string GetGameUrl();
};

}  // namespace Vantor::Toolkits

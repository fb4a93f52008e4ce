#pragma once

#include <array>
#include <functional>
#include <string>

namespace FrameWork {

// Recommends the game through the native share component. The callback (optional) hears true
// and the chosen target when the platform reports the content as shared, otherwise false.
class ShareManager {
public:
    using Callback = std::function<void(bool shared, const std::string& target)>;

    static constexpr std::array<const char*, 3> kShareTexts = {
        "Download and Play Tilevo.", "I know you love to play Tilevo. Try this one !",
        "Watch out this app, Tilevo is really funny."};
    static constexpr const char* kShareTitle = "Classic Tilevo";

    // One of the three texts at random, the store link and "Classic Tilevo".
    static void Share(const Callback& callBack);
    // shareText and shareLink joined with nothing between them.
    static void Share(const std::string& shareText, const std::string& shareLink,
                      const std::string& titleText, const Callback& callBack);
};

}  // namespace FrameWork

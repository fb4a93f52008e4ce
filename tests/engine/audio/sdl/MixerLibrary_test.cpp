/*
 * Checks that concurrent loads of the mixer library agree on one result, then plays a clip through
 * it on SDL's dummy driver. The second test walks one voice through open, play, pause, resume and
 * stop.
 */
#include "engine/audio/sdl/MixerLibrary.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/sdl/SdlMixerAudio.h"

namespace engine {
namespace {

// Threads that ask at once get the one library, every call resolved.
TEST(MixerLibraryTest, LoadsOnceForConcurrentCallers) {
    std::vector<std::future<const MixerLibrary*>> asks;
    for (int i = 0; i < 4; ++i)
        asks.push_back(std::async(std::launch::async, [] {
            std::string error;
            return MixerLibrary::Load(error);
        }));
    // A future's get() may be called once, so the first answer is kept and the loop below starts
    // at 1.
    const MixerLibrary* first = asks[0].get();
    ASSERT_NE(first, nullptr);
    for (size_t i = 1; i < asks.size(); ++i) EXPECT_EQ(asks[i].get(), first);
    EXPECT_EQ(&Mixer(), first);
#define TILEVO_EXPECT_RESOLVED(name) EXPECT_NE(first->name, nullptr) << #name;
    TILEVO_MIXER_CALLS(TILEVO_EXPECT_RESOLVED)
#undef TILEVO_EXPECT_RESOLVED
}

// The calls reached through the loaded library drive a real device: SDL's silent one.
TEST(MixerLibraryTest, TheAudioPlaysThroughTheLoadedLibrary) {
    // SDL reads this variable when its audio starts, so it has to be set before StartOpening.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opening = SdlMixerAudio::StartOpening();
    auto audio = SdlMixerAudio::Open(opening);
    ASSERT_NE(audio, nullptr) << SDL_GetError();
    AudioClip clip{"tone", 22050, std::vector<int16_t>(22050, 1000)};
    const int voice = audio->Play(clip, 3, 0.5f, true);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->SetPaused(true);
    EXPECT_TRUE(audio->Paused());
    audio->SetPaused(false);
    audio->Stop(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
    // The audio object goes first, while SDL is still up, because SDL_Quit shuts down the
    // subsystems under it.
    audio.reset();
    SDL_Quit();
}

}  // namespace
}  // namespace engine

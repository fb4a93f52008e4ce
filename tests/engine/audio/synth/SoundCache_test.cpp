// Lengths without samples for a silent host, and the cache file that spares a window start
// the synthesis.
#include "engine/audio/synth/SoundCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Copies the clips by value, so the result stays usable after ResetStatics empties the registry.
// Find is dereferenced unchecked because each name has just come from Names().
std::map<std::string, AudioClip> Registered() {
    std::map<std::string, AudioClip> clips;
    for (const std::string& name : AudioClipRegistry::Names())
        clips[name] = *AudioClipRegistry::Find(name);
    return clips;
}

// Gives each test an empty registry, a captured log and no cache folder, and clears all three
// again afterwards. The tests depend on the missing folder: the first BuildCached must find
// nothing to read.
class SoundCacheTest : public ::testing::Test {
protected:
    SoundCacheTest() {
        AudioClipRegistry::ResetStatics();
        Log::SetSink(log);
        std::filesystem::remove_all(folder);
    }
    ~SoundCacheTest() override {
        AudioClipRegistry::ResetStatics();
        Log::ResetStatics();
        std::filesystem::remove_all(folder);
    }
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
    // The process id keeps test processes that run side by side out of each other's folder. folder
    // must stay declared before file, which is built from it.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("tilevo-sound-cache-" + std::to_string(::getpid()));
    std::filesystem::path file = folder / "cache" / "sounds.bin";
};

TEST_F(SoundCacheTest, LengthOnlyClipsAreAsLongAsMadeOnesAndHoldNoSamples) {
    SoundBank::Build();
    const auto made = Registered();
    // Without this the clips with samples would still be registered, and the second Build could
    // not be told from the first.
    AudioClipRegistry::ResetStatics();
    EXPECT_EQ(SoundBank::Build(SoundBank::Samples::LengthOnly), static_cast<int>(made.size()));
    const auto lengths = Registered();
    ASSERT_EQ(lengths.size(), made.size());
    for (const auto& [name, clip] : made) {
        SCOPED_TRACE(name);
        const AudioClip& light = lengths.at(name);
        EXPECT_TRUE(light.samples.empty());
        // With no samples to count, frames carries the length: it must equal the number of samples
        // the full synthesis gives for the same name.
        EXPECT_EQ(light.frames, clip.samples.size());
        EXPECT_EQ(light.length(), clip.length());
    }
}

TEST_F(SoundCacheTest, SecondStartReadsWhatTheFirstMade) {
    // Neither the folder nor its cache subfolder exists yet, so the call has to create both before
    // it can write the file.
    const int count = SoundBank::BuildCached(file);
    const auto made = Registered();
    EXPECT_TRUE(log->Contains(LogLevel::Info, "sounds synthesised"));
    ASSERT_TRUE(std::filesystem::exists(file));

    // Emptying the registry stands for a new process: whatever is registered after the next call
    // was put there by that call.
    AudioClipRegistry::ResetStatics();
    EXPECT_EQ(SoundBank::BuildCached(file), count);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "sounds read from"));
    const auto read = Registered();
    ASSERT_EQ(read.size(), made.size());
    for (const auto& [name, clip] : made) {
        EXPECT_EQ(read.at(name).samples, clip.samples) << name;
        EXPECT_EQ(read.at(name).sampleRate, clip.sampleRate) << name;
    }
}

TEST_F(SoundCacheTest, OtherRecipesAndDamagedFilesAreNotRead) {
    // The second clip has no samples, so the round trip also covers an empty sample list.
    const std::vector<AudioClip> clips = {{"a", 44100, {1, -2, 3}, 0}, {"b", 22050, {}, 0}};
    const std::string bytes = SoundCache::Encode("recipe-1", clips);
    const auto back = SoundCache::Decode("recipe-1", bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].samples, (std::vector<int16_t>{1, -2, 3}));
    EXPECT_EQ((*back)[1].sampleRate, 22050);

    struct Case {
        const char* what;
        std::string recipe;
        std::string bytes;
    };
    std::string flipped = bytes;
    // One changed bit in the first byte is enough to make the file unrecognisable.
    flipped[0] ^= 1;
    const std::vector<Case> cases = {
        {"another recipe", "recipe-2", bytes},
        {"cut short", "recipe-1", bytes.substr(0, bytes.size() - 1)},
        {"trailing bytes", "recipe-1", bytes + "x"},
        {"bad magic", "recipe-1", flipped},
        {"empty", "recipe-1", ""},
    };
    // Apart from the first case the recipe matches, so the bytes themselves must cause the
    // refusal. A single missing or extra byte counts as damage.
    for (const Case& c : cases) EXPECT_FALSE(SoundCache::Decode(c.recipe, c.bytes)) << c.what;

    // A damaged file on disk is made again and replaced.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // BuildCached opens the same path.
    std::ofstream(file, std::ios::binary) << bytes.substr(0, 20);
    EXPECT_GT(SoundBank::BuildCached(file), 0);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "is of another recipe or damaged"));
    // Twenty bytes could not be read back, so a successful read shows that the file was written
    // anew.
    EXPECT_TRUE(SoundCache::Read(file));
}

}  // namespace
}  // namespace engine

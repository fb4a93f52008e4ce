/*
 * Packs clips into a flat run of bytes and unpacks them again, leaving the kind, the recipe and
 * the file handling to RecipeFile. Encode and Decode work on bytes in memory, Read and Write on a
 * file with this build's own recipe. Both pairs share EncodeClips and DecodeClips, which must
 * agree on the order and width of every field.
 */
#include "engine/audio/synth/SoundCache.h"

#include <cstdint>

#include "engine/core/Bytes.h"
#include "engine/platform/RecipeFile.h"

namespace engine {

namespace {

// A clip longer than ten minutes or a name longer than this is not one of ours.
constexpr uint64_t kMaxFrames = 44100ull * 600;
constexpr uint32_t kMaxName = 256;

// Gives either the whole list or nothing: one bad field drops the clips already read.
std::optional<std::vector<AudioClip>> DecodeClips(std::string_view payload) {
    ByteReader in(payload);
    uint32_t count = 0;
    if (!in.Get(count)) return std::nullopt;
    std::vector<AudioClip> clips;
    for (uint32_t i = 0; i < count; ++i) {
        AudioClip clip;
        uint32_t nameSize = 0;
        uint64_t frames = 0;
        std::string_view name, data;
        // Each size is checked before it is used. The frame limit, 26,460,000, keeps frames * 2
        // from overflowing, and Take proves the bytes are there before resize allocates for them.
        if (!in.Get(nameSize) || nameSize > kMaxName || !in.Take(nameSize, name) ||
            !in.Get(clip.sampleRate) || clip.sampleRate <= 0 || !in.Get(frames) ||
            frames > kMaxFrames || !in.Take(frames * 2, data))
            return std::nullopt;
        clip.name = std::string(name);
        clip.samples.resize(frames);
        ByteReader samples(data);
        // Get cannot run short here, as data holds exactly two bytes for each sample.
        for (int16_t& s : clip.samples) samples.Get(s);
        clips.push_back(std::move(clip));
    }
    // Bytes left after the last clip mean the count and the content disagree.
    if (!in.done()) return std::nullopt;
    return clips;
}

std::string EncodeClips(const std::vector<AudioClip>& clips) {
    std::string out;
    PutBytes<uint32_t>(out, static_cast<uint32_t>(clips.size()));
    for (const AudioClip& clip : clips) {
        PutBytes<uint32_t>(out, static_cast<uint32_t>(clip.name.size()));
        out.append(clip.name);
        PutBytes<int32_t>(out, clip.sampleRate);
        PutBytes<uint64_t>(out, clip.samples.size());
        for (int16_t s : clip.samples) PutBytes<int16_t>(out, s);
    }
    return out;
}

}  // namespace

std::string_view SoundCache::Recipe() {
    return TILEVO_SOUND_RECIPE;
}

std::string SoundCache::Encode(std::string_view recipe, const std::vector<AudioClip>& clips) {
    return RecipeFile::Encode(kKind, recipe, EncodeClips(clips));
}

std::optional<std::vector<AudioClip>> SoundCache::Decode(std::string_view recipe,
                                                         std::string_view bytes) {
    const auto payload = RecipeFile::Decode(kKind, recipe, bytes);
    if (!payload) return std::nullopt;
    return DecodeClips(*payload);
}

std::optional<std::vector<AudioClip>> SoundCache::Read(const std::filesystem::path& file) {
    std::optional<std::vector<AudioClip>> clips;
    // The callback's answer tells RecipeFile whether the payload could be decoded; clips stays
    // empty if the callback is not run.
    RecipeFile::Read(file, kKind, Recipe(), [&](std::string_view payload) {
        clips = DecodeClips(payload);
        return clips.has_value();
    });
    return clips;
}

bool SoundCache::Write(const std::filesystem::path& file, const std::vector<AudioClip>& clips) {
    return RecipeFile::Write(file, kKind, Recipe(), EncodeClips(clips));
}

}  // namespace engine

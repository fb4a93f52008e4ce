/*
 * Turns clips into one byte string and back. Encode writes the magic, the recipe, the clip count
 * and then each clip's name, rate and samples, with a length before each variable part; Decode
 * reads the same fields in the same order, so the two must change together. Read and Write wrap
 * them with file access and this build's recipe.
 */
#include "engine/audio/synth/SoundCache.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

// Compared before anything else is parsed. If the field layout changes while this and the recipe
// stay the same, Decode would read older files by the wrong layout.
constexpr std::string_view kMagic = "TILEVO-SOUNDS-1\n";
// A clip longer than ten minutes or a name longer than this is not one of ours.
constexpr uint64_t kMaxFrames = 44100ull * 600;
constexpr uint32_t kMaxName = 256;

// Little-endian fixed-width fields, whatever the host's order.
template <class T>
void Put(std::string& out, T value) {
    using U = std::make_unsigned_t<T>;
    // Going through the unsigned type keeps the bit pattern of negative values: an int16_t of -2
    // becomes 0xFFFE and is written as FE, FF.
    U u = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Walks over bytes it doesn't own, so they must outlive it and the views Take hands out. A read
// that finds too few bytes returns false and consumes nothing.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    template <class T>
    bool Get(T& value) {
        if (rest_.size() < sizeof(T)) return false;
        using U = std::make_unsigned_t<T>;
        U u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<U>(static_cast<uint8_t>(rest_[i])) << (8 * i);
        value = static_cast<T>(u);
        rest_.remove_prefix(sizeof(T));
        return true;
    }
    bool Take(size_t n, std::string_view& out) {
        if (rest_.size() < n) return false;
        out = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return true;
    }
    bool done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

}  // namespace

std::string_view SoundCache::Recipe() {
    return TILEVO_SOUND_RECIPE;
}

std::string SoundCache::Encode(std::string_view recipe, const std::vector<AudioClip>& clips) {
    std::string out(kMagic);
    Put<uint32_t>(out, static_cast<uint32_t>(recipe.size()));
    out.append(recipe);
    Put<uint32_t>(out, static_cast<uint32_t>(clips.size()));
    for (const AudioClip& clip : clips) {
        Put<uint32_t>(out, static_cast<uint32_t>(clip.name.size()));
        out.append(clip.name);
        Put<int32_t>(out, clip.sampleRate);
        Put<uint64_t>(out, clip.samples.size());
        for (int16_t s : clip.samples) Put<int16_t>(out, s);
    }
    return out;
}

std::optional<std::vector<AudioClip>> SoundCache::Decode(std::string_view recipe,
                                                         std::string_view bytes) {
    Reader in(bytes);
    std::string_view magic, stored;
    uint32_t recipeSize = 0, count = 0;
    if (!in.Take(kMagic.size(), magic) || magic != kMagic || !in.Get(recipeSize) ||
        !in.Take(recipeSize, stored) || stored != recipe || !in.Get(count))
        return std::nullopt;
    std::vector<AudioClip> clips;
    for (uint32_t i = 0; i < count; ++i) {
        AudioClip clip;
        uint32_t nameSize = 0;
        uint64_t frames = 0;
        std::string_view name, data;
        // The order matters: frames is checked against kMaxFrames before it is doubled, so frames
        // * 2 can't overflow, and Take proves the bytes are there before resize allocates for
        // them. At the limit that is 26,460,000 frames, or 52,920,000 bytes.
        if (!in.Get(nameSize) || nameSize > kMaxName || !in.Take(nameSize, name) ||
            !in.Get(clip.sampleRate) || clip.sampleRate <= 0 || !in.Get(frames) ||
            frames > kMaxFrames || !in.Take(frames * 2, data))
            return std::nullopt;
        clip.name = std::string(name);
        clip.samples.resize(frames);
        Reader samples(data);
        // The result needs no check, as data holds exactly two bytes per sample.
        for (int16_t& s : clip.samples) samples.Get(s);
        clips.push_back(std::move(clip));
    }
    // Bytes left over after the last clip also make the file invalid.
    if (!in.done()) return std::nullopt;
    return clips;
}

std::optional<std::vector<AudioClip>> SoundCache::Read(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // A file that can't be opened, as on a first start, is no news and isn't logged.
    if (!stream) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
    auto clips = Decode(Recipe(), bytes);
    if (!clips)
        Log::Info(fmt::format(
            "[Audio] {0} is of another recipe or damaged; making the sounds again", file.string()));
    return clips;
}

bool SoundCache::Write(const std::filesystem::path& file, const std::vector<AudioClip>& clips) {
    std::error_code ec;
    // The error code only keeps this from throwing; the write below decides the result.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (AtomicFile::Write(file, Encode(Recipe(), clips), &error)) return true;
    Log::Warning(fmt::format("[Audio] sound cache not written: {0}", error));
    return false;
}

}  // namespace engine

// The sound and atlas caches: the input as a whole cache file, and as the payload of a file
// whose header and checksum are right, so the decoders themselves are reached.
#include "engine/audio/synth/SoundCache.h"
#include "engine/platform/RecipeFile.h"
#include "engine/render/art/AtlasCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    using engine::SoundCache;
    using engine::art::AtlasCache;
    const auto input = fuzz::Text(data, size);
    (void)SoundCache::Decode(SoundCache::Recipe(), input);
    (void)AtlasCache::Decode(AtlasCache::Recipe(), input);
    const auto sounds = engine::RecipeFile::Encode(SoundCache::kKind, SoundCache::Recipe(), input);
    if (auto clips = SoundCache::Decode(SoundCache::Recipe(), sounds))
        if (SoundCache::Encode(SoundCache::Recipe(), *clips) != sounds)
            fuzz::Fail("decoded sounds encode to other bytes");
    const auto atlas = engine::RecipeFile::Encode(AtlasCache::kKind, AtlasCache::Recipe(), input);
    (void)AtlasCache::Decode(AtlasCache::Recipe(), atlas);
    return 0;
}

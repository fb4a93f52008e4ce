#include "engine/render/art/ProceduralArt.h"
#include "engine/core/Threads.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/art/AppIcon.h"
#include "engine/render/art/AtlasCache.h"
#include "engine/render/art/BlockArt.h"
#include "engine/render/art/EffectArt.h"
#include "engine/render/art/IconArt.h"
#include "engine/render/art/UiArt.h"

namespace engine {

art::ArtList ProceduralArt::DrawAll() {
    // Each group draws its own pictures and reads no other's, so the groups draw at once and
    // are joined in this order: the same list as when drawn one after the other.
    using Group = void (*)(art::ArtList&);
    constexpr Group kGroups[] = {art::AddBlockArt, art::AddItemArt,   art::AddIconArt,
                                 art::AddUiArt,    art::AddEffectArt, art::AddAppIconArt};
    std::vector<art::ArtList> drawn(std::size(kGroups));
    {
        JoinedThreads threads;
        for (size_t i = 1; i < drawn.size(); ++i) {
            if constexpr (!kHasThreads) {
                kGroups[i](drawn[i]);
                continue;
            }
            threads.Start([&drawn, i, group = kGroups[i], sizesOnly = art::SizesOnly::active()] {
                // The size-only mode holds per thread; a drawing thread takes the caller's.
                std::optional<art::SizesOnly> same;
                if (sizesOnly) same.emplace();
                group(drawn[i]);
            });
        }
        kGroups[0](drawn[0]);
    }
    art::ArtList pieces;
    for (art::ArtList& group : drawn)
        for (art::ArtPiece& piece : group) pieces.push_back(std::move(piece));
    return pieces;
}

art::Atlas ProceduralArt::PackSizesOnly() {
    const art::SizesOnly sizesOnly;
    return art::PackAtlas(DrawAll());
}

int ProceduralArt::Build(Renderer& renderer) {
    return Register(art::PackAtlas(DrawAll()), renderer);
}

art::Atlas ProceduralArt::ReadOrDraw(const std::filesystem::path& cacheFile) {
    if (auto cached = art::AtlasCache::Read(cacheFile)) {
        Log::Info(fmt::format("[Art] atlas read from {0}", cacheFile.string()));
        return std::move(*cached);
    }
    art::Atlas atlas = art::PackAtlas(DrawAll());
    art::AtlasCache::Write(cacheFile, atlas);
    return atlas;
}

int ProceduralArt::BuildCached(Renderer& renderer, const std::filesystem::path& cacheFile) {
    return Register(ReadOrDraw(cacheFile), renderer);
}

int ProceduralArt::Register(const art::Atlas& atlas, Renderer& renderer) {
    std::vector<int> textures;
    for (size_t p = 0; p < atlas.pages.size(); ++p) {
        const art::Raster& page = atlas.pages[p];
        // Rows under the last shelf and its gutter are never sampled: uploading them costs the
        // first frame a fill and a copy of the whole page.
        int rows = 0;
        for (const art::AtlasEntry& entry : atlas.entries)
            if (entry.page == static_cast<int>(p))
                rows = std::max(rows, static_cast<int>(entry.pixels.y + entry.pixels.height) +
                                          art::Atlas::kGutter);
        rows = std::clamp(rows, 1, page.height());
        int id = renderer.CreateTexture(page.width(), rows, page.pixels().data());
        if (id < 0) {
            Log::Error("[Art] could not upload an atlas page");
            return 0;
        }
        textures.push_back(id);
    }
    for (const art::AtlasEntry& entry : atlas.entries) {
        Sprite sprite;
        sprite.name = entry.name;
        sprite.page = textures[entry.page];
        sprite.pixels = entry.pixels;
        sprite.size = entry.size;
        std::copy(std::begin(entry.border), std::end(entry.border), sprite.border);
        SpriteRegistry::Add(std::move(sprite));
    }
    Log::Info(fmt::format("[Art] {0} sprites on {1} atlas page(s)", atlas.entries.size(),
                          atlas.pages.size()));
    return static_cast<int>(atlas.entries.size());
}

}  // namespace engine

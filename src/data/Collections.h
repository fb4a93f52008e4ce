/*
 * Binds the shared NamedCollection loading and lookup to audio clips, sprites and templates. Each
 * traits struct supplies the reference type, the name used in error lines and the JSON key of the
 * list, and the class on top exposes members under a fitting name.
 */
#pragma once

#include "src/data/AssetRefs.h"
#include "src/data/NamedCollection.h"

namespace Tile {

struct AudiosTraits {
    using Ref = AudioRef;
    static constexpr const char* TypeName = "AudiosCollection";
    // Must match the key in the asset: Load skips an absent list without an error and leaves
    // members empty.
    static constexpr const char* ListKey = "AudioClips";
};
struct SpritesTraits {
    using Ref = SpriteRef;
    static constexpr const char* TypeName = "SpritesCollection";
    static constexpr const char* ListKey = "Sprites";
};
struct TemplatesTraits {
    using Ref = TemplateRef;
    static constexpr const char* TypeName = "TemplatesCollection";
    static constexpr const char* ListKey = "Templates";
};

class AudiosCollection : public NamedCollection<AudiosCollection, AudiosTraits> {
public:
    const std::vector<AudioRef>& AudioClips() const { return members; }
};

class SpritesCollection : public NamedCollection<SpritesCollection, SpritesTraits> {
public:
    const std::vector<SpriteRef>& Sprites() const { return members; }
    // Null when the collection is empty.
    const engine::Sprite* GetRandom() const { return PickRandom(); }
};

class TemplatesCollection : public NamedCollection<TemplatesCollection, TemplatesTraits> {
public:
    const std::vector<TemplateRef>& Templates() const { return members; }
    const TemplateRef* GetRandom() const { return PickRandom(); }
};

}  // namespace Tile

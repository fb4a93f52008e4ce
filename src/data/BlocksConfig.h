#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "src/data/AssetRefs.h"
#include "src/persistence/AssetSingleton.h"

namespace Tile {

struct BlockCfg {
    int Id = 0;
    SpriteRef Image;
    engine::Color NumColor = engine::Color::white();
    TemplateRef clearEffect;
};

struct BlockItem {
    int Id = 0;
    SpriteRef Image;
    SpriteRef ItemImage;  // the picture while the item sits on a block
};

// Colour blocks (ids below 100) and collectable items (ids 100 and above).
class BlocksConfig : public AssetSingleton<BlocksConfig> {
public:
    static constexpr std::string_view TypeName = "BlocksConfig";

    std::vector<BlockCfg> blockCfgs;
    std::vector<BlockItem> blockItems;

    const BlockCfg* GetBlockData(int id) const;
    // Uniform over the colour blocks; null when there are none.
    const BlockCfg* GetRandomBlock() const;
    const BlockItem* GetBlockItem(int id) const;
    const engine::Sprite* GetImage(int id) const;
    const engine::Sprite* GetItemImage(int id) const;
    engine::Color GetNumColor(int id) const;
    const TemplateRef* GetClearEffect(int id) const;
};

void to_json(nlohmann::json& j, const BlockCfg& v);
void from_json(const nlohmann::json& j, BlockCfg& v);
void to_json(nlohmann::json& j, const BlockItem& v);
void from_json(const nlohmann::json& j, BlockItem& v);
void to_json(nlohmann::json& j, const BlocksConfig& v);
void from_json(const nlohmann::json& j, BlocksConfig& v);

}  // namespace Tile

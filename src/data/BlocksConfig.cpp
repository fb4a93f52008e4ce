/*
 * Looks up pictures, colours and effects by block id and converts the two lists behind them to and
 * from JSON. Ids are split at 100: GetImage picks the list from the number, whereas the other
 * lookups search one fixed list. Entry and template pointers handed out point into the vectors, so
 * reloading or resizing a list invalidates them.
 */
#include "src/data/BlocksConfig.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/data/ColorJson.h"
#include "src/persistence/AssetSingletonLoad.h"

namespace Tile {

namespace {

template <class T>
const T* FindById(const std::vector<T>& list, int id) {
    // Linear search; with a duplicate id the earlier entry wins.
    auto it = std::find_if(list.begin(), list.end(), [id](const T& e) { return e.Id == id; });
    return it == list.end() ? nullptr : &*it;
}

void WarnUnknown(int id) {
    engine::Log::Warning(fmt::format("未知方块{0}", id));
}

}  // namespace

const BlockCfg* BlocksConfig::GetBlockData(int id) const {
    return FindById(blockCfgs, id);
}

const BlockCfg* BlocksConfig::GetRandomBlock() const {
    if (blockCfgs.empty()) return nullptr;
    int count = static_cast<int>(blockCfgs.size());
    // count is one past the last index, so this relies on Range leaving its upper bound out.
    return &blockCfgs[static_cast<size_t>(engine::Random::Shared().Range(0, count))];
}

const BlockItem* BlocksConfig::GetBlockItem(int id) const {
    return FindById(blockItems, id);
}

const engine::Sprite* BlocksConfig::GetImage(int id) const {
    // Id 7 is looked up among the colours and 100 among the items. A miss in either falls through
    // to the one warning below; a found entry returns whatever its picture resolves to.
    if (id < 100) {
        if (auto* block = GetBlockData(id)) return block->Image.Get();
    } else if (auto* item = GetBlockItem(id)) {
        return item->Image.Get();
    }
    WarnUnknown(id);
    return nullptr;
}

const engine::Sprite* BlocksConfig::GetItemImage(int id) const {
    if (auto* item = GetBlockItem(id)) return item->ItemImage.Get();
    WarnUnknown(id);
    return nullptr;
}

engine::Color BlocksConfig::GetNumColor(int id) const {
    auto* block = GetBlockData(id);
    // Unlike the picture lookups, an unknown id gives a default here without a warning.
    return block ? block->NumColor : engine::Color::white();
}

const TemplateRef* BlocksConfig::GetClearEffect(int id) const {
    auto* block = GetBlockData(id);
    return block ? block->clearEffect.Get() : nullptr;
}

void to_json(nlohmann::json& j, const BlockCfg& v) {
    j = {{"Id", v.Id},
         {"Image", v.Image},
         {"NumColor", ColorToHex(v.NumColor)},
         {"clearEffect", v.clearEffect}};
}

void from_json(const nlohmann::json& j, BlockCfg& v) {
    // Id is the one required key: at() throws without it, while the others keep what v already
    // holds.
    j.at("Id").get_to(v.Id);
    if (j.contains("Image")) j.at("Image").get_to(v.Image);
    if (j.contains("NumColor")) v.NumColor = ColorFromHex(j.at("NumColor").get<std::string>());
    if (j.contains("clearEffect")) j.at("clearEffect").get_to(v.clearEffect);
}

void to_json(nlohmann::json& j, const BlockItem& v) {
    j = {{"Id", v.Id}, {"Image", v.Image}, {"ItemImage", v.ItemImage}};
}

void from_json(const nlohmann::json& j, BlockItem& v) {
    j.at("Id").get_to(v.Id);
    if (j.contains("Image")) j.at("Image").get_to(v.Image);
    if (j.contains("ItemImage")) j.at("ItemImage").get_to(v.ItemImage);
}

void to_json(nlohmann::json& j, const BlocksConfig& v) {
    j = {{"blockCfgs", v.blockCfgs}, {"blockItems", v.blockItems}};
}

void from_json(const nlohmann::json& j, BlocksConfig& v) {
    // get_to replaces the whole list; entries are not merged by id.
    if (j.contains("blockCfgs")) j.at("blockCfgs").get_to(v.blockCfgs);
    if (j.contains("blockItems")) j.at("blockItems").get_to(v.blockItems);
}

}  // namespace Tile

template class Tile::AssetSingleton<Tile::BlocksConfig>;

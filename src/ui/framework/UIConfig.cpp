/*
 * Reads the panel catalogue from JSON and looks up its entries. Load fetches the resource text,
 * Parse turns it into a JSON object, and from_json keeps the usable entries in file order.
 * Problems with the resource, the root or the list are logged and leave an empty catalogue.
 */
#include "src/ui/framework/UIConfig.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Resources.h"
#include "src/persistence/JsonFields.h"

namespace UIFrame {

const engine::Prefab* UIInfo::prefab() const {
    // Looked up again on each call, so the result follows what is registered at that moment.
    return engine::PrefabRegistry::Find(ClassName);
}

int UIInfo::CompareTo(const UIInfo& other) const {
    // Comparing instead of subtracting avoids integer overflow; orders 1 and 3 give -1.
    if (order < other.order) return -1;
    if (order > other.order) return 1;
    return 0;
}

void to_json(nlohmann::json& j, const UIInfo& v) {
    j = nlohmann::json{{"ClassName", v.ClassName}, {"order", v.order}};
}

void from_json(const nlohmann::json& j, UIInfo& v) {
    FrameWork::ReadField(j, "ClassName", v.ClassName, UIConfig::kResourceName);
    FrameWork::ReadField(j, "order", v.order, UIConfig::kResourceName);
}

void to_json(nlohmann::json& j, const UIConfig& v) {
    j = nlohmann::json{{"UIs", v.UIs}};
}

void from_json(const nlohmann::json& j, UIConfig& v) {
    // Old entries go first, so reading into a used catalogue replaces its content instead of
    // adding to it.
    v.UIs.clear();
    auto it = j.find("UIs");
    // An absent or null list counts as an empty catalogue and is not logged.
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) {
        engine::Log::Warning(
            fmt::format("[{0}] Field \"UIs\" is not a list", UIConfig::kResourceName));
        return;
    }
    for (const auto& entry : *it) {
        if (!entry.is_object()) {
            engine::Log::Warning(
                fmt::format("[{0}] Entry skipped: {1}", UIConfig::kResourceName, entry.dump()));
            continue;
        }
        UIInfo info = entry.get<UIInfo>();
        // Lookups and prefabs both go by class name, so an entry without one is dropped.
        if (info.ClassName.empty()) {
            engine::Log::Warning(fmt::format("[{0}] Entry without ClassName skipped: {1}",
                                             UIConfig::kResourceName, entry.dump()));
            continue;
        }
        v.UIs.push_back(std::move(info));
    }
}

const UIInfo* UIConfig::Find(const std::string& name) const {
    // With duplicate names the earlier entry hides the later ones.
    for (const auto& info : UIs) {
        if (info.ClassName == name) return &info;
    }
    return nullptr;
}

UIConfig UIConfig::Parse(const std::string& text) {
    UIConfig config;
    nlohmann::json json;
    try {
        json = engine::JsonFile::Parse(text);
    } catch (const std::exception&) {
        // A parse exception becomes a discarded value, so the check below handles it together with
        // a root that is not an object.
        json = nlohmann::json::value_t::discarded;
    }
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error(
            fmt::format("[{0}] Not a JSON object; the catalogue is empty", kResourceName));
        return config;
    }
    return json.get<UIConfig>();
}

UIConfig UIConfig::Load() {
    auto text = engine::Resources::LoadText(kResourceName);
    if (!text) {
        engine::Log::Error(
            fmt::format("[{0}] Resource missing; the catalogue is empty", kResourceName));
        return {};
    }
    return Parse(*text);
}

}  // namespace UIFrame

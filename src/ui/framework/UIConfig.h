#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Prefab;
}

namespace UIFrame {

// One catalogue panel: the panel class's name without namespace and the draw order its
// instances get. The template is the prefab registered under that class name.
class UIInfo {
public:
    std::string ClassName;
    int order = -1;

    // The registered template, or null when no prefab carries this class name.
    const engine::Prefab* prefab() const;
    // Ascending by order: -1 when smaller, 1 when larger, 0 when equal.
    int CompareTo(const UIInfo& other) const;
};

void to_json(nlohmann::json& j, const UIInfo& v);
void from_json(const nlohmann::json& j, UIInfo& v);

// The catalogue of panels created on demand, loaded from the shipped resource "UIConfig".
class UIConfig {
public:
    static constexpr const char* kResourceName = "UIConfig";

    std::vector<UIInfo> UIs;

    // The first entry whose ClassName equals name exactly, or null.
    const UIInfo* Find(const std::string& name) const;

    // Reads the resource; a missing or malformed asset logs one line and gives what could be
    // read (entries that fail are skipped).
    static UIConfig Load();
    static UIConfig Parse(const std::string& text);
};

void to_json(nlohmann::json& j, const UIConfig& v);
void from_json(const nlohmann::json& j, UIConfig& v);

}  // namespace UIFrame

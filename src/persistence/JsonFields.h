#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace FrameWork {

// Lenient field reading for hand-edited assets: a missing key keeps the field's default, a
// value of the wrong type keeps it too and says so, naming the asset and the key.
template <class T>
void ReadField(const nlohmann::json& object, const char* key, T& field, std::string_view asset) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    try {
        field = it->template get<T>();
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Warning(
            fmt::format("[{0}] Field \"{1}\" ignored, default kept: {2}", asset, key, e.what()));
    }
}

}  // namespace FrameWork

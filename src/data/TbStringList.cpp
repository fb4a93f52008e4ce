/*
 * Splits a text resource at "\r\n" and appends the pieces to strs, which keeps its earlier lines
 * and stays unchanged when the resource cannot be loaded.
 */
#include "src/data/TbStringList.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace FrameWork {

void TbStringList::LoadFromAsset(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Not found asset: " + std::string(path));
        return;
    }
    std::string_view rest(*text);
    while (true) {
        size_t end = rest.find("\r\n");
        std::string_view piece = rest.substr(0, end);
        if (!piece.empty()) strs.emplace_back(piece);
        // The last piece has no separator after it, so it is stored before this test ends the
        // loop.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
}

}  // namespace FrameWork

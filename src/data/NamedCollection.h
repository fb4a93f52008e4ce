#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Resources.h"

namespace Tile {

// A designer-made list of named assets that components reference directly. Traits give the
// member reference type and the JSON key of the list. Folders, Files and groupIndex belong
// to the authoring tools and are carried along unread.
template <class Derived, class Traits>
class NamedCollection {
public:
    using Ref = typename Traits::Ref;
    using Asset = std::remove_cvref_t<decltype(*std::declval<Ref>().Get())>;

    std::vector<Ref> members;
    std::vector<std::string> Folders;
    std::vector<std::string> Files;
    int groupIndex = 0;

    // The first member whose name equals name exactly, resolved; null when none.
    const Asset* Get(std::string_view name) const {
        auto it = std::find_if(members.begin(), members.end(),
                               [&](const Ref& r) { return r.name == name; });
        return it == members.end() ? nullptr : it->Get();
    }

    // The collection asset at path; an empty collection (with an error line) when it is
    // missing or unreadable.
    static std::shared_ptr<const Derived> Load(std::string_view path) {
        auto collection = std::make_shared<Derived>();
        auto text = engine::Resources::LoadText(path);
        if (!text) {
            engine::Log::Error(fmt::format("[{0}] Missing collection {1}", Traits::TypeName, path));
            return collection;
        }
        try {
            auto j = engine::JsonFile::Parse(*text);
            if (j.contains(Traits::ListKey)) j.at(Traits::ListKey).get_to(collection->members);
            if (j.contains("Folders")) j.at("Folders").get_to(collection->Folders);
            if (j.contains("Files")) j.at("Files").get_to(collection->Files);
            if (j.contains("groupIndex")) j.at("groupIndex").get_to(collection->groupIndex);
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("[{0}] Collection {1} unreadable: {2}", Traits::TypeName,
                                           path, e.what()));
            return std::make_shared<Derived>();
        }
        return collection;
    }

protected:
    // Uniform over the members, resolved; null when the collection is empty.
    const Asset* PickRandom() const {
        if (members.empty()) return nullptr;
        int count = static_cast<int>(members.size());
        return members[static_cast<size_t>(engine::Random::Shared().Range(0, count))].Get();
    }
};

}  // namespace Tile

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named items with stable addresses: replacing an item keeps its address, so holders of the
// pointer see the new value. T needs a `name` member.
template <class T>
class NamedRegistry {
public:
    const T* Find(std::string_view name) const {
        auto it = items_.find(name);
        return it == items_.end() ? nullptr : it->second.get();
    }
    const T* Add(T item) {
        auto& slot = items_[item.name];
        if (slot) {
            *slot = std::move(item);
        } else {
            slot = std::make_unique<T>(std::move(item));
        }
        return slot.get();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& entry : items_) names.push_back(entry.first);
        return names;
    }
    void Clear() { items_.clear(); }

private:
    std::map<std::string, std::unique_ptr<T>, std::less<>> items_;
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace FrameWork {

// Lines of a plain text resource.
class TbStringList {
public:
    std::vector<std::string> strs;
    // Appends the non-empty "\r\n"-separated lines of the resource at path.
    void LoadFromAsset(std::string_view path);
};

}  // namespace FrameWork

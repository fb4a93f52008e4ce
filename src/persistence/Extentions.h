#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace FrameWork {

class Extentions {
public:
    // The integer in s (blanks around it and a sign allowed), or defaultResult.
    static int TryParseInt(std::string_view s, int defaultResult);

    // Fisher-Yates from the back: for n = length down to 2, swap element n - 1 with a uniform
    // draw from [0, n).
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::Random& random) {
        for (size_t n = list.size(); n > 1; --n) {
            auto k = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
            std::swap(list[k], list[n - 1]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::Random random;
        Shuffle(list, random);
    }
};

}  // namespace FrameWork

#pragma once

#include <algorithm>
#include <vector>

namespace Tile::Logic {

// A square grid indexed [x, y]; cells are stored column by column (x-major), the order of
// the saved board form.
template <typename T>
class Grid {
public:
    explicit Grid(int size = 0) : size_(size), cells_(static_cast<size_t>(size) * size) {}

    int size() const { return size_; }
    T& operator()(int x, int y) { return cells_[static_cast<size_t>(x) * size_ + y]; }
    const T& operator()(int x, int y) const { return cells_[static_cast<size_t>(x) * size_ + y]; }
    void Fill(const T& value) { std::fill(cells_.begin(), cells_.end(), value); }
    const T* data() const { return cells_.data(); }

    friend bool operator==(const Grid&, const Grid&) = default;

private:
    int size_;
    std::vector<T> cells_;
};

}  // namespace Tile::Logic

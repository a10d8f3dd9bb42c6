#pragma once

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

namespace zantry {

// An ordered array of owned objects that can sort itself with a caller's comparison.
template <typename T>
class SortableArray {
public:
    // Negative when the first element belongs before the second.
    using Compare = int (*)(const T&, const T&, qintptr param);

    int size() const { return int(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    T& at(int index) { return *items_[size_t(index)]; }
    const T& at(int index) const { return *items_[size_t(index)]; }

    T& append(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return *items_.back();
    }
    T& insert(int index, std::unique_ptr<T> item) {
        return **items_.insert(items_.begin() + index, std::move(item));
    }
    void removeAt(int index) { items_.erase(items_.begin() + index); }
    void clear() { items_.clear(); }
    void reserve(int n) { items_.reserve(size_t(n)); }
    void swap(SortableArray& other) noexcept { items_.swap(other.items_); }

    // Shell sort with Knuth's gaps (1, 4, 13, 40, ...). Not stable: where it leaves equal
    // elements is part of how a sorted table looks, so it must stay this exact algorithm.
    void sort(Compare compare, qintptr param) {
        const int n = size();
        if (n <= 0) {
            return;
        }
        int h = 1;
        while (h <= n) {
            h = 3 * h + 1;
        }
        while (h > 2) {
            h /= 3;
            if (h >= n) {
                continue;
            }
            for (int i = h; i < n; ++i) {
                for (int j = i; j - h >= 0 && compare(at(j), at(j - h), param) < 0; j -= h) {
                    std::swap(items_[size_t(j)], items_[size_t(j - h)]);
                }
            }
        }
    }

private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace zantry

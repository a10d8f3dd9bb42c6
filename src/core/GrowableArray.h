#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace zantry {

// An array of plain values that grows with realloc. A large block grows by having its pages
// remapped rather than copied, so appending to a list of hundreds of megabytes never stops the
// window for the time a copy would take.
template <typename T>
class GrowableArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GrowableArray() = default;
    GrowableArray(const GrowableArray&) = delete;
    GrowableArray& operator=(const GrowableArray&) = delete;
    GrowableArray(GrowableArray&& other) noexcept
        : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
    }
    GrowableArray& operator=(GrowableArray&& other) noexcept {
        if (this != &other) {
            std::free(data_);
            data_ = other.data_;
            size_ = other.size_;
            capacity_ = other.capacity_;
            other.data_ = nullptr;
            other.size_ = other.capacity_ = 0;
        }
        return *this;
    }
    ~GrowableArray() { std::free(data_); }

    T* data() { return data_; }
    const T* data() const { return data_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }

    void reserve(size_t n) {
        if (n > capacity_) {
            reallocate(n);
        }
    }
    // Grows or shrinks the array; new values are left unset for the caller to write.
    void resize(size_t n) {
        if (n > capacity_) {
            reallocate(std::max(n, capacity_ + capacity_ / 2 + 16));
        }
        size_ = n;
    }
    void push_back(T value) {
        resize(size_ + 1);
        data_[size_ - 1] = value;
    }
    void append(const T* first, size_t n) {
        const size_t at = size_;
        resize(size_ + n);
        std::memcpy(data_ + at, first, n * sizeof(T));
    }
    void insert(size_t at, T value) {
        resize(size_ + 1);
        std::memmove(data_ + at + 1, data_ + at, (size_ - 1 - at) * sizeof(T));
        data_[at] = value;
    }
    void erase(size_t at, size_t n) {
        std::memmove(data_ + at, data_ + at + n, (size_ - at - n) * sizeof(T));
        size_ -= n;
    }
    void clear() {
        std::free(data_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }

private:
    void reallocate(size_t n) {
        if (n > size_t(-1) / sizeof(T)) {
            throw std::bad_alloc();
        }
        void* grown = std::realloc(data_, n * sizeof(T));
        if (!grown) {
            throw std::bad_alloc();
        }
        data_ = static_cast<T*>(grown);
        capacity_ = n;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace zantry

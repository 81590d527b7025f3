#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>

/// The points of one sample. Copies share them.
class TWave {
public:
    TWave() = default;

    /// Count points of silence. They come from calloc, whose pages cost no memory until they are
    /// written to: a damaged header may claim gigabytes of points that its file does not hold.
    explicit TWave(size_t Count)
        : Memory(static_cast<int16_t*>(std::calloc(Count, sizeof(int16_t))), std::free),
          Count(Count)
    {
        if (!Memory && Count > 0)
            throw std::bad_alloc();
    }

    bool Empty() const { return Points().empty(); }
    std::span<int16_t> Points() { return {Memory.get(), Memory ? Count : 0}; }
    std::span<const int16_t> Points() const { return {Memory.get(), Memory ? Count : 0}; }

private:
    std::shared_ptr<int16_t> Memory;
    size_t Count = 0;
};

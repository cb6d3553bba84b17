// The place where the process keeps offscreen pixmaps for reuse.
#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <memory>

namespace Welkin {

// A pooled pixmap. Pixmaps belong to a higher layer, so the pool's user derives the record that holds one.
class PooledPixmapRecord {
public:
    virtual ~PooledPixmapRecord() = default;
};

// Owns its records in a fixed number of lists, one for each class of pixmap that its user tells apart.
class PixmapPool {
public:
    static constexpr size_t kListCount = 32;
    using List = std::list<std::unique_ptr<PooledPixmapRecord>>;

    // The limits are for the pool's user to apply.
    PixmapPool(int countLimit, int sizeLimit) : countLimit_(countLimit), sizeLimit_(sizeLimit) {}

    [[nodiscard]] int GetCountLimit() const { return countLimit_; }
    [[nodiscard]] int GetSizeLimit() const { return sizeLimit_; }
    List& GetList(size_t index) { return lists_.at(index); }

    void Clear() {
        for (List& list : lists_) {
            list.clear();
        }
    }

private:
    std::array<List, kListCount> lists_;
    int countLimit_;
    int sizeLimit_;
};

}  // namespace Welkin

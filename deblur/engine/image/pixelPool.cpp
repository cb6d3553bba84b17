/*
 * Supplies aligned memory for images and recycles the larger arrays. allocatePixels gives a small
 * request a block of its own, freed with the last reference. From 16 KiB up the owner is a lease,
 * which takes a block from the shared pool and puts it back when it is destroyed. The idle list
 * and its byte total change together under one lock.
 */
#include "deblur/engine/image/pixelPool.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <list>
#include <mutex>
#include <new>

namespace ZanthDeblur {
namespace {

constexpr std::size_t kSmallestPooledBytes = std::size_t{16} << 10;
constexpr std::size_t kMaxIdleBytes = std::size_t{192} << 20;
constexpr std::size_t kMaxIdleBlocks = 192;

class block {
public:
    explicit block(std::size_t bytes)
        : bytes_(bytes), memory_(::operator new (bytes, std::align_val_t{kPixelAlignment})) {}
    ~block() { ::operator delete (memory_, std::align_val_t{kPixelAlignment}); }
    block(const block&) = delete;
    block& operator=(const block&) = delete;

    std::size_t bytes() const { return bytes_; }
    void* memory() const { return memory_; }

    // Whether the block holds the request and wastes at most a quarter of it.
    bool suits(std::size_t request) const { return bytes_ >= request && bytes_ - request <= request / 4; }

private:
    std::size_t bytes_;
    void* memory_;
};

// Blocks travel in list nodes, so that giving one back allocates nothing and frees nothing under the lock.
using blockList = std::list<block>;

class pixelPool {
public:
    // The lock is taken inside takeIdle and clear, not held across the allocation. When memory
    // runs out, the idle blocks are freed and the request is tried once more; a second failure
    // reaches the caller.
    blockList take(std::size_t bytes) {
        blockList taken = takeIdle(bytes);
        if (taken.empty()) {
            try {
                taken.emplace_back(bytes);
            } catch (const std::bad_alloc&) {
                clear();
                taken.emplace_back(bytes);
            }
        }
        return taken;
    }

    void giveBack(blockList& taken) {
        // Declared before the guard and so destroyed after it: the evicted blocks are freed once
        // the lock is released.
        blockList evicted;
        const std::scoped_lock guard(lock_);
        idleBytes_ += taken.front().bytes();
        idle_.splice(idle_.begin(), taken);
        // Eviction starts with the blocks unused for longest. A block of 200 MiB exceeds the limit
        // alone, so returning it empties the list, itself included.
        while (idleBytes_ > kMaxIdleBytes || idle_.size() > kMaxIdleBlocks) {
            idleBytes_ -= idle_.back().bytes();
            evicted.splice(evicted.end(), idle_, std::prev(idle_.end()));
        }
    }

    void clear() {
        blockList evicted;
        const std::scoped_lock guard(lock_);
        evicted.swap(idle_);
        idleBytes_ = 0;
    }

private:
    blockList takeIdle(std::size_t bytes) {
        blockList taken;
        const std::scoped_lock guard(lock_);
        // The most recently returned match wins. A request of 100 KiB accepts a block of 100 to
        // 125 KiB.
        const auto found = std::ranges::find_if(idle_, [bytes](const block& idle) { return idle.suits(bytes); });
        if (found != idle_.end()) {
            idleBytes_ -= found->bytes();
            taken.splice(taken.end(), idle_, found);
        }
        return taken;
    }

    std::mutex lock_;
    blockList idle_;  // Most recently used first.
    std::size_t idleBytes_ = 0;
};

// Never destroyed: an image in another static may outlive it.
pixelPool& pool() {
    static auto* const instance = new pixelPool;
    return *instance;
}

class lease {
public:
    explicit lease(std::size_t bytes) : taken_(pool().take(bytes)) {}
    ~lease() { pool().giveBack(taken_); }
    lease(const lease&) = delete;
    lease& operator=(const lease&) = delete;

    void* memory() const { return taken_.front().memory(); }

private:
    blockList taken_;
};

template <typename Owner>
std::shared_ptr<void> sharedMemory(std::size_t bytes) {
    // The result points at the pixels but shares ownership of the owner object, whose destructor
    // runs when the last copy goes.
    const auto owner = std::make_shared<Owner>(bytes);
    return {owner, owner->memory()};
}

}  // namespace

std::shared_ptr<void> allocatePixels(int rows, int cols, std::size_t entryBytes) {
    // Multiplied in 64 bits, so that the product cannot overflow before the test. The signs are
    // tested apart, as two negative sizes have a positive product.
    const std::int64_t count = std::int64_t{rows} * cols;
    if (rows < 0 || cols < 0 || count > std::numeric_limits<std::int32_t>::max()) {
        throw std::bad_alloc();
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * entryBytes;
    return bytes < kSmallestPooledBytes ? sharedMemory<block>(bytes) : sharedMemory<lease>(bytes);
}

void releasePooledPixels() {
    pool().clear();
}

}  // namespace ZanthDeblur

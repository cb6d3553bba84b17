// An allocator for buffers of pixels that cost no memory until they are written: its memory comes from the system
// zeroed, and an element that a container value-initialises is left as it came rather than written with 0.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace StandIn {

// For trivial types. A value-initialised element reads 0 where the room is fresh from an allocation (a new vector, a
// resize past the capacity, a reserve), but keeps its old bytes where a container takes back room it gave up (a
// resize to more after one to less, a clear or an erase). Copies and given values are written as usual.
template <typename T>
struct ZeroedAllocator {
    static_assert(std::is_trivial_v<T>);
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    explicit ZeroedAllocator(const ZeroedAllocator<U>& /*other*/) noexcept {}

    // Large blocks come straight from the system's zeroed pages, which stay untouched until they are written.
    [[nodiscard]] T* allocate(size_t count) {
        if (void* memory = std::calloc(count, sizeof(T))) {
            return static_cast<T*>(memory);
        }
        throw std::bad_alloc();
    }
    void deallocate(T* memory, size_t /*count*/) noexcept { std::free(memory); }

    template <typename U>
    void construct(U* /*element*/) noexcept {}
    template <typename U, typename... Arguments>
    void construct(U* element, Arguments&&... arguments) {
        ::new (static_cast<void*>(element)) U(std::forward<Arguments>(arguments)...);
    }

    bool operator==(const ZeroedAllocator& /*other*/) const = default;
};

}  // namespace StandIn

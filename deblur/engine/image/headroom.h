// A check on memory ahead of library calls that cannot survive a lack of it.
#pragma once

#include <cstddef>
#include <new>

namespace ZanthDeblur {

// Several times what FFTW takes for a plan, or the scheduler for an arena.
inline constexpr std::size_t kHeadroomBytes = 1'000'000;

// FFTW's planner ends the process when an allocation fails, and a half-made arena frees wild pointers. This throws
// std::bad_alloc first, and otherwise leaves them room that was free a moment ago.
inline void requireHeadroom() {
    void* volatile room = ::operator new(kHeadroomBytes);
    ::operator delete(room);
}

}  // namespace ZanthDeblur

// The storage of engine images. Touching fresh pages costs more than transforming them, so large arrays are kept
// for reuse, up to a fixed total. Any thread.
#pragma once

#include <cstddef>
#include <memory>

namespace ZanthDeblur {

// Every array starts on a multiple of this many bytes.
inline constexpr std::size_t kPixelAlignment = 64;

// An uninitialised array of rows x cols entries. Throws std::bad_alloc, also for a negative or absurd size.
[[nodiscard]] std::shared_ptr<void> allocatePixels(int rows, int cols, std::size_t entryBytes);

// Gives the arrays that wait for reuse back to the system; for the end of a run.
void releasePooledPixels();

}  // namespace ZanthDeblur

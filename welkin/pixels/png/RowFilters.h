// Undoes the filters that a PNG encoder applies to each row before compressing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Welkin {

// Works in place on whole rows of `rowBytes`, each led by its filter type. A row of an unknown type stays as stored.
void UnfilterRows(std::span<uint8_t> rows, size_t rowBytes, size_t bytesPerPixel);

}  // namespace Welkin

/*
 * Restores filtered rows from top to bottom by adding to each byte a prediction made from its
 * restored neighbours. The order matters, since a row and the bytes to its left must be final
 * before they are used.
 */
#include "welkin/pixels/png/RowFilters.h"

#include <cstdlib>
#include <vector>

namespace Welkin {
namespace {

// The order matches the filter-type bytes 0 to 4 stored in the data.
enum class RowFilter : uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

// The neighbour nearest to left + above - aboveLeft.
int PredictPaeth(int left, int above, int aboveLeft) {
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    // Ties go to left, then above, as in the encoder. Left 10, above 20 and aboveLeft 15 give an
    // estimate of 15 and so aboveLeft.
    if (toLeft <= toAbove && toLeft <= toAboveLeft) {
        return left;
    }
    return toAbove <= toAboveLeft ? above : aboveLeft;
}

int Predict(RowFilter filter, int left, int above, int aboveLeft) {
    switch (filter) {
        case RowFilter::kSub: return left;
        case RowFilter::kUp: return above;
        case RowFilter::kAverage: return (left + above) / 2;
        case RowFilter::kPaeth: return PredictPaeth(left, above, aboveLeft);
        default: return 0;
    }
}

}  // namespace

void UnfilterRows(std::span<uint8_t> rows, size_t rowBytes, size_t bytesPerPixel) {
    // Bytes above the first row and left of the first pixel read as 0.
    const std::vector<uint8_t> zeros(rowBytes - 1);
    std::span<const uint8_t> above = zeros;
    // The size of `rows` must be a multiple of `rowBytes`.
    for (; !rows.empty(); rows = rows.subspan(rowBytes)) {
        const auto filter = static_cast<RowFilter>(rows.front());
        const std::span<uint8_t> row = rows.subspan(1, rowBytes - 1);
        for (size_t i = 0; i < row.size(); ++i) {
            const bool hasLeft = i >= bytesPerPixel;
            const int prediction =
                Predict(filter, hasLeft ? row[i - bytesPerPixel] : 0, above[i], hasLeft ? above[i - bytesPerPixel] : 0);
            // The sum wraps modulo 256: 250 + 10 is stored as 4.
            row[i] = static_cast<uint8_t>(row[i] + prediction);
        }
        above = row;
    }
}

}  // namespace Welkin

#include "standin/PictureLimits.h"

#include <algorithm>

namespace StandIn {

std::string TooSmallLine() {
    return "The picture must be at least " + std::to_string(kSmallestSide) + " pixels wide and high.";
}

void RefuseTooSmall(uint64_t width, uint64_t height) {
    if (std::min(width, height) < uint64_t{kSmallestSide}) {
        throw PictureTooSmall();
    }
}

bool PagesOfPieces::Count(size_t from, size_t to) {
    const size_t first = std::max(from / kPageBytes, next_), last = (to - 1) / kPageBytes;
    if (to > from && last >= first) {
        pages_ += last - first + 1;
        next_ = last + 1;
    }
    return pages_ <= kMostPagesOfPieces;
}

std::string MorePiecesThanRead(std::string_view what) {
    return "it has more " + std::string(what) + " than the host reads, at most those on " +
           std::to_string(kMostPagesOfPieces) + " of its " + std::to_string(kPageBytes / 1024) + " KB pages";
}

std::string LeftOutAsTooLarge(std::string_view what) {
    constexpr size_t kMegabyte = size_t{1} << 20;
    return "the " + std::string(what) + " is larger than the " + std::to_string(kLargestKeptMetadata / kMegabyte) +
           " MB that the host keeps, and was left out";
}

std::string LeftOutAsDamaged(std::string_view what) {
    return "the file's " + std::string(what) + " is damaged, and was left out";
}

}  // namespace StandIn

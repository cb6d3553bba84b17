#include "standin/ByteRanges.h"

#include <algorithm>
#include <iterator>

namespace StandIn {

void ByteRanges::Add(uint64_t start, uint64_t end) {
    if (start >= end) {
        return;
    }
    auto next = ranges_.upper_bound(start);
    if (next != ranges_.begin() && std::prev(next)->second >= start) {
        --next;
        start = next->first;
    }
    for (; next != ranges_.end() && next->first <= end; next = ranges_.erase(next)) {
        end = std::max(end, next->second);
    }
    ranges_.emplace(start, end);
}

void ByteRanges::Remove(uint64_t start, uint64_t end) {
    if (start >= end) {
        return;
    }
    auto next = ranges_.upper_bound(start);
    if (next != ranges_.begin() && std::prev(next)->second > start) {
        --next;
    }
    while (next != ranges_.end() && next->first < end) {
        const auto [first, last] = *next;
        next = ranges_.erase(next);
        if (first < start && start - first >= smallest_) {
            ranges_.emplace(first, start);
        }
        if (last > end) {
            if (last - end >= smallest_) {
                ranges_.emplace(end, last);
            }
            break;
        }
    }
}

std::vector<ByteRanges::Range> ByteRanges::GapsIn(uint64_t start, uint64_t end) const {
    std::vector<Range> gaps;
    auto next = ranges_.upper_bound(start);
    if (next != ranges_.begin()) {
        start = std::max(start, std::prev(next)->second);
    }
    for (; start < end; ++next) {
        const uint64_t stop = next == ranges_.end() ? end : std::min(end, next->first);
        if (start < stop) {
            gaps.emplace_back(start, stop);
        }
        if (next == ranges_.end()) {
            break;
        }
        start = std::max(start, next->second);
    }
    return gaps;
}

}  // namespace StandIn

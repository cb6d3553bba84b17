// A set of a file's byte ranges, such as those read so far or those that no reader looks into.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace StandIn {

// Ranges from a start up to, not including, an end; ranges that meet or overlap become one. A range that Remove cuts
// to fewer than `smallest` bytes goes whole, so that cutting adds no more ranges than the bytes have room for.
class ByteRanges {
public:
    using Range = std::pair<uint64_t, uint64_t>;  // start, end

    explicit ByteRanges(uint64_t smallest = 1) : smallest_(smallest) {}

    void Add(uint64_t start, uint64_t end);
    void Remove(uint64_t start, uint64_t end);
    // The parts of [start, end) that the set does not hold, in order.
    [[nodiscard]] std::vector<Range> GapsIn(uint64_t start, uint64_t end) const;

    [[nodiscard]] bool Empty() const { return ranges_.empty(); }
    [[nodiscard]] auto begin() const { return ranges_.begin(); }
    [[nodiscard]] auto end() const { return ranges_.end(); }

private:
    uint64_t smallest_;
    std::map<uint64_t, uint64_t> ranges_;  // start to end, apart from one another
};

}  // namespace StandIn

#include "tests/support/Mutator.h"

#include <algorithm>
#include <cstring>

namespace Testing {

uint32_t Mutator::AwkwardWord() {
    constexpr uint32_t kWords[] = {0,          1,          2,          3,          4,          5,
                                   199,        0x7FFF,     0xFFFF,     0x10001,    0xFFFFFF,   0x3FFFFFFF,
                                   0x7FFFFFFF, 0x80000000, 0xFFFFFFEC, 0xFFFFFFFF, 0x7F7FFFFF, 0xFF7FFFFF,
                                   0x7F800000, 0xFF800000, 0x7FC00000, 0xBF800000, 0x4F000000, 0x00800000};
    return kWords[Below(std::size(kWords))];
}

std::vector<uint8_t> Mutator::Mutated(std::vector<uint8_t> bytes) {
    for (size_t changes = 1 + Below(3); changes > 0 && !bytes.empty(); --changes) {
        ChangeOnce(bytes);
    }
    return bytes;
}

// Mostly in place: what shifts the rest is soon refused, and so reaches little.
void Mutator::ChangeOnce(std::vector<uint8_t>& bytes) {
    const size_t offset = Below(bytes.size());
    const size_t rest = bytes.size() - offset;
    const std::vector<uint8_t> stretch(&bytes[offset], &bytes[offset] + 1 + Below(std::min<size_t>(rest, 300)));
    const auto place = bytes.begin() + static_cast<ptrdiff_t>(offset);
    const uint32_t word = AwkwardWord();
    switch (Below(12)) {
        case 0: bytes.resize(offset); break;
        case 1: bytes.erase(place, place + std::ssize(stretch)); break;
        case 2: bytes.insert(place, stretch.begin(), stretch.end()); break;
        case 3:
        case 4: *place ^= 1 << Below(8); break;
        case 5:
        case 6: *place = static_cast<uint8_t>(Below(256)); break;
        default: std::memcpy(&*place, &word, std::min(rest, sizeof word));
    }
}

}  // namespace Testing

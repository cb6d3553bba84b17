// Seeded damage to stored bytes.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace Testing {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : random_(seed) {}

    // From 0 to count - 1.
    size_t Below(size_t count) { return random_() % count; }
    // One that is at some limit, read as an integer or as a float.
    uint32_t AwkwardWord();
    // One to three changes: a bit, a byte, an awkward word, a cut, a gap or a repeated stretch.
    std::vector<uint8_t> Mutated(std::vector<uint8_t> bytes);

private:
    void ChangeOnce(std::vector<uint8_t>& bytes);

    std::mt19937 random_;
};

}  // namespace Testing

// The products a * b / 255 of all pairs of bytes, rounded to nearest: weighting by an alpha without a division.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Welkin {

// Read-only once built, so any thread may use it.
class CBlendTable {
public:
    static constexpr size_t kSide = 256;

    CBlendTable();

    // The entry for (alpha, value) is at alpha * 256 + value.
    [[nodiscard]] const uint8_t* GetData() const { return entries_.data(); }
    // The 256 values weighted by `alpha`.
    [[nodiscard]] const uint8_t* GetRow(uint8_t alpha) const { return &entries_[alpha * kSide]; }

private:
    std::array<uint8_t, kSide * kSide> entries_{};
};

// The process-wide table; null when there is none and `create` is false. User-interface thread only.
CBlendTable* GetBlendTable(bool create = true);

}  // namespace Welkin

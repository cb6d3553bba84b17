// A pixmap that owns its samples in one block of memory.
#pragma once

#include "welkin/pixels/pixmap/CBasicPixmap.h"
#include "welkin/runtime/base/CBlock.h"

namespace Welkin {

// With granularity 0 the memory follows the size exactly. With any other it grows in multiples of that many bytes and
// shrinks only in MakeEmpty and FreeMemory. Copying copies the samples.
class CMemoryPixmap : public CBasicPixmap {
public:
    static constexpr int kDefaultRowAlignment = 4;

    CMemoryPixmap(int depth, int width, int height, int planeCount, int rowAlignment = kDefaultRowAlignment,
                  uint32_t granularity = 0);
    [[nodiscard]] static CMemoryPixmap CMemoryPixmapFromRect(const CIntRect& bounds, int depth, int planeCount,
                                                             int rowAlignment = kDefaultRowAlignment,
                                                             uint32_t granularity = 0);

    void ReserveMemory(uint64_t bytes);
    void FreeMemory();
    // The bytes held, which a granularity may keep above those in use.
    [[nodiscard]] uint64_t GetMemorySize() const { return memory_.Size(); }

    // CBasicPixmap:
    [[nodiscard]] uint8_t* GetData() const override;

    // CPixmap:
    void MakeEmpty() override;

private:
    void ResizeStorage() final;

    mutable CMemoryBlock memory_;
    uint32_t granularity_;
};

}  // namespace Welkin

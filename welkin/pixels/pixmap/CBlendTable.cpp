#include "welkin/pixels/pixmap/CBlendTable.h"

#include "welkin/runtime/base/CService.h"

namespace Welkin {

CBlendTable::CBlendTable() {
    for (size_t alpha = 0; alpha < kSide; ++alpha) {
        for (size_t value = 0; value < kSide; ++value) {
            entries_[alpha * kSide + value] = static_cast<uint8_t>((alpha * value + 127) / 255);
        }
    }
}

CBlendTable* GetBlendTable(bool create) {
    static CServiceT<CBlendTable> service;
    return service.Get(create);
}

}  // namespace Welkin

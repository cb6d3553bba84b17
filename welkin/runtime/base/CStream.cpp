#include "welkin/runtime/base/CStream.h"

#include "welkin/runtime/base/CContainer.h"

namespace Welkin {

void CStream::ReadIntoContainer(CMemoryContainer& container, uint64_t count) {
    RequireAvailable(count);
    container.SetLength(count);
    Read(container.Bytes().data(), count);
    container.SetPosition(0);
    container.SetSwapped(swapped_);
}

void CStream::WriteContainer(const CMemoryContainer& container) {
    Write(container.Bytes().data(), container.Bytes().size());
}

}  // namespace Welkin

#include "welkin/runtime/base/CContainer.h"

#include <limits>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Memory.h"

namespace Welkin {
namespace {

[[noreturn]] void ThrowEndOfData() {
    throw CError("$$$/Welkin/Container/Error/EndOfData=The end of data was reached while reading from a container.");
}

}  // namespace

void CContainer::RequireAvailable(uint64_t count) const {
    if (count > GetRemaining()) {
        ThrowEndOfData();
    }
}

void CContainer::Read(void* buffer, size_t count) {
    Skip(count);
    CopyBytes(Storage().Data() + (position_ - count), buffer, count);
}

void CContainer::Write(const void* buffer, size_t count) {
    SkipForWrite(count);
    CopyBytes(buffer, Storage().Data() + (position_ - count), count);
}

void CContainer::Skip(uint64_t count) {
    RequireAvailable(count);
    position_ += count;
}

void CContainer::SkipForWrite(uint64_t count) {
    if (count > std::numeric_limits<uint64_t>::max() - position_) {
        ThrowOutOfMemory();
    }
    SetPositionGrowing(position_ + count);
}

void CContainer::ReadAt(void* buffer, size_t count, uint64_t position) {
    if (position > length_ || count > length_ - position) {
        ThrowEndOfData();
    }
    position_ = position;
    Read(buffer, count);
}

void CContainer::WriteAt(const void* buffer, size_t count, uint64_t position) {
    SetPositionGrowing(position);
    Write(buffer, count);
}

void CContainer::SetLength(uint64_t length) {
    CBlock& storage = Storage();
    storage.SetSize(length);
    if (length > length_) {
        std::fill_n(storage.Data() + length_, length - length_, 0);
    }
    length_ = length;
    position_ = std::min(position_, length_);
}

void CContainer::SetPosition(uint64_t position) {
    if (position > length_) {
        ThrowEndOfData();
    }
    position_ = position;
}

void CContainer::SetPositionGrowing(uint64_t position) {
    if (position > length_) {
        SetLength(position);
    }
    position_ = position;
}

}  // namespace Welkin

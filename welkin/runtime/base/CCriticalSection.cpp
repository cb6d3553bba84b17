#include "welkin/runtime/base/CCriticalSection.h"

namespace Welkin {

void CCriticalSection::Initialize() {
    if (!initialized_) {
        ::InitializeCriticalSection(&section_);
        initialized_ = true;
    }
}

void CCriticalSection::Delete() {
    if (initialized_) {
        initialized_ = false;
        ::DeleteCriticalSection(&section_);
    }
}

void CCriticalSection::Enter() {
    if (initialized_) {
        ::EnterCriticalSection(&section_);
    }
}

void CCriticalSection::Leave() {
    if (initialized_) {
        ::LeaveCriticalSection(&section_);
    }
}

}  // namespace Welkin

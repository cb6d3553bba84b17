#include "welkin/runtime/base/CService.h"

#include <utility>

namespace Welkin {
namespace {

CService* newestService = nullptr;

}  // namespace

void DestroyAllServices() {
    while (CService* service = newestService) {
        service->Unlink();
        service->DestroyInstance();
    }
}

CService::~CService() {
    Unlink();
}

void CService::LinkAsNewest() {
    Unlink();  // still linked after a re-creation that threw
    older_ = std::exchange(newestService, this);
}

void CService::Unlink() {
    for (CService** link = &newestService; *link; link = &(*link)->older_) {
        if (*link == this) {
            *link = std::exchange(older_, nullptr);
            return;
        }
    }
}

}  // namespace Welkin

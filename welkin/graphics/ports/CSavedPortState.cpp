#include "welkin/graphics/ports/CSavedPortState.h"

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {

CSavedPortState::CSavedPortState(CSystemPort* port) : port_(port) {
    if (port_) {
        port_->GetOriginAndClip(origin_, clip_);
    }
}

CSavedPortState::~CSavedPortState() {
    if (!port_) {
        return;
    }
    try {
        port_->SetOriginAndClip(origin_, clip_);
    } catch (const CSystemError&) {
        // Out of memory for the clip. The next view to draw sets its own, which is better than ending the host.
    }
}

}  // namespace Welkin

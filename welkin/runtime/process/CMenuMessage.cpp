#include "welkin/runtime/process/CMenuMessage.h"

namespace Welkin {

void CMenuMessage::EnableItem(bool enabled) const {
    if (item_) {
        item_->SetEnabled(enabled, menu_, position_);
    }
}

void CMenuMessage::SetItemText(const CUtf8String& text) const {
    if (item_) {
        item_->SetText(text, menu_, position_);
    }
}

}  // namespace Welkin

/*
 * Finds the object behind a native child through the child's user data and passes notifications to
 * it.
 */
#include "welkin/views/windows/WindowRoles.h"

#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {

void SetNativeControl(HWND child, NativeControl* control) {
    ::SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
}

NativeControl* FindNativeControl(HWND child) {
    // Another process's user data would be no valid pointer here.
    if (!BelongsToThisProcess(child)) {
        return nullptr;
    }
    // The control ID vouches for the user data, which other code may use for its own values.
    const auto id = static_cast<std::uint32_t>(::GetWindowLongPtrW(child, GWLP_ID));
    const bool isOurs = id == GetKindCode(EWindowObjectKind::kControl) ||
                        id == GetKindCode(EWindowObjectKind::kPopup) ||
                        id == GetKindCode(EWindowObjectKind::kComboBox) || id == kMDIClientCode;
    // GetKindCode gives 0 without a process, so an ID of 0 would match by accident and is refused.
    return id != 0 && isOurs ? reinterpret_cast<NativeControl*>(::GetWindowLongPtrW(child, GWLP_USERDATA)) : nullptr;
}

bool ForwardControlNotification(HWND child, std::uint16_t code) {
    NativeControl* control = FindNativeControl(child);
    return control != nullptr && control->HandleNotification(code);
}

}  // namespace Welkin

#include "welkin/graphics/ports/CDesktopPort.h"

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {

CDesktopPort::CDesktopPort() {
    CDesktop& desktop = *GetDesktop();
    desktop.UpdateMonitors();
    bounds_ = desktop.GetBoundsRect();
    CreateDisplayDC(desktop.GetUsableRegion());
}

// The display's own coordinates begin at the primary monitor, as those of `usable` do.
void CDesktopPort::CreateDisplayDC(CRegion usable) {
    dc_.Reset(ThrowIfNullHandle(::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr)));
    SetOriginAndClip({}, usable.Offset(-bounds_.left, -bounds_.top));
}

CDoubleRect CDesktopPort::GetLocalBounds() const {
    return bounds_.MovedTo({});
}

}  // namespace Welkin

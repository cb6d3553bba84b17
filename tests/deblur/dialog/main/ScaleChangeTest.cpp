// The dialog on a monitor whose scale changes. Wine has no per-monitor scale, so the test plays the system's part.
#include "deblur/dialog/preview/PPreviewPane.h"
#include "tests/deblur/dialog/DialogFixture.h"
#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/runtime/base/Win32Geometry.h"

namespace {

using namespace Project;

UINT monitorDpi = USER_DEFAULT_SCREEN_DPI;

WinSDKWrapper MakePerMonitorWrapper() {
    SHCoreLibrary shcore;
    // Captures nothing and reads monitorDpi at the moment of the call, so ChangeDpi() alters the
    // answer without building another wrapper.
    shcore.getDpiForMonitor = [](HMONITOR, int, UINT* dpiX, UINT* dpiY) {
        *dpiX = *dpiY = monitorDpi;
        return S_OK;
    };
    return WinSDKWrapper(std::make_unique<PerMonitorScaleFactorImpl>(std::move(shcore), /*perMonitorV2Aware=*/true));
}

class ScaleChange : public Testing::DialogFixture {
protected:
    // otherWrapper_ is built before this body runs, so the swap installs the per-monitor wrapper
    // and keeps the previous one until the destructor swaps it back.
    ScaleChange() { std::swap(GetSDKWrapper(), otherWrapper_); }
    ~ScaleChange() override {
        std::swap(GetSDKWrapper(), otherWrapper_);
        monitorDpi = USER_DEFAULT_SCREEN_DPI;
    }

    static void ChangeDpi(UINT dpi) {
        // Set before UpdateMonitors() and the message, so that whatever asks for the monitor's DPI
        // on the way gets the new value.
        monitorDpi = dpi;
        GetDesktop()->UpdateMonitors();
        const HWND window = GetDialog()->GetWindowHandle();
        // The suggestion is the rectangle the window already has, so it asks for no move or resize
        // of its own.
        RECT suggested{};
        ::GetWindowRect(window, &suggested);
        ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    static void ExpectNativeControlsOnTheirViews(const CView& parent) {
        const HWND window = GetDialog()->GetWindowHandle();
        for (const CPane* child : parent.GetChildren()) {
            const HWND control = child->GetNativeWindow();
            // A child that shares its parent's window has no control of its own to check, but its
            // children are still visited below.
            if (control != parent.GetNativeWindow() && ::IsWindowVisible(control)) {
                RECT pixels{};
                ::GetWindowRect(control, &pixels);
                ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&pixels), 2);
                // View units times the scale factor give client pixels of the dialog, the space
                // the control's rectangle was just mapped to. Comparing the centre leaves room for
                // borders and rounding.
                const CDoubleRect place = child->LocalToPortRect(child->GetBounds()) * child->GetScaleFactor();
                EXPECT_TRUE(place.Contains(CDoubleRect(FromRECT(pixels)).Center())) << typeid(*child).name();
            }
            ExpectNativeControlsOnTheirViews(*child);
        }
    }

private:
    WinSDKWrapper otherWrapper_ = MakePerMonitorWrapper();
};

TEST_F(ScaleChange, TheViewsAndTheirNativeControlsFollowThereAndBack) {
    Visit([&] {
        const double zoom = input_.Ask([] { return GetPreviewPane()->GetZoom(); });
        // 144 gives 1.5 and 96 gives 1 again. Both are held against the zoom read before the first
        // change, so an error left over from the way up shows on the way back.
        for (const UINT dpi : {144U, 96U}) {
            input_.Ask([dpi, zoom] {
                ChangeDpi(dpi);
                const PDialog& dialog = *GetDialog();
                EXPECT_EQ(dialog.GetScaleFactor(), dpi / 96.0F);
                EXPECT_EQ(dialog.GetBounds().Size(), dialog.GetClientSize());
                EXPECT_DOUBLE_EQ(GetPreviewPane()->GetZoom(), zoom * dialog.GetScaleFactor());
                ExpectNativeControlsOnTheirViews(dialog);
                return true;
            });
        }
    });
}

}  // namespace

// Lets a test run at another scale factor than the screen's.
#pragma once

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"

namespace Testing {

// Within the scope every window and monitor has the given factor. Make it before the windows and ports that it is
// meant for: a device context keeps the scale that it was made with.
class ScopedScale {
public:
    explicit ScopedScale(double factor) : previous_(Apply(factor)) {}
    ~ScopedScale() { Apply(previous_); }
    ScopedScale(const ScopedScale&) = delete;
    ScopedScale& operator=(const ScopedScale&) = delete;

private:
    static double Apply(double factor) {
        const double previous = Welkin::GetSDKWrapper().GetImpl().SetUIScaleFactor(factor);
        if (Welkin::CDesktop* desktop = Welkin::GetDesktop(false)) {
            desktop->UpdateMonitors();
        }
        return previous;
    }

    double previous_;
};

}  // namespace Testing

// Starts GDI+ as the host application would. The framework never does, and Windows draws nothing without it.
#pragma once

#include "welkin/graphics/skin/GdiPlus.h"

namespace Testing {

class ScopedGdiplus {
public:
    ScopedGdiplus() {
        const Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    }
    ~ScopedGdiplus() { Gdiplus::GdiplusShutdown(token_); }
    ScopedGdiplus(const ScopedGdiplus&) = delete;
    ScopedGdiplus& operator=(const ScopedGdiplus&) = delete;

private:
    ULONG_PTR token_ = 0;
};

}  // namespace Testing

// The two kinds of window that float above their owner, and are active and enabled whenever it is.
#pragma once

#include "welkin/views/windows/CWindow.h"

namespace Welkin {

class CFloater : public CWindow {
public:
    CFloater(CExecutable* owner, std::uint32_t features, const CWindowPlacement& placement, CObjID id = {})
        : CWindow(owner, kWin_Palette, features, placement, id) {}
    CFloater(CExecutable* owner, UlxGeneratorContext& context) : CWindow(owner, kWin_Palette, context) {}
    ~CFloater() override { TearDown(); }
};

class CToolbar : public CWindow {
public:
    CToolbar(CExecutable* owner, std::uint32_t features, const CWindowPlacement& placement, CObjID id = {})
        : CWindow(owner, kWin_Toolbar, features, placement, id) {}
    CToolbar(CExecutable* owner, UlxGeneratorContext& context) : CWindow(owner, kWin_Toolbar, context) {}
    ~CToolbar() override { TearDown(); }

    // CMessenger: Return gives the keyboard back before it presses the default button.
    bool HandleKey(const CKeyboardMessage& message) override;
};

}  // namespace Welkin

// The two kinds of modal window. While one shows, its owner is disabled.
#pragma once

#include "welkin/views/windows/CWindow.h"

namespace Welkin {

class CDialog : public CWindow {
public:
    CDialog(CExecutable* owner, std::uint32_t features, const CWindowPlacement& placement, CObjID id = {})
        : CWindow(owner, kWin_Dialog, features, placement, id) {}
    CDialog(CExecutable* owner, UlxGeneratorContext& context) : CWindow(owner, kWin_Dialog, context) {}
    ~CDialog() override { TearDown(); }

    // CMessenger: keeps the application's own menu enabled.
    bool HandleMenu(const CMenuMessage& message) override;
};

// Has no close box, and stays above all windows until it is first activated.
class CAlert : public CWindow {
public:
    CAlert(CExecutable* owner, std::uint32_t features, const CWindowPlacement& placement, CObjID id = {})
        : CWindow(owner, kWin_Alert, features, placement, id) {}
    CAlert(CExecutable* owner, UlxGeneratorContext& context) : CWindow(owner, kWin_Alert, context) {}
    ~CAlert() override { TearDown(); }
};

}  // namespace Welkin

// Turns the pointer messages of a pen into samples with pressure, in the process's queue of pen samples.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/Geometry.h"
#include "welkin/views/windows/WindowRoles.h"

namespace Welkin {

// The system's pointer functions. Pens are ignored unless all three exist.
struct PenFunctions {
    BOOL(WINAPI* getPointerType)(UINT32 pointerId, POINTER_INPUT_TYPE* type) = nullptr;
    BOOL(WINAPI* getPenInfo)(UINT32 pointerId, POINTER_PEN_INFO* info) = nullptr;
    BOOL(WINAPI* getPenInfoHistory)(UINT32 pointerId, UINT32* count, POINTER_PEN_INFO* entries) = nullptr;
};

// Looked up on first use; tests may replace them.
PenFunctions& GetPenFunctions();

// The pen's contact with one window.
struct PenState {
    enum class Phase {
        kNone,
        kDown,
        kLifted,  // The button release that the system makes of it is still to come.
    };

    // Looks at every message before the window handles it.
    void FilterPenMessage(const NativeMessage& message);
    [[nodiscard]] bool IsInContact() const { return phase != Phase::kNone; }
    // Forgets the contact and its samples.
    void Cancel();

    Phase phase = Phase::kNone;
    std::uint16_t pointerId = 0;
    double time = -1.0;  // Of the pen-down, in seconds.
    CIntPoint position;  // Of the pen-down, in screen pixels.
};

// True from a pen-down until the button release.
[[nodiscard]] bool ArePenSamplesPending();
// Dispatches the pointer messages that wait, up to the first release.
void PumpPointerMessages();

}  // namespace Welkin

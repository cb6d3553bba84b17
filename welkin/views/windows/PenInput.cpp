/*
 * Follows a pen from its pointer-down to the mouse button release that the system makes of it, and
 * queues its samples on the way. Each PenState holds the contact of one window, while the pending
 * flag and the sample queue are common to all of them. FilterPenMessage drives the phases from
 * kNone through kDown to kLifted and back. PumpPointerMessages lets waiting pointer messages reach
 * their windows outside the usual loop.
 */
#include "welkin/views/windows/PenInput.h"

#include <vector>

#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {

namespace {

// Raw pressure runs from 0 to 1024, so 512 becomes 0.5.
constexpr float kFullPressure = 1024.0F;
constexpr double kSecondsPerTick = 0.001;

// Set at the pen-down and cleared with the samples, so it can be true while the queue is empty.
bool samplesPending = false;

PenFunctions LookUpPenFunctions() {
    // The module imports the library, so this is the system's own and stays loaded.
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return {FindExport<decltype(PenFunctions::getPointerType)>(user32, "GetPointerType"),
            FindExport<decltype(PenFunctions::getPenInfo)>(user32, "GetPointerPenInfo"),
            FindExport<decltype(PenFunctions::getPenInfoHistory)>(user32, "GetPointerPenInfoHistory")};
}

void QueueSample(const POINTER_PEN_INFO& info) {
    // A pen that reports no pressure counts as pressed fully, not as weightless.
    const bool hasPressure = (info.penMask & PEN_MASK_PRESSURE) != 0;
    PushPenSample({CDoublePoint(FromPOINT(info.pointerInfo.ptPixelLocationRaw)), GetModifierState(true),
                   info.pointerInfo.dwTime * kSecondsPerTick,
                   hasPressure ? static_cast<float>(info.pressure) / kFullPressure : 1.0F,
                   (info.penFlags & (PEN_FLAG_INVERTED | PEN_FLAG_ERASER)) != 0});
}

// The history stays newest first: a tracker takes one sample and drops the rest, so reversing it would add lag.
void QueuePenSamples(UINT32 pointerId, const POINTER_PEN_INFO& info) {
    // Goes in as the room in the vector and comes back as the number of entries the system has.
    UINT32 count = info.pointerInfo.historyCount;
    std::vector<POINTER_PEN_INFO> history(count);
    // With fewer than two entries there is no history beyond `info`, which also stands in when the
    // call fails.
    if (count < 2 || !GetPenFunctions().getPenInfoHistory(pointerId, &count, history.data())) {
        QueueSample(info);
        return;
    }
    // The returned count may differ from the room given. For room 3, a count of 2 drops the
    // unfilled entry, and a count of 5 keeps the 3 that were written.
    history.resize(std::min<std::size_t>(count, history.size()));
    std::ranges::for_each(history, QueueSample);
}

void BeginContact(PenState& pen, std::uint16_t pointerId) {
    POINTER_INPUT_TYPE type = 0;
    // Touch and other pointers leave the phase at kNone, so later updates queue nothing for them.
    if (!GetPenFunctions().getPointerType(pointerId, &type) || type != PT_PEN) {
        return;
    }
    samplesPending = true;
    pen.phase = PenState::Phase::kDown;
    pen.pointerId = pointerId;
    if (POINTER_PEN_INFO info{}; GetPenFunctions().getPenInfo(pointerId, &info)) {
        pen.position = FromPOINT(info.pointerInfo.ptPixelLocation);
        pen.time = info.pointerInfo.dwTime * kSecondsPerTick;
        QueuePenSamples(pointerId, info);
    } else {
        // Without pen details the contact still begins, placed by the mouse and the message. The
        // cast to DWORD keeps the time positive once the tick count passes 2^31.
        pen.position = CIntPoint(GetMouseLocation());
        pen.time = static_cast<DWORD>(::GetMessageTime()) * kSecondsPerTick;
    }
}

void ContinueContact(const PenState& pen, CIntPoint screenPoint) {
    POINTER_PEN_INFO info{};
    if (pen.phase == PenState::Phase::kDown && GetPenFunctions().getPenInfo(pen.pointerId, &info)) {
        QueuePenSamples(pen.pointerId, info);
    }
    ::SetCursorPos(screenPoint.x, screenPoint.y);
}

void DropSamples() {
    samplesPending = false;
    ClearPenSamples();
}

}  // namespace

PenFunctions& GetPenFunctions() {
    static PenFunctions functions = LookUpPenFunctions();
    return functions;
}

void PenState::FilterPenMessage(const NativeMessage& message) {
    const PenFunctions& functions = GetPenFunctions();
    if (functions.getPointerType == nullptr || functions.getPenInfo == nullptr ||
        functions.getPenInfoHistory == nullptr) {
        return;
    }
    switch (message.id) {
        case WM_POINTERDOWN: BeginContact(*this, LOWORD(message.wParam)); break;
        case WM_POINTERUPDATE: ContinueContact(*this, CIntPoint(PointFromLParam(message.lParam))); break;
        // Only a contact that is down can be lifted. The contact is kept until the button release,
        // so that IsInContact still holds while the window handles that message.
        case WM_POINTERUP: phase = phase == Phase::kDown ? Phase::kLifted : phase; break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        // After a lift this release belongs to the pen and ends the contact. In any other phase
        // only the samples go, and the contact stays as it is.
        case WM_MBUTTONUP: phase == Phase::kLifted ? Cancel() : DropSamples(); break;
        case WM_POINTERCAPTURECHANGED:
            // Samples must not stay pending either, or the next drag of the mouse would wait for the pen.
            Cancel();
            break;
        default: break;
    }
}

void PenState::Cancel() {
    *this = {};
    DropSamples();
}

bool ArePenSamplesPending() {
    return samplesPending;
}

void PumpPointerMessages() {
    // A handler called by the dispatch below may ask for pumping again; the inner call returns at
    // once and leaves the messages to the outer loop.
    static bool pumping = false;
    if (pumping) {
        return;
    }
    const ScopedValue guard(pumping, true);
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_NCPOINTERUP, WM_POINTERHWHEEL, PM_REMOVE | PM_NOYIELD)) {
        ::DispatchMessageW(&message);
        // Stopping here leaves the messages of a following contact in the queue.
        if (message.message == WM_NCPOINTERUP || message.message == WM_POINTERUP) {
            break;
        }
    }
}

}  // namespace Welkin

#include "welkin/runtime/process/CPointerEvent.h"

#include <deque>

#include "welkin/runtime/base/Clock.h"

namespace Welkin {

namespace {

std::deque<CPointerEvent>& PenSamples() {
    static std::deque<CPointerEvent> samples;
    return samples;
}

bool AreButtonsSwapped() {
    return ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

}  // namespace

CPointerEvent CPointerEvent::FromMessage(const MSG& message) {
    return {CDoublePoint(message.pt.x, message.pt.y), GetModifierState(true), GetMessageTimeSeconds(message)};
}

CPointerEvent CPointerEvent::AtCursor(CModifierKeys keys) {
    return {GetMouseLocation(), keys, GetTickSeconds()};
}

void PushPenSample(const CPointerEvent& sample) {
    PenSamples().push_back(sample);
}

bool PopPenSample(CPointerEvent& sample) {
    if (PenSamples().empty()) {
        return false;
    }
    sample = PenSamples().front();
    PenSamples().pop_front();
    return true;
}

void ClearPenSamples() {
    PenSamples().clear();
}

bool IsPrimaryButtonDown(bool synchronous) {
    return IsKeyPressed(AreButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON, synchronous);
}

bool IsSecondaryButtonDown(bool synchronous) {
    return IsKeyPressed(AreButtonsSwapped() ? VK_LBUTTON : VK_RBUTTON, synchronous);
}

bool IsMiddleButtonDown(bool synchronous) {
    return IsKeyPressed(VK_MBUTTON, synchronous);
}

CDoublePoint GetMouseLocation() {
    POINT point;
    return ::GetCursorPos(&point) ? CDoublePoint(point.x, point.y) : CDoublePoint();
}

}  // namespace Welkin

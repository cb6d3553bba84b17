#include "welkin/runtime/base/Clock.h"

#include "welkin/runtime/base/Math.h"

namespace Welkin {
namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

}  // namespace

double GetTickSeconds() {
    return ::GetTickCount() / kMillisecondsPerSecond;
}

double GetMessageTimeSeconds(const MSG& message) {
    return message.time / kMillisecondsPerSecond;
}

double GetDoubleClickSeconds() {
    return ::GetDoubleClickTime() / kMillisecondsPerSecond;
}

double GetCaretBlinkSeconds() {
    return ::GetCaretBlinkTime() / kMillisecondsPerSecond;
}

void SleepSeconds(double seconds) {
    ::Sleep(seconds > 0.0 ? static_cast<DWORD>(SecondsToMilliseconds(seconds)) : 0);
}

int32_t SecondsToMilliseconds(double seconds) {
    return static_cast<int32_t>(SecondsToMilliseconds64(seconds));
}

int64_t SecondsToMilliseconds64(double seconds) {
    return static_cast<int64_t>(RoundHalfAwayFromZero(seconds * kMillisecondsPerSecond));
}

}  // namespace Welkin

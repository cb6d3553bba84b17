// The framework's clock and the system's input timings, all in seconds.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// Wraps with the system's 32-bit millisecond counter, so that it stays comparable with message times.
double GetTickSeconds();
double GetMessageTimeSeconds(const MSG& message);
double GetDoubleClickSeconds();
double GetCaretBlinkSeconds();

// Pauses the calling thread.
void SleepSeconds(double seconds);

// Halves round away from zero.
int32_t SecondsToMilliseconds(double seconds);
int64_t SecondsToMilliseconds64(double seconds);

}  // namespace Welkin

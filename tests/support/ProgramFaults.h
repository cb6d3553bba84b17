// Ends the program at a fault in its own code. Wine goes on after a fault inside a window procedure or a timer
// procedure, as if the call had returned, so a test could otherwise pass with the fault unseen.
#pragma once

namespace Testing {

// The exit code of a program that this ends.
constexpr unsigned kFaultExitCode = 3;

// A fault is a processor exception (an access violation, the checked build's trap, a division by zero, ...) at an
// address outside the system's own modules, which may probe memory on purpose. C++ exceptions, breakpoints and guard
// pages are left alone. The program ends before any handler of the faulting code is asked, so code that handles its
// own faults with structured exception handling cannot be tested under it.
void EndProgramAtFaults();

}  // namespace Testing

// What the program says to the person who started it, and their Ctrl+C.
#pragma once

#include <string_view>

namespace StandIn::Console {

// One line of UTF-8 to standard output.
void Print(std::string_view line);
// One line, after the program's name, to standard error.
void Report(std::string_view line);

// A line on the terminal that the next text replaces. Nothing when standard error is not a terminal.
void ShowStatus(std::string_view status);

// What a cancelled run says at its end.
inline constexpr std::string_view kCancelled = "cancelled; nothing was written";

// From now on Ctrl+C and Ctrl+Break are noted instead of ending the program, which must then cancel. Wine hands a
// SIGINT to the program as Ctrl+C. The console's closing, the user's logging off and the system's shutdown end the
// program at once with `cancelledCode`, as they end it anyway a little later. Needs no static object to be constructed.
void CatchInterrupts(int cancelledCode);
[[nodiscard]] bool WasInterrupted();

// While one lives, Ctrl+C also ends the program at once, with the code given to CatchInterrupts: for a time in which
// the program cannot look at WasInterrupted, such as a window of another's that it waits for. Whatever the program
// would leave behind must go with it by then.
class EndingOnInterrupt {
public:
    EndingOnInterrupt();
    ~EndingOnInterrupt();
    EndingOnInterrupt(const EndingOnInterrupt&) = delete;
    EndingOnInterrupt& operator=(const EndingOnInterrupt&) = delete;
};

}  // namespace StandIn::Console

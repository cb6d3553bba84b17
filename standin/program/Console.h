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
//
// A program that has not ended a second after the first Ctrl+C is ended then, with that code and the line of
// ReportCancelled, unless it has begun its last step: the filter looks at the stop only between its steps, and some
// take far longer, such as filling the scratch files of a large picture. Whatever the program would leave behind must
// go with it, as it does when it is killed.
void CatchInterrupts(int cancelledCode);
[[nodiscard]] bool WasInterrupted();
// Says kCancelled, once, whether the program or its deadline says it first.
void ReportCancelled();
// The step that must not be cut short, such as replacing the files: false when it must not begin, since a Ctrl+C came
// first. Once it has begun, a Ctrl+C no longer ends the program.
[[nodiscard]] bool BeginLastStep();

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

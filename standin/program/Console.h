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

// From now on Ctrl+C is noted instead of ending the program.
void CatchInterrupts();
[[nodiscard]] bool WasInterrupted();

}  // namespace StandIn::Console

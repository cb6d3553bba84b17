// The developers' log, "deblur.log" in the preferences folder. It is written only while the parameter set's output-log
// switch is on, and never fails its caller. User-interface thread only.
#pragma once

#include <string_view>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/storage/CFilePort.h"

namespace Project {

// Appends the local time and a printf-style message.
[[gnu::format(gnu_printf, 1, 2)]] void WriteLogLine(const char* format, ...) noexcept;

// Logs the start and the end of a section of work, and the time between them.
class PTimeLogger {
public:
    explicit PTimeLogger(CUtf8String section) : section_(std::move(section)) {}

    void Start();
    void Stop();

private:
    CUtf8String section_;
    double startTime_ = 0.0;
};

// Opens at the first line, and keeps what earlier runs wrote.
class LogFile {
public:
    bool Open();
    // Drops the text when the file cannot be opened; the next one tries again.
    void Append(std::string_view text);
    void Close() { port_.Close(); }

private:
    CFilePort port_;
};

}  // namespace Project

#include "deblur/filter/run/TimingLog.h"

#include <cstdarg>
#include <cstdio>

#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/storage/CFile.h"

namespace Project {
namespace {

constexpr size_t kMessageBytes = 2048;
constexpr size_t kLineBytes = 4096;

}  // namespace

void WriteLogLine(const char* format, ...) noexcept {
    try {
        // Before there is a parameter set, its switch is still off.
        const ParameterSet* parameters = GetFilter()->FindParameterSet();
        if (!parameters || !parameters->outputLog) {
            return;
        }
        char message[kMessageBytes];
        std::va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(message, sizeof message, format, arguments);
        va_end(arguments);

        SYSTEMTIME now;
        ::GetLocalTime(&now);
        char line[kLineBytes];
        std::snprintf(line, sizeof line, "%4d-%02d-%02d %02d:%02d:%02d.%03d %s\n", now.wYear, now.wMonth, now.wDay,
                      now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, message);
        GetFilter()->GetLogFile()->Append(line);
    } catch (...) {
        // The line is lost, and the work that it describes goes on.
    }
}

void PTimeLogger::Start() {
    startTime_ = GetTickSeconds();
    WriteLogLine("%s Started.", std::string(section_.View()).c_str());
}

void PTimeLogger::Stop() {
    WriteLogLine("%s Stopped. Time Cost: %.3f seconds.", std::string(section_.View()).c_str(),
                 GetTickSeconds() - startTime_);
}

bool LogFile::Open() {
    try {
        port_.Open(CFile(GetFilter()->GetPreferencesFolder(), "deblur.log", IfMissing::Create), FileAccess::ReadWrite);
        port_.SetPosition(port_.GetLength());
    } catch (const CException&) {
        port_.Close();
    }
    return port_.IsOpen();
}

void LogFile::Append(std::string_view text) {
    if (port_.IsOpen() || Open()) {
        port_.Write(text.data(), text.size());
    }
}

}  // namespace Project

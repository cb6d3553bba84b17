// quellor-host.exe: opens a picture, runs the filter on it as an editor would, and saves the result.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "standin/Channels.h"
#include "standin/Files.h"
#include "standin/Host.h"
#include "standin/PictureFile.h"
#include "standin/program/CommandLine.h"
#include "standin/program/Console.h"
#include "standin/program/Shake.h"

namespace StandIn {
namespace {

enum class ExitCode { Written, Failed, WrongUsage, Cancelled };

// With its names as they are on the disk: a program started by a name in another case is told that name, and the
// sample's files beside it would then be refused as names that Wine finds in another case.
std::filesystem::path ProgramFolder() {
    constexpr DWORD kLongestPath = 32768;
    std::wstring path(kLongestPath, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), kLongestPath));
    return AsOnDisk(std::filesystem::path(path).parent_path());
}

std::filesystem::path ModulePath() {
    return ProgramFolder() / "Quellor.dll";
}

Descriptor LoadDescriptor(const std::filesystem::path& path) {
    const std::string text = ReadWholeFile(path);
    try {
        return Descriptor::FromText(text);
    } catch (const Error& error) {
        throw FileError("play", path, error.what());
    }
}

void Configure(Host& host, const CommandLine& line) {
    if (line.megabytes) {
        host.options.memoryBudget = *line.megabytes * HostOptions::kMegabyte;
    }
    if (line.brightness) {
        host.options.properties[Kolvarium::Property::kUiBrightness] = *line.brightness;
    }
    host.options.onAlert = Console::Report;
    if (line.WantsDialog()) {
        return;
    }

    host.descriptor = line.play ? LoadDescriptor(*line.play) : Descriptor::Automatic();
    host.options.shouldAbort = Console::WasInterrupted;
    host.options.onProgress = [](int done, int total) {
        Console::ShowStatus("Deblurring: " + std::to_string(int64_t{done} * 100 / std::max(total, 1)) + "%");
    };
}

void Select(Document& document, const Kolvarium::Rect32& bounds) {
    if (!Encloses({0, 0, document.height, document.width}, bounds)) {
        throw UsageError("the selection reaches outside the picture, which is " + std::to_string(document.width) +
                         " x " + std::to_string(document.height));
    }
    document.selection = Selection{.bounds = bounds};
}

Document InMode(Document document, ImageMode mode) {
    const bool hasTransparency = document.hasTransparency;
    return Convert(std::move(document), mode, hasTransparency);
}

// The file's own mode, except that a picture which was filtered without its colours stays gray.
ImageMode ModeToSave(ImageMode fileMode, const Document& filtered) {
    return filtered.Space() == ColorSpace::Gray ? ModeFor(ColorSpace::Gray, TraitsOf(fileMode).bitsPerChannel)
                                                : fileMode;
}

// Only the first page of a file is filtered, and only one is written: a file of several is never written over, since
// its other pages would be lost, nor are they copied unchanged beside a page that no longer matches them. That holds
// for the recording's file as much as for OUTPUT. Answers INPUT's pages.
int CheckPages(const CommandLine& line) {
    // Counting opens the files, which a name that Windows reserves or one in another case must not reach.
    RequireUsableName(line.input, FileUse::Read);
    for (const std::filesystem::path* written : {&line.output, line.record ? &*line.record : nullptr}) {
        if (written) {
            RequireUsableName(*written, FileUse::Write);
        }
    }
    for (const std::filesystem::path* written : {&line.output, line.record ? &*line.record : nullptr}) {
        if (const int pages = written ? CountPages(*written) : 1; pages > 1) {
            throw FileError("write", *written,
                            "it holds " + std::to_string(pages) + " pages, and the host writes only one");
        }
    }
    return CountPages(line.input);
}

ExitCode ReportCancel() {
    Console::ReportCancelled();
    return ExitCode::Cancelled;
}

ExitCode ReportUnfinished(const Outcome& outcome) {
    if (outcome.ending == Ending::Cancelled || Console::WasInterrupted()) {
        return ReportCancel();
    }
    if (outcome.result == Kolvarium::kOutOfMemory) {
        Console::Report("the filter ran out of memory");
    } else if (outcome.alerts.empty()) {
        Console::Report("the filter failed (result " + std::to_string(outcome.result) + ")");
    }
    return ExitCode::Failed;
}

// The dialog holds the thread until it closes, so Ctrl+C cannot be waited for meanwhile: it ends the program.
Outcome RunDialog(Host& host, Document& document) {
    const Console::EndingOnInterrupt ending;
    return host.Run(document, Invocation::Dialog);
}

ExitCode Filter(const CommandLine& line) {
    Host host(ModulePath());
    Configure(host, line);

    const int pages = CheckPages(line);
    Console::ShowStatus("Reading");
    Document document = LoadPicture(line.input, RefuseTooSmall);
    // Once the first page is known to be read: a file that is refused gets that line alone.
    if (pages > 1) {
        Console::Report("only the first of the " + std::to_string(pages) + " pages is filtered");
    }
    for (const std::string& leftOut : document.metadata.leftOut) {
        Console::Report(leftOut);
    }
    const ImageMode fileMode = document.mode;
    // A mode and back changes samples a little, also where the filter changed none: with a selection, the picture as
    // read is kept, and only the selected pixels are taken back from the filter's.
    std::optional<Document> asRead;
    if (line.selection && line.mode && *line.mode != fileMode) {
        asRead = std::move(document);
        document = Converted(*asRead, *line.mode, asRead->hasTransparency);
    } else {
        document = InMode(std::move(document), line.mode.value_or(fileMode));
    }
    if (line.selection) {
        Select(document, *line.selection);
    }

    PendingFile output(line.output);
    std::optional<PendingFile> record;
    if (line.record) {
        record.emplace(*line.record);
    }
    if (Console::WasInterrupted()) {
        return ReportCancel();
    }

    Console::ShowStatus(line.automatic ? "Estimating the shake" : "");
    const Outcome outcome = line.WantsDialog() ? RunDialog(host, document) : host.Run(document, Invocation::Play);
    if (outcome.ending != Ending::Finished || Console::WasInterrupted()) {
        return ReportUnfinished(outcome);
    }
    if (!outcome.changedPixels) {
        Console::Report("the filter changed no pixel");
    }

    Console::ShowStatus("Writing");
    const ImageMode modeToSave = ModeToSave(fileMode, document);
    if (asRead) {
        Document filtered = std::move(document);
        document = InMode(std::move(*asRead), modeToSave);
        TakeSelected(document, filtered);
    } else {
        document = InMode(std::move(document), modeToSave);
    }
    std::vector<std::string> leftOut;
    output.Write(EncodePicture(std::move(document), FormatOfName(line.output).value(), &leftOut));
    for (const std::string& left : leftOut) {
        Console::Report(left);
    }
    if (record) {
        record->Write(host.descriptor.value_or(Descriptor{}).ToText());
    }
    // The last look: from here on the run goes through with replacing both files.
    if (!Console::BeginLastStep()) {
        return ReportCancel();
    }
    if (record) {
        record->Commit();
    }
    output.Commit();
    Console::ShowStatus({});
    return ExitCode::Written;
}

ExitCode ShowSample() {
    const std::filesystem::path folder = ProgramFolder().parent_path() / "sample";
    const CommandLine line{.input = folder / "shaken.png", .output = folder / "deblurred.png", .automatic = true};

    Console::ShowStatus("Shaking the sample");
    PendingFile shaken(line.input);
    shaken.Write(EncodePicture(Shake(LoadPicture(folder / "sharp.png")), PictureFormat::Png));
    if (Console::WasInterrupted()) {
        return ReportCancel();
    }
    shaken.Commit();

    const ExitCode code = Filter(line);
    if (code == ExitCode::Written) {
        Console::Print("shaken:    " + ToUtf8(line.input.native()));
        Console::Print("deblurred: " + ToUtf8(line.output.native()));
    }
    return code;
}

ExitCode ShowAbout(const CommandLine& line) {
    Host host(ModulePath());
    Configure(host, line);
    const Console::EndingOnInterrupt ending;
    const Outcome outcome = host.ShowAbout();
    return outcome.ending == Ending::Finished ? ExitCode::Written : ReportUnfinished(outcome);
}

ExitCode Perform(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::Filter: return Filter(line);
        case CommandLine::Action::Sample: return ShowSample();
        case CommandLine::Action::About: return ShowAbout(line);
        case CommandLine::Action::Help: Console::Print(kUsage); break;
    }
    return ExitCode::Written;
}

ExitCode Main(std::span<wchar_t*> wideArguments) {
    try {
        std::vector<std::string> arguments;
        for (const wchar_t* argument : wideArguments) {
            arguments.push_back(ToUtf8(argument));
        }
        return Perform(CommandLine::Parse(arguments));
    } catch (const UsageError& error) {
        Console::Report(std::string(error.what()) + " (see --help)");
        return ExitCode::WrongUsage;
    } catch (const std::bad_alloc&) {
        Console::Report("not enough memory");
    } catch (const std::exception& error) {
        Console::Report(error.what());
    }
    return ExitCode::Failed;
}

}  // namespace
}  // namespace StandIn

namespace {

// Until the host takes Ctrl+C, Wine's default handler takes it and ends the program with code 0, as if it had written
// OUTPUT. The loader calls this as soon as the libraries that the program imports have started, before the C++
// runtime and the static objects, whose start takes some tens of milliseconds under Wine.
void NTAPI TakeInterruptsAtTheStart(PVOID /*module*/, DWORD reason, PVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        StandIn::Console::CatchInterrupts(static_cast<int>(StandIn::ExitCode::Cancelled));
    }
}

}  // namespace

// Among the program's thread-storage callbacks, between the C runtime's first and last entry of the list.
extern "C" __attribute__((section(".CRT$XLY"), used)) const PIMAGE_TLS_CALLBACK takeInterruptsAtTheStart =
    TakeInterruptsAtTheStart;

int wmain(int count, wchar_t** arguments) {
    return static_cast<int>(StandIn::Main({arguments + 1, arguments + count}));
}

// A small host in place of Kolvarium: it loads a filter module and calls it as the editor would.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/Descriptor.h"
#include "standin/Document.h"
#include "standin/HostOptions.h"
#include "standin/Services.h"
#include "welkin/runtime/base/Win32.h"

namespace StandIn {

enum class Invocation {
    Dialog,          // chosen from the menu
    Play,            // the host's descriptor is played, or the last run repeated, without a dialog
    PlayWithDialog,  // an action that stops at the filter's dialog
};

enum class Ending { Finished, Cancelled, Failed };

struct Outcome {
    Ending ending = Ending::Failed;
    Kolvarium::Result result = Kolvarium::kSuccess;  // the first that was not 0
    bool changedPixels = false;
    std::vector<std::string> alerts;  // those that did not belong to the dialog
    Holdings held;
};

// Made, used and destroyed on one thread, on which it starts OLE and GDI+ and owns a main window.
class Host {
public:
    // Throws Error when the module cannot be loaded.
    explicit Host(const std::filesystem::path& module);
    // For a filter that is linked into the program.
    explicit Host(Kolvarium::EntryPoint* entry);
    ~Host();

    // The document changes only when the run finishes.
    Outcome Run(Document& document, Invocation invocation);
    Outcome ShowAbout();

    [[nodiscard]] HWND MainWindow() const;

    HostOptions options;
    // Handed to each run, and replaced by what a finished run records.
    std::optional<Descriptor> descriptor;

private:
    class Platform;
    struct ModuleUnloader {
        void operator()(HMODULE module) const { ::FreeLibrary(module); }
    };

    Kolvarium::Result CallModule(Kolvarium::Selector selector, void* record);
    Kolvarium::Result CallInTurn(std::initializer_list<Kolvarium::Selector> selectors, Kolvarium::FilterRecord& record);

    std::unique_ptr<Platform> platform_;
    std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleUnloader> module_;
    Kolvarium::EntryPoint* entry_;
    intptr_t moduleData_ = 0;
};

}  // namespace StandIn

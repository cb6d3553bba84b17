/*
 * Reads file paths from a data object of the shell and loads them into the dialog. A list of paths
 * is kept only if the whole of it can be loaded. Loading goes through it in order and picks the
 * loader by the path's ending: a workspace goes to the dialog, anything else to the kernel
 * collection. It dereferences both GetDialog() and GetFilter(), so it must run while they exist.
 */
#include "deblur/dialog/list/DroppedFiles.h"

#include <algorithm>
#include <string>

#include "deblur/dialog/main/PDialog.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/storage/CFile.h"

#include <ole2.h>
#include <shellapi.h>

namespace Project {
namespace {

bool IsPicturePath(const CUtf8String& path) {
    return path.EndsWith(".png");
}

bool IsKernelPath(const CUtf8String& path) {
    return path.EndsWith(".knl") || IsPicturePath(path);
}

std::vector<CUtf8String> ReadPaths(IDataObject& data) {
    constexpr UINT kAskForCount = 0xFFFFFFFF;

    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data.GetData(&format, &medium))) {
        return {};
    }
    // From here on the medium belongs to this function, so the guard also frees it on the early
    // return below.
    const ScopeExit release([&medium] { ::ReleaseStgMedium(&medium); });
    if (medium.tymed != TYMED_HGLOBAL) {
        return {};
    }
    const auto files = static_cast<HDROP>(medium.hGlobal);
    std::vector<CUtf8String> paths(::DragQueryFileW(files, kAskForCount, nullptr, 0));
    for (UINT index = 0; index < paths.size(); ++index) {
        // The length leaves out the terminating null, hence the + 1 in the next call: a path of 10
        // characters is copied as 11, the last one onto the string's own terminator.
        const UINT length = ::DragQueryFileW(files, index, nullptr, 0);
        std::wstring path(length, L'\0');
        ::DragQueryFileW(files, index, path.data(), length + 1);
        paths[index] = CUtf8String::FromWString(path);
    }
    return paths;
}

bool Load(PDialog& dialog, const CUtf8String& path, int index) {
    KernelCollection& kernels = *GetFilter()->GetKernelCollection();
    const CFile file(path);
    CUtf8String error;
    bool loaded = false;
    if (IsWorkspacePath(path)) {
        loaded = dialog.LoadWorkspace(file, error);
    } else {
        loaded = IsPicturePath(path) ? kernels.LoadBlurTracePng(file, index) : kernels.LoadBlurTraceFile(file, index);
        error = kernels.GetMessage();
    }
    if (!loaded) {
        dialog.ReportLoadError(file, error);
    }
    return loaded;
}

}  // namespace

bool IsWorkspacePath(const CUtf8String& path) {
    return path.EndsWith(".dbw");
}

std::vector<CUtf8String> ReadLoadablePaths(IDataObject& data) {
    std::vector<CUtf8String> paths = ReadPaths(data);
    const bool oneWorkspace = paths.size() == 1 && IsWorkspacePath(paths.front());
    // A workspace together with a kernel file fails both tests, as do two workspaces, and then the
    // whole list is dropped.
    if (!oneWorkspace && !std::ranges::all_of(paths, IsKernelPath)) {
        paths.clear();
    }
    return paths;
}

void LoadDroppedFiles(std::span<const CUtf8String> paths, int index) {
    for (const CUtf8String& path : paths) {
        if (!Load(*GetDialog(), path, index)) {
            return;
        }
    }
}

}  // namespace Project

// Kernel and workspace files that are dragged in from the shell.
#pragma once

#include <span>
#include <vector>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CUtf8String.h"

struct IDataObject;

namespace Project {

// The paths of one workspace, or of any number of kernel files and pictures; none for anything else. Only endings in
// small letters count.
[[nodiscard]] std::vector<CUtf8String> ReadLoadablePaths(IDataObject& data);
[[nodiscard]] bool IsWorkspacePath(const CUtf8String& path);
// Every kernel goes to the same index, so the last comes first. A failure is reported, and ends the loading.
void LoadDroppedFiles(std::span<const CUtf8String> paths, int index);

}  // namespace Project

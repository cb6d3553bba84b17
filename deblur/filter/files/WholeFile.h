// Files that are read and written in one piece. Failures throw CSystemError.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/storage/CDirectory.h"
#include "welkin/runtime/storage/CFile.h"

namespace Project {

// At position 0.
[[nodiscard]] CMemoryContainer ReadWholeFile(const CFile& file);

// Writes beside the file and then takes its place, so that a failure leaves an earlier file as it was.
void ReplaceWholeFile(const CDirectory& folder, const CUtf8String& name, const CMemoryContainer& data);

}  // namespace Project

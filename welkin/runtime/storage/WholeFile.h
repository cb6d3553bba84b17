// Files that are read and written in one piece. Failures throw CSystemError.
#pragma once

#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/storage/CDirectory.h"
#include "welkin/runtime/storage/CFile.h"

namespace Welkin {

// At position 0.
[[nodiscard]] CMemoryContainer ReadWholeFile(const CFile& file);

// Writes a draft beside the file, flushes it and then puts it in the file's place, so that a failure leaves an
// earlier file as it was and no draft behind. The name is taken as it stands.
void ReplaceWholeFile(const CDirectory& folder, const CUtf8String& name, const CMemoryContainer& data);

}  // namespace Welkin

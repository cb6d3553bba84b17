#include "welkin/runtime/storage/CFile.h"

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {

CFile::CFile(const CDirectory& directory, const CUtf8String& name, IfMissing ifMissing) {
    SetWidePath(directory.GetChildPath(Localized(name)));
    if (ifMissing == IfMissing::Create && !CVolEntry::Exists()) {
        const UniqueHandle created(ThrowIfNullHandle(
            NullIfInvalid(::CreateFileW(GetWidePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr))));
    }
    RequireFile();
}

CFile::CFile(const CUtf8String& path) : CVolEntry(path) {
    RequireFile();
}

void CFile::RequireFile() const {
    if (!CVolEntry::IsFile()) {
        throw CSystemError(ERROR_FILE_NOT_FOUND);
    }
}

}  // namespace Welkin

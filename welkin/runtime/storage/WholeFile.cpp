/*
 * Reads a file into memory in one go, and replaces one by way of a draft that is moved over it.
 * The draft is written, cut to length and flushed before the move, so the final name does not
 * refer to half-written data.
 */
#include "welkin/runtime/storage/WholeFile.h"

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/base/Win32.h"
#include "welkin/runtime/storage/CFilePort.h"

namespace Welkin {
namespace {

// Unique among the drafts of running processes; a draft left by one that ended is written over.
CUtf8String MakeDraftName() {
    return "Welkin-" + CUtf8String::FromUnsigned(::GetCurrentProcessId()) + "-" +
           CUtf8String::FromUnsigned(::GetTickCount()) + ".tmp";
}

void WriteToDisk(const CFile& file, std::span<const uint8_t> bytes) {
    CFilePort port(file, FileAccess::ReadWrite);
    port.Write(bytes.data(), bytes.size());
    // An older draft of the same name may be longer: writing 40 bytes over 100 would otherwise
    // leave 60 stale ones at the end.
    port.SetLength(bytes.size());
    port.Flush();
}

}  // namespace

CMemoryContainer ReadWholeFile(const CFile& file) {
    CFilePort port(file, FileAccess::Read);
    CMemoryContainer data;
    data.SetLength(port.GetLength());
    port.Read(data.Bytes().data(), data.Bytes().size());
    return data;
}

void ReplaceWholeFile(const CDirectory& folder, const CUtf8String& name, const CMemoryContainer& data) {
    // The draft shares the target's folder because a move without the copy flag cannot cross
    // volumes.
    const CFile draft(folder, MakeDraftName(), IfMissing::Create);
    // Until it is dismissed, this deletes the draft when an exception leaves the function.
    ScopeExit removeDraft([&draft] { ::DeleteFileW(draft.GetWidePath().c_str()); });
    WriteToDisk(draft, data.Bytes());
    const std::wstring path = folder.GetChildPath(name);
    ThrowLastErrorIf(
        ::MoveFileExW(draft.GetWidePath().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    removeDraft.Dismiss();
}

}  // namespace Welkin

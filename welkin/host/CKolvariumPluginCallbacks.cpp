// The plug-in's wrappers around the host's callback tables, and its tests for what the host offers.
#include "welkin/host/CKolvariumPlugin.h"

#include "welkin/host/HostTable.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {

using Kolvarium::BufferCallbacks;
using Kolvarium::BufferId;
using Kolvarium::Handle;
using Kolvarium::HandleCallbacks;
using Kolvarium::kOutOfMemory;
using Kolvarium::kSuccess;
using Kolvarium::PropertyCallbacks;
using Kolvarium::ResourceCallbacks;

namespace {

// Smallest function counts a descriptor table must report before CanReadDescriptor and
// CanWriteDescriptor accept it.
constexpr int kReadDescriptorFunctions = 18;
constexpr int kWriteDescriptorFunctions = 14;

void ThrowIfHostError(Kolvarium::Result result) {
    if (result != kSuccess) {
        throw CKolvariumError(result);
    }
}

// A null table offers nothing. A larger count passes too: for reading, tables that report 18 or 20
// functions are accepted and one that reports 17 is not.
bool HasAtLeast(const Kolvarium::TableHeader* table, int functions) {
    return table && table->count >= functions;
}

// Calls the suite function that the member pointer names, or does nothing if the host has no suite
// or left that entry null. Callers can therefore log without asking first.
template <class Function, class... Arguments>
void TellVistrel(const Kolvarium::VistrelSuite* suite, Function Kolvarium::VistrelSuite::*function,
                 Arguments... arguments) {
    if (suite && suite->*function) {
        (suite->*function)(arguments...);
    }
}

}  // namespace

void HostHandleDisposer::operator()(Handle handle) const {
    TellHost(callbacks, &HandleCallbacks::dispose, handle);
}

void HostBufferDisposer::operator()(BufferId buffer) const {
    TellHost(callbacks, &BufferCallbacks::free, buffer);
}

bool CKolvariumPlugin::HasBufferProcs() const {
    using Table = BufferCallbacks;
    return HasHostFunctions(GetHostBufferCallbacks(), &Table::allocate, &Table::lock, &Table::unlock, &Table::free,
                            &Table::space);
}

bool CKolvariumPlugin::HasHandleProcs() const {
    using Table = HandleCallbacks;
    // disposeRegular is not required here, because DisposeAnyHandle falls back to DisposeHandle
    // without it.
    return HasHostFunctions(GetHostHandleCallbacks(), &Table::create, &Table::dispose, &Table::getSize, &Table::setSize,
                            &Table::lock, &Table::unlock, &Table::recoverSpace);
}

bool CKolvariumPlugin::HasResourceProcs() const {
    using Table = ResourceCallbacks;
    // Resources travel as handles: GetResource returns one and AddResource takes one, so the
    // resource table is of no use without the handle functions.
    return HasHandleProcs() &&
           HasHostFunctions(GetHostResourceCallbacks(), &Table::count, &Table::get, &Table::remove, &Table::add);
}

bool CKolvariumPlugin::HasPropertyProcs() const {
    // Complex properties are handles, and even GetSimpleProperty may have to dispose of one, so
    // the handle functions are needed here too.
    return HasHandleProcs() &&
           HasHostFunctions(GetHostPropertyCallbacks(), &PropertyCallbacks::get, &PropertyCallbacks::set);
}

// Either route to the pixels will do, but the document info is needed with both. CanRead in
// HostChannels.cpp relies on this test before the info is dereferenced.
bool CKolvariumPlugin::CanReadChannels() const {
    // The suite comes first, so that reads find it acquired.
    return GetHostDocumentInfo() && (GetChannelPortsSuite() || GetHostChannelPortCallbacks());
}

HostHandle CKolvariumPlugin::NewHandle(int32_t size) const {
    HostHandle handle = AdoptHandle(AskHost(GetHostHandleCallbacks(), &HandleCallbacks::create, nullptr, size));
    if (!handle) {
        throw CKolvariumError(kOutOfMemory);
    }
    return handle;
}

// Takes over the handle without copying it. From here on it must not be disposed of separately or
// adopted a second time, or the host would be told to dispose of it twice.
HostHandle CKolvariumPlugin::AdoptHandle(Handle handle) const {
    return {handle, HostHandleDisposer{GetHostHandleCallbacks()}};
}

// Wraps the handle in a temporary owner and resets it, so that disposal runs through
// HostHandleDisposer here as well.
void CKolvariumPlugin::DisposeHandle(Handle handle) const {
    AdoptHandle(handle).reset();
}

void CKolvariumPlugin::DisposeAnyHandle(Handle handle) const {
    // The host's disposeRegular is preferred when it exists. A null handle takes the other branch,
    // so disposeRegular never receives null.
    if (auto* dispose = FindHostFunction(GetHostHandleCallbacks(), &HandleCallbacks::disposeRegular);
        dispose && handle) {
        dispose(handle);
    } else {
        DisposeHandle(handle);
    }
}

int32_t CKolvariumPlugin::GetHandleSize(Handle handle) const {
    return AskHost(GetHostHandleCallbacks(), &HandleCallbacks::getSize, 0, handle);
}

void CKolvariumPlugin::SetHandleSize(Handle handle, int32_t size) const {
    ThrowIfHostError(AskHost(GetHostHandleCallbacks(), &HandleCallbacks::setSize, kOutOfMemory, handle, size));
}

void* CKolvariumPlugin::LockHandle(Handle handle, bool moveHigh) const {
    return AskHost(GetHostHandleCallbacks(), &HandleCallbacks::lock, nullptr, handle, moveHigh);
}

void CKolvariumPlugin::UnlockHandle(Handle handle) const {
    TellHost(GetHostHandleCallbacks(), &HandleCallbacks::unlock, handle);
}

// Copies the handle's bytes into a string. No value means a null handle or a failed lock, while a
// handle of size 0 gives an empty string.
std::optional<std::string> CKolvariumPlugin::ReadHandle(Handle handle) const {
    const void* bytes = handle ? LockHandle(handle) : nullptr;
    if (!bytes) {
        return std::nullopt;
    }
    // The returned string is built before this scope ends, so the bytes are copied while locked,
    // and the unlock also happens if the allocation throws.
    const ScopeExit unlock([&] { UnlockHandle(handle); });
    // A negative size counts as 0. Cast directly, -1 would become the largest size_t and the
    // string constructor would throw.
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(std::max(GetHandleSize(handle), 0)));
}

void CKolvariumPlugin::RecoverSpace(int32_t size) const {
    TellHost(GetHostHandleCallbacks(), &HandleCallbacks::recoverSpace, size);
}

HostBuffer CKolvariumPlugin::AllocateBuffer(int32_t size) const {
    BufferId buffer = nullptr;
    ThrowIfHostError(AskHost(GetHostBufferCallbacks(), &BufferCallbacks::allocate, kOutOfMemory, size, &buffer));
    // Success alone is not enough: a host that reports it but leaves the buffer null is treated as
    // out of memory.
    if (!buffer) {
        throw CKolvariumError(kOutOfMemory);
    }
    return {buffer, HostBufferDisposer{GetHostBufferCallbacks()}};
}

void* CKolvariumPlugin::LockBuffer(BufferId buffer, bool moveHigh) const {
    return AskHost(GetHostBufferCallbacks(), &BufferCallbacks::lock, nullptr, buffer, moveHigh);
}

void CKolvariumPlugin::UnlockBuffer(BufferId buffer) const {
    TellHost(GetHostBufferCallbacks(), &BufferCallbacks::unlock, buffer);
}

// The id is dead after this call, so it must not belong to a HostBuffer that is still alive, which
// would free it again.
void CKolvariumPlugin::FreeBuffer(BufferId buffer) const {
    HostBuffer(buffer, HostBufferDisposer{GetHostBufferCallbacks()}).reset();
}

int32_t CKolvariumPlugin::GetBufferProcsSpace() const {
    return AskHost(GetHostBufferCallbacks(), &BufferCallbacks::space, 0);
}

int16_t CKolvariumPlugin::CountResources(uint32_t type) const {
    return AskHost(GetHostResourceCallbacks(), &ResourceCallbacks::count, 0, type);
}

Handle CKolvariumPlugin::GetResource(uint32_t type, int16_t index) const {
    return AskHost(GetHostResourceCallbacks(), &ResourceCallbacks::get, nullptr, type, index);
}

void CKolvariumPlugin::DeleteResource(uint32_t type, int16_t index) const {
    TellHost(GetHostResourceCallbacks(), &ResourceCallbacks::remove, type, index);
}

void CKolvariumPlugin::AddResource(uint32_t type, Handle data) const {
    ThrowIfHostError(AskHost(GetHostResourceCallbacks(), &ResourceCallbacks::add, kOutOfMemory, type, data));
}

// Not the opposite of ShouldShowDialog. Without parameters this is false and the other true, and a
// play info that is neither Silent nor ShowDialog makes both false.
bool CKolvariumPlugin::IsSilentPlayback() const {
    const Kolvarium::DescriptorParameters* parameters = GetHostDescriptorParameters();
    return parameters && parameters->playInfo == Kolvarium::PlayInfo::Silent;
}

bool CKolvariumPlugin::ShouldShowDialog() const {
    const Kolvarium::DescriptorParameters* parameters = GetHostDescriptorParameters();
    return !parameters || parameters->playInfo == Kolvarium::PlayInfo::ShowDialog;
}

bool CKolvariumPlugin::CanReadDescriptor() const {
    const Kolvarium::DescriptorParameters* parameters = GetHostDescriptorParameters();
    // Reading needs an actual descriptor from the host as well as the table; the test for writing
    // below asks for no descriptor.
    return HasHandleProcs() && parameters && parameters->descriptor &&
           HasAtLeast(parameters->readCallbacks, kReadDescriptorFunctions);
}

bool CKolvariumPlugin::CanWriteDescriptor() const {
    const Kolvarium::DescriptorParameters* parameters = GetHostDescriptorParameters();
    return HasHandleProcs() && parameters && HasAtLeast(parameters->writeCallbacks, kWriteDescriptorFunctions);
}

void CKolvariumPlugin::LogHostEvent(const char* category, const char* subcategory, const char* name,
                                    const char* value) const {
    TellVistrel(GetVistrelSuite(), &Kolvarium::VistrelSuite::logEvent, category, subcategory, name, value);
}

void CKolvariumPlugin::LogHostData(const char* category, const char* subcategory, const char* name,
                                   const char* value) const {
    TellVistrel(GetVistrelSuite(), &Kolvarium::VistrelSuite::logData, category, subcategory, name, value);
}

void CKolvariumPlugin::LogHostGroup(uint32_t count, const char* const* names, const char* const* values) const {
    TellVistrel(GetVistrelSuite(), &Kolvarium::VistrelSuite::logGroup, count, names, values);
}

}  // namespace Welkin

/*
 * Serves handles and host properties through plain function tables, which carry no context and so
 * reach the one live Services through `current`. The constructor sets that pointer and the
 * destructor clears it, so the callbacks may run only between the two. CreateHandle, SetHandleSize
 * and GetProperty do their work inside Answer, which lets an injected fault pre-empt it and turns
 * a lack of memory into a result. A handle that is not on loan is counted as a misuse when it is
 * looked up or disposed of.
 */
#include "standin/Services.h"

#include <optional>
#include <utility>

#include "welkin/runtime/base/Win32.h"

namespace StandIn {

using namespace Kolvarium;

namespace {

Services* current = nullptr;

// The handle is the only reply, so a negative size, an injected fault and a lack of memory all
// show as null. Size 0 still lends a real handle, to no bytes.
Handle CreateHandle(int32_t size) {
    Handle handle = nullptr;
    Services::Answer(Call::NewHandle, [&] {
        if (size >= 0) {
            handle = current->NewHandle(std::string(size, '\0'));
        }
        return kSuccess;
    });
    return handle;
}

// On null the misuse is already counted, so callers only choose what to reply.
std::string* BytesOf(Handle handle) {
    std::string* bytes = current->handles.Find(handle);
    current->Require(bytes);
    return bytes;
}

void DisposeHandle(Handle handle) {
    current->Require(current->handles.TakeBack(handle));
}

int32_t GetHandleSize(Handle handle) {
    const std::string* bytes = BytesOf(handle);
    return bytes ? static_cast<int32_t>(bytes->size()) : 0;
}

Result SetHandleSize(Handle handle, int32_t size) {
    return Services::Answer(Call::NewHandle, [&] {
        std::string* bytes = BytesOf(handle);
        if (!bytes || size < 0) {
            return kBadParameter;
        }
        // Growth adds zeros and may move the bytes, so a pointer from LockHandle must be fetched
        // again. The handle stays valid: it is the address of the string object, not of its data.
        bytes->resize(size);
        return kSuccess;
    });
}

void* LockHandle(Handle handle, bool /*moveHigh*/) {
    std::string* bytes = BytesOf(handle);
    return bytes ? bytes->data() : nullptr;
}

std::string ToAnsi(const std::wstring& text) {
    std::string bytes(text.size() * 4, '\0');
    bytes.resize(::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                       static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

std::optional<std::string> ComplexProperty(uint32_t key) {
    const std::wstring& name = current->documentName;
    if (key == Property::kUnicodeName && current->options.offersUnicodeName) {
        // The terminating null is counted: a name of 3 units gives (3 + 1) * 2 = 8 bytes.
        return std::string(reinterpret_cast<const char*>(name.c_str()), (name.size() + 1) * sizeof(wchar_t));
    }
    if (key == Property::kTitle) {
        return ToAnsi(name);
    }
    if (key != Property::kScratchVolumes || current->options.scratchVolumes.empty()) {
        return std::nullopt;
    }
    std::string bytes;
    for (const int32_t drive : current->options.scratchVolumes) {
        // Highest byte first, whatever the machine's own order: drive 2 becomes 0, 0, 0, 2.
        for (const int shift : {24, 16, 8, 0}) {
            bytes += static_cast<char>(drive >> shift);
        }
    }
    return bytes;
}

Result GetProperty(uint32_t signature, uint32_t key, int32_t /*index*/, intptr_t* simple, Handle* complex) {
    const Result result = Services::Answer(Call::GetProperty, [&] {
        if (signature != (key == Property::kProcessorCores ? kMachineSignature : kHostSignature)) {
            return kBadParameter;
        }
        // A number in `properties` wins over a complex value of the same key.
        if (const auto found = current->properties.find(key); found != current->properties.end() && simple) {
            *simple = found->second;
            return kSuccess;
        }
        std::optional<std::string> bytes = ComplexProperty(key);
        if (!bytes || !complex) {
            return kBadParameter;
        }
        *complex = current->NewHandle(std::move(*bytes));
        return kSuccess;
    });
    // Stands outside the work, which an injected fault skips, so that a refusal is recorded as 0
    // too.
    if (key == Property::kVersion && signature == kHostSignature) {
        current->versionTold = result == kSuccess && simple ? *simple : 0;
    }
    return result;
}

Result SetProperty(uint32_t signature, uint32_t key, int32_t /*index*/, intptr_t simple, Handle /*complex*/) {
    if (signature != kHostSignature || key != Property::kWatch) {
        return kBadParameter;
    }
    current->properties[key] = simple;
    return kSuccess;
}

}  // namespace

// Locking pins nothing, so unlock merely looks the handle up to count an unknown one. The header's
// count must match the number of callbacks listed.
const HandleCallbacks kHandleCallbacks{
    .header = {.version = 1, .count = 8},
    .create = CreateHandle,
    .dispose = DisposeHandle,
    .getSize = GetHandleSize,
    .setSize = SetHandleSize,
    .lock = LockHandle,
    .unlock = [](Handle handle) { BytesOf(handle); },
    .recoverSpace = [](int32_t) {},
    .disposeRegular = DisposeHandle,
};

const PropertyCallbacks kPropertyCallbacks{
    .header = {.version = 1, .count = 2}, .get = GetProperty, .set = SetProperty};

// Only a reference to `options` is kept, so they must outlive this object. The properties are
// copied, and SetProperty changes that copy alone.
Services::Services(const HostOptions& options, void* mainWindow, std::wstring documentName)
    : options(options), mainWindow(mainWindow), documentName(std::move(documentName)), properties(options.properties) {
    current = this;
}

Services::~Services() {
    current = nullptr;
}

Services& Services::Current() {
    return *current;
}

Result Services::FaultOf(Call call) {
    return current->options.fault ? current->options.fault(call) : kSuccess;
}

Result Services::Require(bool condition) {
    if (condition) {
        return kSuccess;
    }
    ++misuses_;
    return kBadParameter;
}

Holdings Services::CountHoldings() const {
    return {.suites = static_cast<int>(suites.size()),
            .handles = handles.Count(),
            .buffers = static_cast<int>(buffers.size()),
            .descriptors = descriptors.Count(),
            .strings = strings.Count(),
            .misuses = misuses_};
}

}  // namespace StandIn

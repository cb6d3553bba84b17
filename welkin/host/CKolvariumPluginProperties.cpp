// The host's properties, and what the plug-in learns from them about the host and its look.
#include "welkin/host/CKolvariumPlugin.h"

#include <algorithm>

#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/host/HostTable.h"

namespace Welkin {

namespace Property = Kolvarium::Property;
using Kolvarium::kBadParameter;
using Kolvarium::kSuccess;
using Kolvarium::PropertyCallbacks;

namespace {

constexpr int32_t kDefaultTileSize = 16384;
constexpr intptr_t kDarkestUiBrightness = 3;
constexpr uint32_t kNavethCode = Kolvarium::kNavethSignatures[0];

// For hosts that do not tell theirs. Those with 32-bit coordinates are one major version on.
constexpr uint32_t kOneMajorVersion = 0x100;
// Packed as PackVersion does it: 0x700 is major version 7, minor 0.
constexpr uint32_t kOldestMainHostVersion = 0x700;
constexpr uint32_t kOldestNavethVersion = 0x200;

// An output that is null is not asked for.
bool GetProperty(const PropertyCallbacks* callbacks, const HostProperty& property, intptr_t* simple,
                 Kolvarium::Handle* complex) {
    return AskHost(callbacks, &PropertyCallbacks::get, kBadParameter, property.signature, property.key, property.index,
                   simple, complex) == kSuccess;
}

bool SetProperty(const PropertyCallbacks* callbacks, const HostProperty& property, intptr_t simple,
                 Kolvarium::Handle complex) {
    return AskHost(callbacks, &PropertyCallbacks::set, kBadParameter, property.signature, property.key, property.index,
                   simple, complex) == kSuccess;
}

// For the time before there is a record through which a handle could be disposed of.
std::optional<intptr_t> ReadValue(const PropertyCallbacks* callbacks, uint32_t key) {
    intptr_t value = 0;
    return GetProperty(callbacks, {key}, &value, nullptr) ? std::optional(value) : std::nullopt;
}

ScaleMode ToScaleMode(intptr_t hiDpiMode) {
    return hiDpiMode == 1 ? ScaleMode::kFixed100 : hiDpiMode == 2 ? ScaleMode::kFixed200 : ScaleMode::kMeasured;
}

// The high half of the property is the major version, and the low nibbles of the next two bytes
// are the minor parts: 0x00150203 becomes 0x1523. The high nibbles of those two bytes are dropped.
uint32_t PackVersion(intptr_t property) {
    const auto version = static_cast<uint32_t>(property);
    return (version >> 16) << 8 | (version >> 8 & 0xF) << 4 | (version & 0xF);
}

const Kolvarium::SelfDescribingHost* FindSelfDescribingHost(uint32_t signature) {
    const auto& hosts = Kolvarium::kSelfDescribingHosts;
    const auto* host = std::ranges::find(hosts, signature, &Kolvarium::SelfDescribingHost::signature);
    return host == std::end(hosts) ? nullptr : host;
}

}  // namespace

std::optional<intptr_t> CKolvariumPlugin::GetSimpleProperty(const HostProperty& property) const {
    intptr_t value = 0;
    // Both outputs are asked for although only the value is wanted, so that a handle the host
    // hands out is seen and disposed of rather than leaked.
    Kolvarium::Handle unwanted = nullptr;
    if (!GetProperty(GetHostPropertyCallbacks(), property, &value, &unwanted)) {
        return std::nullopt;
    }
    DisposeHandle(unwanted);
    return value;
}

HostHandle CKolvariumPlugin::GetComplexProperty(const HostProperty& property) const {
    intptr_t unwanted = 0;
    Kolvarium::Handle handle = nullptr;
    // Only a successful call's handle is adopted, so the caller gets an empty owner both on
    // failure and for a property without a handle.
    return AdoptHandle(GetProperty(GetHostPropertyCallbacks(), property, &unwanted, &handle) ? handle : nullptr);
}

bool CKolvariumPlugin::SetSimpleProperty(const HostProperty& property, intptr_t value) const {
    return SetProperty(GetHostPropertyCallbacks(), property, value, nullptr);
}

bool CKolvariumPlugin::SetComplexProperty(const HostProperty& property, Kolvarium::Handle value) const {
    return SetProperty(GetHostPropertyCallbacks(), property, 0, value);
}

void CKolvariumPlugin::SetHostWatch(intptr_t value) const {
    SetSimpleProperty({Property::kWatch}, value);
}

int32_t CKolvariumPlugin::GetHostTileSize() const {
    return static_cast<int32_t>(GetSimpleProperty({Property::kTileSize}).value_or(kDefaultTileSize));
}

std::vector<uint32_t> CKolvariumPlugin::GetScratchVolumes() const {
    // The temporary owner lives to the end of this statement, so the bytes are copied before the
    // handle is disposed of. An unanswered property gives an empty list.
    const std::string bytes = ReadHandle(GetComplexProperty({Property::kScratchVolumes}).get()).value_or("");
    std::vector<uint32_t> volumes(bytes.size() / sizeof(uint32_t));
    for (size_t i = 0; i < volumes.size() * sizeof(uint32_t); ++i) {
        uint32_t& volume = volumes[i / sizeof(uint32_t)];
        // Assembles each entry with its first byte highest, so the bytes 12 34 56 78 give
        // 0x12345678. The cast to unsigned keeps a byte of 0x80 or more from being sign-extended
        // over the bytes already shifted in.
        volume = volume << 8 | static_cast<uint8_t>(bytes[i]);
    }
    return volumes;
}

bool CKolvariumPlugin::IsHostPlipSet() const {
    return GetSimpleProperty({Property::kPlaying}).value_or(0) != 0;
}

void CKolvariumPlugin::ReadHostZScW() {
    wheelZooms_ = GetSimpleProperty({Property::kWheelZooms}).value_or(0) != 0;
}

bool CKolvariumPlugin::IsHostOptionUMUU() {
    // The first answer, or false without one, is kept; ReadHostZScW in contrast asks the host at
    // every call.
    if (!hostUMUU_) {
        hostUMUU_ = GetSimpleProperty({Property::kMultipleUndo}).value_or(0) != 0;
    }
    return *hostUMUU_;
}

// Once the host has been asked, the flag prevents a second time. While no monitor is tall enough
// and nothing forces the mode, the flag stays unset, so a later call tries again.
void CKolvariumPlugin::ReadHostHiDpiMode(const PropertyCallbacks* callbacks) {
    if (hiDpiModeRead_ || !UsesHostHiDpi() || !HasHostFunctions(callbacks, &PropertyCallbacks::get)) {
        return;
    }
    if (HasMonitorTallerThan1080() || ForceHostHiDpi()) {
        const std::optional<intptr_t> mode = ReadValue(callbacks, Property::kHiDpiMode);
        hiDpiModeRead_ = true;
        // No answer fixes the scale at 100, whereas an answer other than 1 or 2 means that it is
        // measured.
        GetSDKWrapper(mode ? ToScaleMode(*mode) : ScaleMode::kFixed100);
    }
}

// A property the host does not answer leaves its member as it was. Answers out of range are
// replaced: a brightness of 5 becomes the default level, and a scale of 0 percent becomes 1.0,
// while 150 gives 1.5.
void CKolvariumPlugin::ReadHostUiProperties(const PropertyCallbacks* callbacks) {
    if (const auto level = ReadValue(callbacks, Property::kUiBrightness)) {
        const bool known = *level >= 0 && *level <= kDarkestUiBrightness;
        uiBrightness_ = known ? static_cast<uint32_t>(*level) : kDefaultUiBrightness;
    }
    if (const auto highlight = ReadValue(callbacks, Property::kHighlightColor)) {
        hostHLCR_ = *highlight == 2;
    }
    if (const auto option = ReadValue(callbacks, Property::kLGTB)) {
        hostLGTB_ = *option == 1;
    }
    if (const auto percent = ReadValue(callbacks, Property::kUiScalePercent)) {
        uiScale_ = *percent > 0 ? static_cast<float>(*percent) / 100.0f : 1.0f;
    }
}

uint32_t CKolvariumPlugin::GetHostApplicationCode() const {
    // 0 marks the code as not yet computed, so a host whose code comes out as 0 is examined again
    // on each call.
    if (applicationCode_ == 0) {
        applicationCode_ = ComputeHostApplicationCode();
    }
    return applicationCode_;
}

uint32_t CKolvariumPlugin::ComputeHostApplicationCode() const {
    const uint32_t signature = GetHostSignature();
    // Hosts in the table are asked for a code under their own signature, and the signature itself
    // stands in if they give none.
    if (FindSelfDescribingHost(signature)) {
        const auto code = GetSimpleProperty({.key = Property::kApplicationCode, .signature = signature});
        return static_cast<uint32_t>(code.value_or(signature));
    }
    // Naveth passes for the main host.
    if (signature == Kolvarium::kHostSignature || signature == Kolvarium::kUnknownSignature || signature == 0) {
        if (const Kolvarium::HelpSuite* help = GetHelpSuite(); help && help->isNaveth && help->isNaveth()) {
            return kNavethCode;
        }
    }
    return signature;
}

bool CKolvariumPlugin::IsNavethHost() const {
    return std::ranges::count(Kolvarium::kNavethSignatures, GetHostApplicationCode()) != 0;
}

uint32_t CKolvariumPlugin::GetHostVersion() const {
    if (hostVersion_ == 0) {
        hostVersion_ = ComputeHostVersion();
    }
    return hostVersion_;
}

uint32_t CKolvariumPlugin::ComputeHostVersion() const {
    const auto readVersion = [this](uint32_t signature, uint32_t fallback) {
        const auto version = GetSimpleProperty({.key = Property::kVersion, .signature = signature});
        return version ? PackVersion(*version) : fallback;
    };
    // The main host and Naveth are both asked under the main host's signature and differ only in
    // the fallback. With big document data the fallbacks are 0x800 and 0x300, without it 0x700 and
    // 0x200.
    if (IsMainHost() || GetHostApplicationCode() == kNavethCode) {
        const uint32_t oldest = IsMainHost() ? kOldestMainHostVersion : kOldestNavethVersion;
        return readVersion(Kolvarium::kHostSignature, oldest + (HasBigDocumentData() ? kOneMajorVersion : 0));
    }
    const Kolvarium::SelfDescribingHost* host = FindSelfDescribingHost(GetHostSignature());
    // A host that fits none of these cases is given 0x100 without being asked.
    return host ? readVersion(host->signature, host->defaultVersion) : kOneMajorVersion;
}

}  // namespace Welkin

#include "welkin/host/CKolvariumPlugin.h"

#include <algorithm>

#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/interaction/CTip.h"

namespace Welkin {
namespace {

constexpr uint64_t kLargestTileCache = uint64_t{512} << 20;

CKolvariumPlugin* currentPlugin = nullptr;

}  // namespace

CKolvariumPlugin* GetKolvariumPlugin() {
    return currentPlugin;
}

CKolvariumPlugin::CKolvariumPlugin(PluginOptions options) : options_(options) {
    currentPlugin = this;
}

CKolvariumPlugin::~CKolvariumPlugin() {
    CExecutable::Close();
    currentPlugin = nullptr;
}

const Kolvarium::FilterRecord& CKolvariumPlugin::Record() const {
    static constexpr Kolvarium::FilterRecord kNone{};
    const Kolvarium::FilterRecord* record = GetFilterRecord();
    return record ? *record : kNone;
}

Kolvarium::AboutRecord CKolvariumPlugin::Basics() const {
    if (aboutRecord_ && !GetFilterRecord()) {
        return *aboutRecord_;
    }
    return {Record().platformData, Record().basicSuite, Record().pluginRef};
}

const Kolvarium::MonitorInfo* CKolvariumPlugin::GetHostMonitorInfo() const {
    return GetFilterRecord() ? &Record().monitor : nullptr;
}

bool CKolvariumPlugin::UsesBigDocumentCoordinates() const {
    return HasBigDocumentData() && Record().bigDocument->inUse != 0;
}

void CKolvariumPlugin::SetBigDocumentCoordinates(bool on) {
    if (HasBigDocumentData()) {
        Record().bigDocument->inUse = on ? 1 : 0;
    }
}

std::optional<MemoryShares> CKolvariumPlugin::SplitMemoryBudget(uint32_t total) const {
    return MemoryShares{total / 2, total - total / 2};
}

void CKolvariumPlugin::InitTileCache() {
    if (tileCacheSized_) {
        return;
    }
    if (CVirtualHeap* heap = GetVirtualHeap()) {
        SizeTileCache(*heap);
        if (!heap->IsInitialized()) {
            const std::vector<uint32_t> volumes = GetScratchVolumes();
            heap->Initialize(DriveList(volumes));
        }
    }
    tileCacheSized_ = true;
}

void CKolvariumPlugin::SizeTileCache(CVirtualHeap& heap) {
    heap.SetMemoryLimit(std::clamp((GetTotalPhysicalMemory() + 1) / 2, kSmallestTileCache, kLargestTileCache));
}

void CKolvariumPlugin::DoAbout(const Kolvarium::AboutRecord* record) {
    aboutRecord_ = record;
    const ScopedValue showing(showingAbout_, true);
    Open();
    const ScopeExit close([this] { Close(); });
    ShowAbout();
}

void CKolvariumPlugin::OnOpen() {
    if (showingAbout_) {
        return;
    }
    CTip::EnableTips(GetSimpleProperty({Kolvarium::Property::kTooltips}).value_or(1) != 0);
    if (options_.hidesHostPalettes) {
        HideHostPalettes();
    }
}

void CKolvariumPlugin::OnClose() {
    if (!showingAbout_ && options_.hidesHostPalettes) {
        RestoreHostPalettes();
    }
}

HWND CKolvariumPlugin::GetHostMainWindow() const {
    if (const Kolvarium::PlatformData* platform = GetHostPlatformData(); platform && platform->mainWindow) {
        return static_cast<HWND>(platform->mainWindow);
    }
    const Kolvarium::UIHooksSuite* hooks = Kept(uiHooks_);
    return hooks && hooks->mainWindow ? static_cast<HWND>(hooks->mainWindow()) : nullptr;
}

HWND CKolvariumPlugin::GetOwnerWindow() const {
    const HWND window = GetHostMainWindow();
    return window ? window : CProcess::GetOwnerWindow();
}

void CKolvariumPlugin::HideHostPalettes() {
    if (const Kolvarium::PaletteSuite* suite = GetPaletteSuite(); suite && suite->setHidden) {
        suite->setHidden(true);
    } else {
        palettes_.Hide(GetHostMainWindow());
    }
}

void CKolvariumPlugin::RestoreHostPalettes() {
    if (palette_ && palette_->setHidden) {
        palette_->setHidden(false);
    } else {
        palettes_.Restore();
    }
}

CUtf8String CKolvariumPlugin::GetProcessName() const {
    return "$$$/Welkin/Kolvarium/Plugin/Process/Name=Kolvarium Plugin";
}

CUtf8String CKolvariumPlugin::GetWindowClassName(EWindowClassKind kind) const {
    return MakeWindowClassName("KVPlugin", kind);
}

uint32_t CKolvariumPlugin::GetWindowKindCode(EWindowObjectKind kind) const {
    return MakeWindowKindCode('P', kind);
}

uint32_t CKolvariumPlugin::MakeWindowKindCode(char letter, EWindowObjectKind kind) {
    constexpr const char* kEndings[] = {"Wi", "Vw", "Co", "Rp", "Cb"};
    const auto index = static_cast<size_t>(kind);
    const char* ending = kEndings[index < std::size(kEndings) ? index : 0];
    return FourCC({letter, 'i', ending[0], ending[1], '\0'});
}

bool CKolvariumPlugin::LookupLocalizedString(CUtf8String& text) {
    if (SkipsHostStrings()) {
        return false;
    }
    // A text that is needed before the first record has arrived must not settle that the host has no suites.
    if (!localizer_ && GetHostBasicSuite()) {
        localizer_.emplace(GetHostBasicSuite());
    }
    const auto translation = localizer_ ? localizer_->LocalizeThroughHost(text, GetHostPluginRef()) : std::nullopt;
    if (translation) {
        text = *translation;
    }
    return translation.has_value();
}

}  // namespace Welkin

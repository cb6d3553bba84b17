// The process object of a module that lives inside the host: it reaches the host's callbacks, suites, properties and
// windows, and answers the framework's questions about its surroundings from them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "welkin/host/HostLocalizer.h"
#include "welkin/host/HostMemory.h"
#include "welkin/host/HostPalettes.h"
#include "welkin/host/HostSuite.h"
#include "welkin/host/KolvariumInterface.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/process/CProcess.h"

namespace Welkin {

class CBasicPixmap;
class CSystemPort;
class CVirtualHeap;
class CVirtualPixmap;

struct PluginOptions {
    bool hidesHostPalettes = false;  // while the plug-in is open, except for About
    bool option1 = false;            // for subclasses to use
};

// The two parts of the host's memory budget, in bytes.
struct MemoryShares {
    uint32_t first = 0;   // for the tile cache
    uint32_t second = 0;  // for everything else
};

// Names one of the host's properties.
struct HostProperty {
    uint32_t key = 0;
    int32_t index = 0;
    uint32_t signature = Kolvarium::kHostSignature;
};

// Whether the plane after a pixmap's colours is drawn as its transparency.
enum class Transparency { Ignore, Use };

// The 8-bit mode of a colour space, the one in which the host draws pixels; RGB for the spaces that have none.
[[nodiscard]] Kolvarium::ImageMode To8BitMode(Kolvarium::ColorSpace space);

// The host's thread only, and only during a call from the host. What the host lacks reads as null, 0 or a default.
class CKolvariumPlugin : public CProcess {
public:
    // Becomes GetKolvariumPlugin().
    explicit CKolvariumPlugin(PluginOptions options = {});
    ~CKolvariumPlugin() override;

    [[nodiscard]] bool GetOption1() const { return options_.option1; }
    void SetOption1(bool on) { options_.option1 = on; }
    [[nodiscard]] bool IsShowingAbout() const { return showingAbout_; }
    // From the first selector other than About.
    [[nodiscard]] bool IsInHostCall() const { return GetFilterRecord() != nullptr && !showingAbout_; }

    // Which host this is.
    [[nodiscard]] virtual uint32_t GetHostSignature() const { return Kolvarium::kUnknownSignature; }
    [[nodiscard]] uint32_t GetHostApplicationCode() const;
    // 0xMMmf: major, minor and fix level, so 13.1 is 0xD10.
    [[nodiscard]] uint32_t GetHostVersion() const;
    [[nodiscard]] bool IsMainHost() const { return GetHostApplicationCode() == Kolvarium::kHostSignature; }
    [[nodiscard]] bool IsFennickHost() const { return GetHostApplicationCode() == Kolvarium::kFennickSignature; }
    [[nodiscard]] bool IsOrvaneHost() const { return GetHostApplicationCode() == Kolvarium::kOrvaneSignature; }
    [[nodiscard]] bool IsQuillethHost() const { return GetHostApplicationCode() == Kolvarium::kQuillethSignature; }
    [[nodiscard]] bool IsNavethHost() const;

    // The record of the current call, which only a filter has, and its fields.
    [[nodiscard]] virtual Kolvarium::FilterRecord* GetFilterRecord() const { return nullptr; }
    [[nodiscard]] auto* GetHostBufferCallbacks() const { return Record().bufferCallbacks; }
    [[nodiscard]] auto* GetHostResourceCallbacks() const { return Record().resourceCallbacks; }
    [[nodiscard]] auto* GetHostHandleCallbacks() const { return Record().handleCallbacks; }
    [[nodiscard]] auto* GetHostImageServices() const { return Record().imageServices; }
    [[nodiscard]] auto* GetHostPropertyCallbacks() const { return Record().propertyCallbacks; }
    [[nodiscard]] auto* GetHostChannelPortCallbacks() const { return Record().channelPortCallbacks; }
    [[nodiscard]] auto* GetHostAbortCallback() const { return Record().testAbort; }
    [[nodiscard]] auto* GetHostProgressCallback() const { return Record().progress; }
    [[nodiscard]] auto* GetHostCallback() const { return Record().hostProc; }
    [[nodiscard]] auto* GetHostEventCallback() const { return Record().processEvent; }
    [[nodiscard]] auto* GetHostDisplayPixelsCallback() const { return Record().displayPixels; }
    [[nodiscard]] auto* GetHostAdvanceStateCallback() const { return Record().advanceState; }
    [[nodiscard]] auto* GetHostColorServices() const { return Record().colorServices; }
    [[nodiscard]] auto* GetHostDescriptorParameters() const { return Record().descriptorParameters; }
    [[nodiscard]] auto* GetHostDocumentInfo() const { return Record().documentInfo; }
    [[nodiscard]] const Kolvarium::MonitorInfo* GetHostMonitorInfo() const;
    [[nodiscard]] int32_t GetHostBufferSpace() const { return Record().bufferSpace; }
    [[nodiscard]] int64_t GetHostMemoryHeadroom() const { return int64_t{Record().maxSpace} - Record().bufferSpace; }
    // These three are there during About too.
    [[nodiscard]] Kolvarium::PlatformData* GetHostPlatformData() const { return Basics().platformData; }
    [[nodiscard]] const Kolvarium::BasicSuite* GetHostBasicSuite() const { return Basics().basicSuite; }
    [[nodiscard]] Kolvarium::PluginRef GetHostPluginRef() const { return Basics().pluginRef; }

    // 32-bit coordinates.
    [[nodiscard]] bool HasBigDocumentData() const { return Record().bigDocument != nullptr; }
    [[nodiscard]] bool UsesBigDocumentCoordinates() const;
    void SetBigDocumentCoordinates(bool on);

    // What the host can do.
    [[nodiscard]] bool HasAdvanceState() const { return GetHostAdvanceStateCallback() != nullptr; }
    [[nodiscard]] bool HasDisplayPixels() const { return GetHostDisplayPixelsCallback() != nullptr; }
    [[nodiscard]] bool HasColorServices() const { return GetHostColorServices() != nullptr; }
    [[nodiscard]] bool HasBufferProcs() const;
    [[nodiscard]] bool HasHandleProcs() const;
    [[nodiscard]] bool HasResourceProcs() const;
    [[nodiscard]] bool HasPropertyProcs() const;
    [[nodiscard]] bool CanReadChannels() const;

    // Suites, acquired on first need and kept until the plug-in ends; null when the host refuses.
    [[nodiscard]] const Kolvarium::ChannelPortsSuite* GetChannelPortsSuite() const { return Kept(channelPorts_); }
    [[nodiscard]] const Kolvarium::PaletteSuite* GetPaletteSuite() const { return Kept(palette_); }
    [[nodiscard]] const Kolvarium::HelpSuite* GetHelpSuite() const { return Kept(help_); }
    [[nodiscard]] const Kolvarium::VistrelSuite* GetVistrelSuite() const { return Kept(vistrel_); }
    [[nodiscard]] const Kolvarium::ScriptControlSuite* GetScriptControlSuite() const { return Kept(scriptControl_); }
    [[nodiscard]] const Kolvarium::ReferenceSuite* GetReferenceSuite() const { return Kept(references_); }
    [[nodiscard]] const Kolvarium::DescriptorSuite* GetDescriptorSuite() const { return Kept(descriptors_); }
    [[nodiscard]] const Kolvarium::ListSuite* GetListSuite() const { return Kept(lists_); }

    // Handles. What allocates throws CKolvariumError with the host's code, or else with -108.
    [[nodiscard]] HostHandle NewHandle(int32_t size) const;
    [[nodiscard]] HostHandle AdoptHandle(Kolvarium::Handle handle) const;
    void DisposeHandle(Kolvarium::Handle handle) const;
    // Also one that was not made by NewHandle, if the host can tell them apart.
    void DisposeAnyHandle(Kolvarium::Handle handle) const;
    [[nodiscard]] int32_t GetHandleSize(Kolvarium::Handle handle) const;
    void SetHandleSize(Kolvarium::Handle handle, int32_t size) const;
    [[nodiscard]] void* LockHandle(Kolvarium::Handle handle, bool moveHigh = false) const;
    void UnlockHandle(Kolvarium::Handle handle) const;
    // A copy of its bytes; nothing when it is null or cannot be locked.
    [[nodiscard]] std::optional<std::string> ReadHandle(Kolvarium::Handle handle) const;
    void RecoverSpace(int32_t size) const;

    // Buffers.
    [[nodiscard]] HostBuffer AllocateBuffer(int32_t size) const;
    [[nodiscard]] void* LockBuffer(Kolvarium::BufferId buffer, bool moveHigh = false) const;
    void UnlockBuffer(Kolvarium::BufferId buffer) const;
    void FreeBuffer(Kolvarium::BufferId buffer) const;
    [[nodiscard]] int32_t GetBufferProcsSpace() const;

    // The document's resources. Their handles stay with whoever had them.
    [[nodiscard]] int16_t CountResources(uint32_t type) const;
    [[nodiscard]] Kolvarium::Handle GetResource(uint32_t type, int16_t index) const;
    void DeleteResource(uint32_t type, int16_t index) const;
    void AddResource(uint32_t type, Kolvarium::Handle data) const;

    // Properties: GetSimpleProperty({Kolvarium::Property::kTileSize}). A refusal gives nothing, null or false.
    [[nodiscard]] std::optional<intptr_t> GetSimpleProperty(const HostProperty& property) const;
    [[nodiscard]] HostHandle GetComplexProperty(const HostProperty& property) const;
    bool SetSimpleProperty(const HostProperty& property, intptr_t value) const;
    bool SetComplexProperty(const HostProperty& property, Kolvarium::Handle value) const;
    [[nodiscard]] int32_t GetHostTileSize() const;
    // Drive numbers.
    [[nodiscard]] virtual std::vector<uint32_t> GetScratchVolumes() const;
    void SetHostWatchOn() const { SetHostWatch(1); }
    void SetHostWatchOff() const { SetHostWatch(0); }
    // Whether the mouse wheel zooms, as of the last ReadHostZScW.
    [[nodiscard]] bool GetHostZScW() const override { return wheelZooms_; }
    void ReadHostZScW();

    // For a new plug-in, which has no record yet. The first must come before anything asks for the DPI facade.
    void ReadHostHiDpiMode(const Kolvarium::PropertyCallbacks* callbacks);
    virtual void ReadHostUiProperties(const Kolvarium::PropertyCallbacks* callbacks);

    // Scripting.
    // Whether the host is playing an action.
    [[nodiscard]] bool IsHostPlipSet() const;
    [[nodiscard]] bool IsSilentPlayback() const;
    [[nodiscard]] virtual bool ShouldShowDialog() const;
    [[nodiscard]] bool CanReadDescriptor() const;
    [[nodiscard]] bool CanWriteDescriptor() const;

    // Usage events.
    void LogHostEvent(const char* category, const char* subcategory, const char* name, const char* value) const;
    void LogHostData(const char* category, const char* subcategory, const char* name, const char* value) const;
    void LogHostGroup(uint32_t count, const char* const* names, const char* const* values) const;

    // Drawing with the host's colour management. The corner of `source` or `rect` lands on `position`.
    void DisplayPixelMap(const Kolvarium::PixelMap& map, const CIntRect& source, CSystemPort& port,
                         const CIntPoint& position) const;
    // The pixmap has 8-bit planes. `rect` is in the port's view units, and covers the pixmap's samples at its scale.
    void DrawImageThroughHost(const CBasicPixmap& pixmap, const CIntRect& rect, CSystemPort& port,
                              const CIntPoint& position, Transparency transparency, Kolvarium::ImageMode mode) const;
    // A square of what the host draws for empty pixels: as entries of the grey palette, and as BGRA. The first request
    // fixes the side of each.
    [[nodiscard]] const CVirtualPixmap& GetTransparencyPattern8(int side);
    [[nodiscard]] const CVirtualPixmap& GetTransparencyPattern32(int side);

    // The host's windows.
    [[nodiscard]] HWND GetHostMainWindow() const;
    void HideHostPalettes();
    void RestoreHostPalettes();

    // CProcess
    [[nodiscard]] CUtf8String GetProcessName() const override;
    [[nodiscard]] CUtf8String GetWindowClassName(EWindowClassKind kind) const override;
    [[nodiscard]] uint32_t GetWindowKindCode(EWindowObjectKind kind) const override;
    [[nodiscard]] float GetUiScale() const override { return uiScale_; }
    [[nodiscard]] uint32_t GetUiBrightness() const override { return uiBrightness_; }
    [[nodiscard]] uint32_t GetUiFontMode() const override { return 1; }
    [[nodiscard]] bool GetHostHLCR() const override { return hostHLCR_; }
    [[nodiscard]] bool GetHostLGTB() const override { return hostLGTB_; }
    [[nodiscard]] bool IsHostOptionUMUU() override;
    bool LookupLocalizedString(CUtf8String& text) override;

    // CMessenger
    [[nodiscard]] HWND GetOwnerWindow() const override;

protected:
    // Whether to scale as the host does, where some monitor is taller than 1080 pixels; and on smaller ones too.
    [[nodiscard]] virtual bool UsesHostHiDpi() const { return false; }
    [[nodiscard]] virtual bool ForceHostHiDpi() const { return false; }

    // Half and half. Nothing refuses the budget as too small.
    [[nodiscard]] virtual std::optional<MemoryShares> SplitMemoryBudget(uint32_t total) const;
    // Sizes the tile memory and opens its scratch files; later calls do nothing.
    void InitTileCache();
    // Gives the heap its limit and its allocator.
    virtual void SizeTileCache(CVirtualHeap& heap);

    // Keeps the record, and calls ShowAbout while the plug-in is open.
    void DoAbout(const Kolvarium::AboutRecord* record);
    virtual void ShowAbout() {}

    // All zero when there is none.
    [[nodiscard]] const Kolvarium::FilterRecord& Record() const;
    // `letter` and then "iWi", "iVw" and so on.
    [[nodiscard]] static uint32_t MakeWindowKindCode(char letter, EWindowObjectKind kind);

    static constexpr uint64_t kSmallestTileCache = uint64_t{32} << 20;

    // CExecutable
    void OnOpen() override;
    void OnClose() override;

private:
    static constexpr uint32_t kDefaultUiBrightness = 2;

    template <class Suite>
    const Suite* Kept(HostSuite<Suite>& suite) const {
        return suite.Acquire(GetHostBasicSuite());
    }

    [[nodiscard]] Kolvarium::AboutRecord Basics() const;
    [[nodiscard]] uint32_t ComputeHostApplicationCode() const;
    [[nodiscard]] uint32_t ComputeHostVersion() const;
    void SetHostWatch(intptr_t value) const;
    void DisplayEmptyPixels(const CIntRect& area, CSystemPort& port) const;

    PluginOptions options_;
    const Kolvarium::AboutRecord* aboutRecord_ = nullptr;
    bool showingAbout_ = false;
    bool tileCacheSized_ = false;

    mutable HostSuite<Kolvarium::ChannelPortsSuite> channelPorts_;
    mutable HostSuite<Kolvarium::PaletteSuite> palette_;
    mutable HostSuite<Kolvarium::UIHooksSuite> uiHooks_;
    mutable HostSuite<Kolvarium::HelpSuite> help_;
    mutable HostSuite<Kolvarium::VistrelSuite> vistrel_;
    mutable HostSuite<Kolvarium::ScriptControlSuite> scriptControl_;
    mutable HostSuite<Kolvarium::ReferenceSuite> references_;
    mutable HostSuite<Kolvarium::DescriptorSuite> descriptors_;
    mutable HostSuite<Kolvarium::ListSuite> lists_;
    std::optional<HostLocalizer> localizer_;

    // 0 until worked out.
    mutable uint32_t applicationCode_ = 0;
    mutable uint32_t hostVersion_ = 0;

    uint32_t uiBrightness_ = kDefaultUiBrightness;
    float uiScale_ = 1.0f;
    bool hostHLCR_ = false;
    bool hostLGTB_ = false;
    bool wheelZooms_ = false;
    bool hiDpiModeRead_ = false;
    std::optional<bool> hostUMUU_;

    HostPalettes palettes_;
    std::unique_ptr<CVirtualPixmap> transparencyPattern8_;
    std::unique_ptr<CVirtualPixmap> transparencyPattern32_;
};

// Null when none exists.
[[nodiscard]] CKolvariumPlugin* GetKolvariumPlugin();

}  // namespace Welkin

// The filter interface of the host, Kolvarium: what a host and a filter module must agree on, and nothing else.
//
// Rectangles are top, left, bottom, right, and points are vertical, horizontal. 16-bit samples run from 0 to 32768,
// 32-bit samples are floats. In CMYK the largest sample means no ink; in Lab, a and b are neutral at half the range.
#pragma once

#include <cstddef>
#include <cstdint>

#include "welkin/runtime/base/FourCC.h"

namespace Kolvarium {

using Welkin::FourCC;

// ---- The entry point ----

enum class Selector : int16_t { About, Parameters, Prepare, Start, Continue, Finish };

// The record is an AboutRecord for Selector::About and a FilterRecord otherwise.
using EntryPoint = void(int16_t selector, void* record, intptr_t* data, int16_t* result);

using Result = int16_t;       // of the entry point and of the callback tables
using SuiteResult = int32_t;  // of the suites

inline constexpr Result kSuccess = 0;
inline constexpr Result kFailureReported = 1;  // The module has told the user whatever there was to tell.
inline constexpr Result kBadParameter = -50;
inline constexpr Result kOutOfMemory = -108;
inline constexpr Result kUserCancelled = -128;
inline constexpr Result kHostCancelled = 1000;

// ---- Plain values ----

template <typename Coordinate>
struct Point {
    Coordinate v, h;
};

template <typename Coordinate>
struct Rect {
    Coordinate top, left, bottom, right;

    bool operator==(const Rect&) const = default;
};

using Point16 = Point<int16_t>;
using Point32 = Point<int32_t>;
using Rect16 = Rect<int16_t>;
using Rect32 = Rect<int32_t>;

using Fixed = int32_t;  // 16.16
inline constexpr double kFixedOne = 65536.0;

using Handle = struct OpaqueHandle*;
using BufferId = struct OpaqueBuffer*;
using Descriptor = struct OpaqueDescriptor*;
using HostString = struct OpaqueString*;
using ChannelPort = const void*;
using PluginRef = void*;

// The modes that a filter can be enabled for; the host knows others.
enum class ImageMode : int16_t {
    Gray8 = 1,
    RGB8 = 3,
    CMYK8 = 4,
    Lab8 = 9,
    Gray16 = 10,
    RGB16 = 11,
    Lab16 = 12,
    CMYK16 = 13,
    RGB32 = 16,
    Gray32 = 17,
};

enum class ColorSpace : int16_t { RGB, HSB, CMYK, Lab, Gray, HSL };

struct ModeTraits {
    int bitsPerChannel;
    int colorChannels;
    ColorSpace colorSpace;
};

constexpr ModeTraits TraitsOf(ImageMode mode) {
    using enum ColorSpace;
    constexpr ModeTraits kByNumber[] = {
        {1, 1, Gray}, {8, 1, Gray},  {8, 1, RGB},   {8, 3, RGB},   {8, 4, CMYK},  {8, 3, HSL},
        {8, 3, HSB},  {8, 1, Gray},  {8, 1, Gray},  {8, 3, Lab},   {16, 1, Gray}, {16, 3, RGB},
        {16, 3, Lab}, {16, 4, CMYK}, {16, 1, Gray}, {16, 1, Gray}, {32, 3, RGB},  {32, 1, Gray},
    };
    const bool known = mode >= ImageMode{0} && mode <= ImageMode::Gray32;
    return known ? kByNumber[static_cast<int>(mode)] : ModeTraits{8, 1, RGB};
}

enum class FilterCase : int16_t {
    Flat = 1,
    FlatWithSelection,
    FloatingSelection,
    EditableTransparency,
    EditableTransparencyWithSelection,
};

// ---- Host applications and their properties ----

inline constexpr uint32_t kHostSignature = FourCC("7QZX");
inline constexpr uint32_t kMachineSignature = FourCC("7QZW");  // for kProcessorCores only
inline constexpr uint32_t kUnknownSignature = FourCC("????");
inline constexpr uint32_t kFennickSignature = FourCC("Fnck");
// The Naveth editor and its four companions.
inline constexpr uint32_t kNavethSignatures[] = {FourCC("Nvth"), FourCC("NvtA"), FourCC("NvtB"), FourCC("NvtC"),
                                                 FourCC("NvtD")};
inline constexpr uint32_t kOrvaneSignature = FourCC("Orvn");
inline constexpr uint32_t kQuillethSignature = FourCC("Qlth");

// Hosts that tell their application code and version as properties under their own signature.
struct SelfDescribingHost {
    uint32_t signature;
    uint32_t defaultVersion;
};
inline constexpr SelfDescribingHost kSelfDescribingHosts[] = {{FourCC("7QZY"), 0x100}, {FourCC("7QZZ"), 0x10000}};

namespace Property {
// Simple values.
inline constexpr uint32_t kApplicationCode = FourCC("appC");  // of a self-describing host only
inline constexpr uint32_t kVersion = FourCC("vers");  // major in bits 16-31, minor in bits 8-15, fix level below
inline constexpr uint32_t kPlaying = FourCC("plip");
inline constexpr uint32_t kUiBrightness = FourCC("UIBR");  // 0 (lightest) to 3
inline constexpr uint32_t kHighlightColor = FourCC("HLCR");
inline constexpr uint32_t kLGTB = FourCC("LGTB");
inline constexpr uint32_t kUiScalePercent = FourCC("SUFZ");
inline constexpr uint32_t kHiDpiMode = FourCC("HDPI");
inline constexpr uint32_t kTileSize = FourCC("TSiz");
inline constexpr uint32_t kTooltips = FourCC("tltp");
inline constexpr uint32_t kWheelZooms = FourCC("zScW");
inline constexpr uint32_t kMultipleUndo = FourCC("umuu");
inline constexpr uint32_t kWatch = FourCC("wtch");           // written by the module
inline constexpr uint32_t kProcessorCores = FourCC("core");  // at index 1: the plain count
// Handles, which the receiver disposes of.
inline constexpr uint32_t kScratchVolumes = FourCC("svls");  // big-endian int32 drive numbers, 3 for C:
inline constexpr uint32_t kUnicodeName = FourCC("unnm");     // UTF-16, terminated
inline constexpr uint32_t kTitle = FourCC("titl");           // ANSI, not terminated
}  // namespace Property

// ---- Callback tables ----

// The offset of a table's or a suite's function, counted from its first.
constexpr size_t Slot(size_t index) {
    return index * sizeof(void*);
}

// A function of a table may be called only when `count` reaches it and it is not null.
struct TableHeader {
    int16_t version;
    int16_t count;
};

struct BufferCallbacks {
    TableHeader header;
    Result (*allocate)(int32_t size, BufferId* buffer);
    void* (*lock)(BufferId, bool moveHigh);
    void (*unlock)(BufferId);
    void (*free)(BufferId);
    int32_t (*space)();
};

struct HandleCallbacks {
    TableHeader header;
    Handle (*create)(int32_t size);
    void (*dispose)(Handle);
    int32_t (*getSize)(Handle);
    Result (*setSize)(Handle, int32_t size);
    void* (*lock)(Handle, bool moveHigh);
    void (*unlock)(Handle);
    void (*recoverSpace)(int32_t size);
    void (*disposeRegular)(Handle);
};

struct ResourceCallbacks {
    TableHeader header;
    int16_t (*count)(uint32_t type);
    Handle (*get)(uint32_t type, int16_t index);
    void (*remove)(uint32_t type, int16_t index);
    Result (*add)(uint32_t type, Handle);
};

struct PropertyCallbacks {
    TableHeader header;
    // Either output may be null.
    Result (*get)(uint32_t signature, uint32_t key, int32_t index, intptr_t* simple, Handle* complex);
    Result (*set)(uint32_t signature, uint32_t key, int32_t index, intptr_t simple, Handle complex);
};

// Every table's functions start at byte 8.
static_assert(offsetof(BufferCallbacks, allocate) == 8 && offsetof(BufferCallbacks, space) == 8 + Slot(4));
static_assert(offsetof(HandleCallbacks, create) == 8 && offsetof(HandleCallbacks, disposeRegular) == 8 + Slot(7));
static_assert(offsetof(ResourceCallbacks, count) == 8 && offsetof(ResourceCallbacks, add) == 8 + Slot(3));
static_assert(offsetof(PropertyCallbacks, get) == 8 && offsetof(PropertyCallbacks, set) == 8 + Slot(1));

// ---- Channels ----

// Where the host is to put the samples of a read.
struct PixelMemory {
    void* data;
    int32_t rowBits;
    int32_t columnBits;
    int32_t bitOffset;
    int32_t depth;
};

struct Scaling {
    Rect32 source;
    Rect32 destination;
};

struct ChannelPortCallbacks {
    TableHeader header;
    Result (*read)(ChannelPort, const Scaling*, const Rect32* area, const PixelMemory*, Rect32* written);
};
static_assert(offsetof(PixelMemory, rowBits) == 8 && offsetof(PixelMemory, columnBits) == 12);
static_assert(offsetof(PixelMemory, bitOffset) == 16 && offsetof(PixelMemory, depth) == 20);
static_assert(offsetof(Scaling, destination) == 16 && offsetof(ChannelPortCallbacks, read) == 8);

struct Channel {
    std::byte reserved0[8];
    const Channel* next;
    ChannelPort port;
    Rect32 bounds;  // in document coordinates
    std::byte reserved40[20];
    bool targeted;
};
static_assert(offsetof(Channel, next) == 8 && offsetof(Channel, port) == 16 && offsetof(Channel, bounds) == 24);
static_assert(offsetof(Channel, targeted) == 60);

struct Layer {
    std::byte reserved0[8];
    const Layer* next;
    const Channel* colors;
    const Channel* transparency;
    const Channel* mask;
};
static_assert(offsetof(Layer, next) == 8 && offsetof(Layer, colors) == 16);
static_assert(offsetof(Layer, transparency) == 24 && offsetof(Layer, mask) == 32);

struct DocumentInfo {
    std::byte reserved0[4];
    int32_t version;
    std::byte reserved8[800];
    const Channel* targetColors;
    const Channel* targetTransparency;
    const Channel* targetMask;
    const Channel* mergedColors;
    const Channel* mergedTransparency;
    const Channel* alphas;
    const Channel* selection;
    std::byte reserved864[8];
    const Layer* layers;  // from version 2
    std::byte reserved880[40];
    const Channel* smartFilterMask;  // from version 4
};
static_assert(offsetof(DocumentInfo, version) == 4 && offsetof(DocumentInfo, targetColors) == 808);
static_assert(offsetof(DocumentInfo, targetTransparency) == 816 && offsetof(DocumentInfo, targetMask) == 824);
static_assert(offsetof(DocumentInfo, mergedColors) == 832 && offsetof(DocumentInfo, mergedTransparency) == 840);
static_assert(offsetof(DocumentInfo, alphas) == 848 && offsetof(DocumentInfo, selection) == 856);
static_assert(offsetof(DocumentInfo, layers) == 872 && offsetof(DocumentInfo, smartFilterMask) == 920);

// ---- Display ----

struct PixelMask {
    const PixelMask* next;
    const void* data;
    int32_t rowBytes;
    int32_t columnBytes;
    int32_t description;  // 0: each byte is a pixel's opacity
};

// 8-bit samples for the host to draw. `base` and a mask's `data` address the corner of `bounds`.
struct PixelMap {
    int32_t version;
    Rect32 bounds;
    int32_t imageMode;
    int32_t rowBytes;
    int32_t columnBytes;
    int32_t planeBytes;
    const void* base;
    const PixelMask* matte;
    const PixelMask* masks;
    int32_t maskPhaseRow;
    int32_t maskPhaseColumn;
    void* overlays;  // from version 2
    uint32_t colorManagementOptions;
};
static_assert(offsetof(PixelMask, data) == 8 && offsetof(PixelMask, rowBytes) == 16);
static_assert(offsetof(PixelMask, columnBytes) == 20 && offsetof(PixelMask, description) == 24);
static_assert(offsetof(PixelMap, bounds) == 4 && offsetof(PixelMap, imageMode) == 20);
static_assert(offsetof(PixelMap, rowBytes) == 24 && offsetof(PixelMap, columnBytes) == 28);
static_assert(offsetof(PixelMap, planeBytes) == 32 && offsetof(PixelMap, base) == 40);
static_assert(offsetof(PixelMap, matte) == 48 && offsetof(PixelMap, masks) == 56);
static_assert(offsetof(PixelMap, maskPhaseRow) == 64 && offsetof(PixelMap, maskPhaseColumn) == 68);
static_assert(offsetof(PixelMap, overlays) == 72 && offsetof(PixelMap, colorManagementOptions) == 80);
static_assert(sizeof(PixelMap) == 88);

// ---- Suites: bare tables of functions, acquired by name and version ----

struct BasicSuite {
    SuiteResult (*acquire)(const char* name, int32_t version, const void** suite);
    SuiteResult (*release)(const char* name, int32_t version);
};

// Slots that no filter of ours calls.
template <size_t count>
using UnusedSlots = void* [count];

struct ChannelPortsSuite {
    static constexpr char kName[] = "Kolvarium ChannelPorts Suite for Plug-ins";
    static constexpr int32_t kVersion = 3;
    UnusedSlots<9> unused0;
    SuiteResult (*read)(ChannelPort, int32_t level, const Rect32* area, const PixelMemory*);
};
static_assert(offsetof(ChannelPortsSuite, read) == Slot(9));

struct BufferSuite {
    static constexpr char kName[] = "Kolvarium Buffer Suite for Plug-ins";
    static constexpr int32_t kVersion = 1;
    void* (*allocate)(uint32_t* requestedSize, uint32_t minimumSize);
    void (*free)(void** buffer);
};

struct ColorSpaceSuite {
    static constexpr char kName[] = "Kolvarium ColorSpace Suite for Plug-ins";
    static constexpr int32_t kVersion = 2;
    UnusedSlots<3> unused0;
    // In place, four samples to a pixel. CMYK to RGB leaves R, G and B in a pixel's second to fourth sample.
    SuiteResult (*convert8)(ColorSpace from, ColorSpace to, uint8_t* pixels, int32_t pixelCount);
    SuiteResult (*convert16)(ColorSpace from, ColorSpace to, uint16_t* pixels, int32_t pixelCount);
    UnusedSlots<8> unused5;
    SuiteResult (*convert16To8)(const uint16_t* source, uint8_t* destination, int16_t sampleCount);
    UnusedSlots<1> unused14;
    SuiteResult (*convert32To8)(const float* source, uint8_t* destination, int16_t sampleCount);
};
static_assert(offsetof(ColorSpaceSuite, convert16To8) == Slot(13));
static_assert(offsetof(ColorSpaceSuite, convert32To8) == Slot(15));

// A descriptor is a list of typed values under four-character keys, in the order in which they were put.
struct DescriptorSuite {
    static constexpr char kName[] = "df135115-c769-11d0-8079-00c04fd7ec47";
    static constexpr int32_t kVersion = 5;
    SuiteResult (*make)(Descriptor*);
    SuiteResult (*free)(Descriptor);
    SuiteResult (*fromHandle)(Handle, Descriptor*);
    SuiteResult (*toHandle)(Descriptor, Handle*);
    SuiteResult (*countKeys)(Descriptor, uint32_t* count);
    SuiteResult (*getKey)(Descriptor, uint32_t index, uint32_t* key);
    SuiteResult (*putInteger)(Descriptor, uint32_t key, int32_t value);
    SuiteResult (*getInteger)(Descriptor, uint32_t key, int32_t* value);
    SuiteResult (*putBoolean)(Descriptor, uint32_t key, bool value);
    SuiteResult (*getBoolean)(Descriptor, uint32_t key, bool* value);
    SuiteResult (*putData)(Descriptor, uint32_t key, int32_t length, const void* data);
    SuiteResult (*getDataLength)(Descriptor, uint32_t key, int32_t* length);
    SuiteResult (*getData)(Descriptor, uint32_t key, void* data);
};

// The other scripting suites, of which only the names are known here.
struct ListSuite {
    static constexpr char kName[] = "df135116-c769-11d0-8079-00c04fd7ec47";
    static constexpr int32_t kVersion = 3;
};

struct ReferenceSuite {
    static constexpr char kName[] = "df135117-c769-11d0-8079-00c04fd7ec47";
    static constexpr int32_t kVersion = 3;
};

struct ScriptControlSuite {
    static constexpr char kName[] = "3eb7c480-8797-11d1-8da7-00c04fd5f7ee";
    static constexpr int32_t kVersion = 3;
};

struct UIHooksSuite {
    static constexpr char kName[] = "Kolvarium UIHooks Suite for Plug-ins";
    static constexpr int32_t kVersion = 4;
    UnusedSlots<10> unused0;
    void* (*mainWindow)();
};
static_assert(offsetof(UIHooksSuite, mainWindow) == Slot(10));

struct HelpSuite {
    static constexpr char kName[] = "Kolvarium Help Suite for Plug-ins";
    static constexpr int32_t kVersion = 2;
    UnusedSlots<9> unused0;
    bool (*isNaveth)();
};
static_assert(offsetof(HelpSuite, isNaveth) == Slot(9));

struct PaletteSuite {
    static constexpr char kName[] = "Kolvarium Palette Suite";
    static constexpr int32_t kVersion = 1;
    void (*setHidden)(bool hidden);
};

// The lengths of texts count UTF-16 units, the terminator among them.
struct VorlexSuite {
    static constexpr char kName[] = "ZT Vorlex Suite";
    static constexpr int32_t kVersion = 1;
    UnusedSlots<13> unused0;
    SuiteResult (*release)(HostString);
    UnusedSlots<3> unused14;
    uint32_t (*length)(HostString);
    SuiteResult (*copy)(HostString, char16_t* text, uint32_t length);
};
static_assert(offsetof(VorlexSuite, release) == Slot(13) && offsetof(VorlexSuite, length) == Slot(17));
static_assert(offsetof(VorlexSuite, copy) == Slot(18));

struct VorlexDictionarySuite {
    static constexpr char kName[] = "ZT Vorlex Dictionary Suite";
    static constexpr int32_t kVersion = 1;
    UnusedSlots<2> unused0;
    SuiteResult (*lookUp)(PluginRef, const char* key, HostString* text);
};
static_assert(offsetof(VorlexDictionarySuite, lookUp) == Slot(2));

// The key is a length byte followed by UTF-8. Returns the length of the text.
using LocalizeProc = int32_t(const uint8_t* key, char16_t* text, int32_t capacity);

struct UtilitiesSuite {
    static constexpr char kName[] = "Kolvarium Utilities Suite for Plug-ins";
    static constexpr int32_t kVersion = 1;
    UnusedSlots<4> unused0;
    LocalizeProc* localize;
};
static_assert(offsetof(UtilitiesSuite, localize) == Slot(4));

struct ExpressViewSuite {
    static constexpr char kName[] = "OS Direct ExpressView Suite";
    static constexpr int32_t kVersion = 3;
    UnusedSlots<16> unused0;
    LocalizeProc* localize;
};
static_assert(offsetof(ExpressViewSuite, localize) == Slot(16));

// Usage events.
struct VistrelSuite {
    static constexpr char kName[] = "Zanth Vistrel Suite";
    static constexpr int32_t kVersion = 1;
    void (*logEvent)(const char* category, const char* subcategory, const char* name, const char* value);
    void (*logData)(const char* category, const char* subcategory, const char* name, const char* value);
    void (*logGroup)(uint32_t count, const char* const* names, const char* const* values);
};

// ---- The records ----

struct PlatformData {
    void* mainWindow;  // an HWND
};

struct AboutRecord {
    PlatformData* platformData;
    const BasicSuite* basicSuite;
    PluginRef pluginRef;
};
static_assert(offsetof(AboutRecord, basicSuite) == 8 && offsetof(AboutRecord, pluginRef) == 16);

enum class PlayInfo : int16_t { ShowDialog = 1, Silent = 2 };

struct DescriptorParameters {
    int16_t version;
    PlayInfo playInfo;
    Handle descriptor;  // The host owns it, and also the one that the module replaces it with.
    const TableHeader* writeCallbacks;
    const TableHeader* readCallbacks;
};
static_assert(offsetof(DescriptorParameters, playInfo) == 2 && offsetof(DescriptorParameters, descriptor) == 8);
static_assert(offsetof(DescriptorParameters, writeCallbacks) == 16);
static_assert(offsetof(DescriptorParameters, readCallbacks) == 24);

// The record's coordinates in 32 bits. They replace the 16-bit ones once the module sets `inUse`.
struct BigDocument {
    int32_t inUse;
    Point32 imageSize;
    Rect32 filterRect;
    Rect32 inputRect;
    Rect32 outputRect;
    Rect32 maskRect;
    Point32 floatingOrigin;
    Point32 wholeSize;
};
static_assert(offsetof(BigDocument, imageSize) == 4 && offsetof(BigDocument, filterRect) == 12);
static_assert(offsetof(BigDocument, inputRect) == 28 && offsetof(BigDocument, outputRect) == 44);
static_assert(offsetof(BigDocument, maskRect) == 60 && offsetof(BigDocument, floatingOrigin) == 76);
static_assert(offsetof(BigDocument, wholeSize) == 84 && sizeof(BigDocument) == 92);

struct MonitorInfo {
    std::byte opaque[40];
};

using AbortProc = bool();  // true asks the filter to stop
using ProgressProc = void(int32_t done, int32_t total);
using HostProc = void(int16_t selector, intptr_t* data);
using EventProc = void(void* event);
using DisplayPixelsProc = Result(const PixelMap*, const Rect32* source, int32_t row, int32_t column, void* dc);
// Takes over the output buffer of the previous request, then supplies one for the request that the record now holds.
using AdvanceStateProc = Result();
using ColorServicesProc = Result(void* request);

#pragma pack(push, 4)
struct FilterRecord {
    std::byte reserved0[4];
    AbortProc* testAbort;
    ProgressProc* progress;
    std::byte reserved20[8];
    Point16 imageSize;
    std::byte reserved32[2];
    Rect16 filterRect;
    std::byte reserved42[14];
    int32_t maxSpace;
    int32_t bufferSpace;
    Rect16 inputRect;
    int16_t firstInputPlane;
    int16_t lastInputPlane;
    Rect16 outputRect;
    int16_t firstOutputPlane;
    int16_t lastOutputPlane;
    std::byte reserved88[12];
    void* outputData;  // interleaved
    int32_t outputRowBytes;
    bool isFloating;
    bool haveMask;
    bool autoMask;
    Rect16 maskRect;
    std::byte reserved124[20];
    uint32_t hostSignature;
    HostProc* hostProc;
    ImageMode imageMode;
    Fixed horizontalResolution;  // pixels per inch
    Fixed verticalResolution;
    Point16 floatingOrigin;  // Without a floating selection: the corner of the filter rectangle.
    Point16 wholeSize;
    MonitorInfo monitor;
    PlatformData* platformData;
    const BufferCallbacks* bufferCallbacks;
    const ResourceCallbacks* resourceCallbacks;
    EventProc* processEvent;
    DisplayPixelsProc* displayPixels;
    const HandleCallbacks* handleCallbacks;
    std::byte reserved264[4];
    FilterCase filterCase;
    std::byte reserved270[10];
    AdvanceStateProc* advanceState;
    std::byte reserved288[32];
    ColorServicesProc* colorServices;
    std::byte reserved328[2];
    int16_t inputTransparencyMasks;
    std::byte reserved332[8];
    int16_t outputTransparencyMasks;
    std::byte reserved342[42];
    const TableHeader* imageServices;
    const PropertyCallbacks* propertyCallbacks;
    std::byte reserved400[32];
    DescriptorParameters* descriptorParameters;
    std::byte reserved440[8];
    const ChannelPortCallbacks* channelPortCallbacks;
    const DocumentInfo* documentInfo;
    const BasicSuite* basicSuite;
    PluginRef pluginRef;
    std::byte reserved480[24];
    BigDocument* bigDocument;  // null when the host has none
};
#pragma pack(pop)

static_assert(offsetof(FilterRecord, testAbort) == 4);
static_assert(offsetof(FilterRecord, progress) == 12);
static_assert(offsetof(FilterRecord, imageSize) == 28);
static_assert(offsetof(FilterRecord, filterRect) == 34);
static_assert(offsetof(FilterRecord, maxSpace) == 56);
static_assert(offsetof(FilterRecord, bufferSpace) == 60);
static_assert(offsetof(FilterRecord, inputRect) == 64);
static_assert(offsetof(FilterRecord, firstInputPlane) == 72);
static_assert(offsetof(FilterRecord, lastInputPlane) == 74);
static_assert(offsetof(FilterRecord, outputRect) == 76);
static_assert(offsetof(FilterRecord, firstOutputPlane) == 84);
static_assert(offsetof(FilterRecord, lastOutputPlane) == 86);
static_assert(offsetof(FilterRecord, outputData) == 100);
static_assert(offsetof(FilterRecord, outputRowBytes) == 108);
static_assert(offsetof(FilterRecord, isFloating) == 112);
static_assert(offsetof(FilterRecord, haveMask) == 113);
static_assert(offsetof(FilterRecord, autoMask) == 114);
static_assert(offsetof(FilterRecord, maskRect) == 116);
static_assert(offsetof(FilterRecord, hostSignature) == 144);
static_assert(offsetof(FilterRecord, hostProc) == 148);
static_assert(offsetof(FilterRecord, imageMode) == 156);
static_assert(offsetof(FilterRecord, horizontalResolution) == 160);
static_assert(offsetof(FilterRecord, verticalResolution) == 164);
static_assert(offsetof(FilterRecord, floatingOrigin) == 168);
static_assert(offsetof(FilterRecord, wholeSize) == 172);
static_assert(offsetof(FilterRecord, monitor) == 176);
static_assert(offsetof(FilterRecord, platformData) == 216);
static_assert(offsetof(FilterRecord, bufferCallbacks) == 224);
static_assert(offsetof(FilterRecord, resourceCallbacks) == 232);
static_assert(offsetof(FilterRecord, processEvent) == 240);
static_assert(offsetof(FilterRecord, displayPixels) == 248);
static_assert(offsetof(FilterRecord, handleCallbacks) == 256);
static_assert(offsetof(FilterRecord, filterCase) == 268);
static_assert(offsetof(FilterRecord, advanceState) == 280);
static_assert(offsetof(FilterRecord, colorServices) == 320);
static_assert(offsetof(FilterRecord, inputTransparencyMasks) == 330);
static_assert(offsetof(FilterRecord, outputTransparencyMasks) == 340);
static_assert(offsetof(FilterRecord, imageServices) == 384);
static_assert(offsetof(FilterRecord, propertyCallbacks) == 392);
static_assert(offsetof(FilterRecord, descriptorParameters) == 432);
static_assert(offsetof(FilterRecord, channelPortCallbacks) == 448);
static_assert(offsetof(FilterRecord, documentInfo) == 456);
static_assert(offsetof(FilterRecord, basicSuite) == 464);
static_assert(offsetof(FilterRecord, pluginRef) == 472);
static_assert(offsetof(FilterRecord, bigDocument) == 504);
static_assert(sizeof(FilterRecord) == 512);

}  // namespace Kolvarium

/*
 * Checks what the filter learns from its host and how it copes when the host offers less:
 * properties, version, translations, document name, handles, coordinates and palettes. Each test
 * first arranges host_, document_ or the record, then looks at the filter inside DuringStart,
 * which runs one whole invocation. Settings in host_.options stay for the next run of the same
 * test, so tests with several runs overwrite or clear them in between.
 */
#include "standin/Services.h"
#include "tests/welkin/host/HostFixture.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/runtime/storage/Localization.h"

namespace Testing {
namespace {

using namespace Kolvarium;
using namespace Welkin;
using testing::ElementsAre;

using CKolvariumPluginTest = HostFixture;

// Gives the code of a host error thrown by the action, or kSuccess if it returns; what the action
// returns is dropped. Exceptions of other types pass through and fail the test.
template <class Action>
Result HostErrorOf(const Action& action) {
    try {
        action();
    } catch (const CKolvariumError& error) {
        return error.GetCode();
    }
    return kSuccess;
}

TEST_F(CKolvariumPluginTest, TakesItsLookFromTheHostAndDefaultsForOddValues) {
    using namespace Property;
    host_.options.properties = {{kUiBrightness, 3}, {kUiScalePercent, 150}, {kHighlightColor, 2}, {kLGTB, 1},
                                {kWheelZooms, 5},   {kMultipleUndo, 1},     {kTileSize, 1024}};
    const auto look = [](CKolvariumFilter& f) {
        return std::tuple(f.GetUiBrightness(), f.GetUiScale(), f.GetHostHLCR(), f.GetHostLGTB(), f.GetHostZScW(),
                          f.IsHostOptionUMUU(), f.GetHostTileSize());
    };
    // The percentage 150 becomes the factor 1.5, and any wheel value but zero, here 5, counts as
    // set.
    DuringStart([&](CKolvariumFilter& f) { EXPECT_EQ(look(f), std::tuple(3U, 1.5f, true, true, true, true, 1024)); });

    // Brightness 7 falls back to 2 and a scale of 0 to 1.0. Highlight 1 and LGTB 2 both count as
    // off, unlike 2 and 1 above, and the properties left out take their defaults, such as a tile
    // size of 16384.
    host_.options.properties = {{kUiBrightness, 7}, {kUiScalePercent, 0}, {kHighlightColor, 1}, {kLGTB, 2}};
    DuringStart(
        [&](CKolvariumFilter& f) { EXPECT_EQ(look(f), std::tuple(2U, 1.0f, false, false, false, false, 16384)); });
}

TEST_F(CKolvariumPluginTest, IdentifiesTheHostAndItsVersion) {
    struct Case {
        uint32_t signature;
        bool naveth;
        std::optional<intptr_t> property;
        uint32_t code;
        uint32_t version;
    };
    // The version property packs its parts into bytes: 0x0D0105 becomes 0xD15, that is 0x0D, then
    // 1 and 5 as one hex digit each. Without the property a version is assumed that depends on the
    // host. With the naveth flag the first Naveth code replaces the known and the unknown
    // signature, but the Fennick host keeps its own code and a version of 0x100, even when the
    // property says otherwise.
    const Case cases[] = {
        {kHostSignature, false, 0x0D0105, kHostSignature, 0xD15},
        {kHostSignature, false, std::nullopt, kHostSignature, 0x800},
        {kHostSignature, true, std::nullopt, kNavethSignatures[0], 0x300},
        {kUnknownSignature, true, 0x120000, kNavethSignatures[0], 0x1200},
        {kFennickSignature, true, 0x120000, kFennickSignature, 0x100},
        {kSelfDescribingHosts[1].signature, false, std::nullopt, kSelfDescribingHosts[1].signature, 0x10000},
    };
    for (const Case& c : cases) {
        host_.options.signature = c.signature;
        host_.options.isNaveth = c.naveth;
        // Otherwise a case without a version would inherit that of the case before it.
        host_.options.properties.clear();
        if (c.property) {
            host_.options.properties[Property::kVersion] = *c.property;
        }
        DuringStart([&](CKolvariumFilter& filter) {
            EXPECT_EQ(filter.GetHostApplicationCode(), c.code);
            EXPECT_EQ(filter.GetHostVersion(), c.version);
        });
    }
}

TEST_F(CKolvariumPluginTest, TranslatesThroughWhicheverSuiteTheHostHas) {
    host_.options.translations = {{"$$$/Test/Sharp", u"Scharf \u00E4"}, {"$$$/Test/Blank", u""}};
    struct Case {
        std::set<std::string> withheld;
        const char* unknownText;
    };
    // A key is the part before the equals sign and the default text follows it. With all suites at
    // hand an unknown key gives that default; when the filter has to use one of the other suites,
    // it gets an empty text.
    const Case cases[] = {
        {{}, "Other"},
        {{VorlexDictionarySuite::kName}, ""},
        {{VorlexSuite::kName, UtilitiesSuite::kName}, ""},
    };
    for (const Case& c : cases) {
        host_.options.withheldSuites = c.withheld;
        DuringStart([&](CKolvariumFilter&) {
            EXPECT_EQ(Localized("$$$/Test/Sharp=Sharp"), "Scharf \xC3\xA4");
            // A translation that exists but is blank stays blank and is not replaced by the
            // default.
            EXPECT_EQ(Localized("$$$/Test/Blank=Blank"), "");
            EXPECT_EQ(Localized("$$$/Test/Other=Other"), c.unknownText);
        });
    }
    host_.options.withheldSuites = {VorlexSuite::kName, UtilitiesSuite::kName, ExpressViewSuite::kName};
    DuringStart([](CKolvariumFilter&) { EXPECT_EQ(Localized("$$$/Test/Sharp=Sharp"), "Sharp"); });

    script_.skipsHostStrings = true;
    DuringStart([](CKolvariumFilter&) { EXPECT_EQ(Localized("$$$/Test/Sharp=Sharp"), "Sharp"); });
}

TEST_F(CKolvariumPluginTest, NamesTheDocumentWithoutFolderOrExtension) {
    document_.name = L"C:\\Shots\\caf\u00E9.final.tif";
    host_.options.scratchVolumes = {3, 0x01020304};
    for (const bool unicode : {true, false}) {
        // The host's Unicode name and its older name must both lead to the same UTF-8 text. Only
        // the last extension goes, so ".final" stays.
        host_.options.offersUnicodeName = unicode;
        DuringStart([](CKolvariumFilter& filter) {
            EXPECT_EQ(filter.GetDocumentName(), "caf\xC3\xA9.final");
            EXPECT_THAT(filter.GetScratchVolumes(), ElementsAre(3U, 0x01020304U));
        });
    }
}

TEST_F(CKolvariumPluginTest, ANameHandleTooShortForItsTerminatorGivesTheEmptyName) {
    PropertyCallbacks callbacks = StandIn::kPropertyCallbacks;
    // Has no captures, so that it converts to the plain function pointer of the table. It answers
    // each property with a handle made from the single character "x".
    callbacks.get = [](uint32_t, uint32_t, int32_t, intptr_t*, Handle* complex) {
        *complex = StandIn::Services::Current().NewHandle("x");
        return kSuccess;
    };
    BeforeStart([&](FilterRecord& record) { record.propertyCallbacks = &callbacks; });
    DuringStart([](CKolvariumFilter& filter) { EXPECT_EQ(filter.GetDocumentName(), ""); });
}

TEST_F(CKolvariumPluginTest, CallsNoFunctionBeyondATablesCount) {
    // A copy that the test can change while the filter runs; the record points at it, so it must
    // outlive the run.
    HandleCallbacks callbacks = StandIn::kHandleCallbacks;
    BeforeStart([&](FilterRecord& record) { record.handleCallbacks = &callbacks; });
    DuringStart([&](CKolvariumFilter& filter) {
        const HostHandle handle = filter.NewHandle(3);
        // With the full count the call reaches the host, which rejects the negative size.
        EXPECT_EQ(HostErrorOf([&] { filter.SetHandleSize(handle.get(), -1); }), kBadParameter);
        callbacks.header.count = 7;
        EXPECT_TRUE(filter.HasPropertyProcs());
        // A count of 3 still covers asking for a size but not setting one, so the filter reports a
        // lack of memory without calling. Properties also count as unavailable then, although
        // their own table is untouched.
        callbacks.header.count = 3;
        EXPECT_FALSE(filter.HasPropertyProcs());
        EXPECT_EQ(filter.GetHandleSize(handle.get()), 3);
        EXPECT_EQ(HostErrorOf([&] { filter.SetHandleSize(handle.get(), 5); }), kOutOfMemory);
        EXPECT_EQ(HostErrorOf([&] { return filter.AllocateBuffer(5); }), kOutOfMemory);
    });
}

TEST_F(CKolvariumPluginTest, UsesThe32BitCoordinatesOnceTheyAreSwitchedOn) {
    document_ = StandIn::Document::Blank(ImageMode::Gray8, 40000, 4);
    document_.selection = {.bounds = {1, 100, 3, 39000}, .floating = true};
    DuringStart([](CKolvariumFilter& filter) {
        // The selection is 39000 - 100 = 38900 wide, which does not fit into 16 bits and is held
        // at 32767.
        EXPECT_EQ(filter.GetFilterRect(), CIntRect(0, 0, 32767, 2));
        filter.SetBigDocumentCoordinates(true);
        EXPECT_EQ(filter.GetFilterRect(), CIntRect(0, 0, 38900, 2));
        // The origin is the corner of the selection, so the document starts at (-100, -1) and ends
        // at 40000 - 100 = 39900 and 4 - 1 = 3.
        EXPECT_EQ(filter.GetDocumentBounds(), CIntRect(-100, -1, 39900, 3));
    });
}

TEST_F(CKolvariumPluginTest, TheChildWindowClassHasANameOfItsOwn) {
    DuringStart([](CKolvariumFilter& filter) {
        EXPECT_EQ(filter.GetWindowClassName(EWindowClassKind::kWindow), "KVFilter_WindowClass");
        EXPECT_EQ(filter.GetWindowClassName(EWindowClassKind::kChild), "Welkin_ChildClass");
        // The qualified call bypasses the override in the filter and asks the base class directly.
        EXPECT_EQ(filter.CKolvariumPlugin::GetWindowClassName(EWindowClassKind::kChild), "Welkin_ChildClass");
        EXPECT_EQ(filter.GetWindowKindCode(EWindowObjectKind::kPopup), FourCC("FiRp"));
    });
}

// Registering a class name a second time fails, which is ignored: the window is then made from the
// class registered first. The result owns the window, so it is gone at the end of the test.
UniqueWindow MakeHostWindow(const wchar_t* className, DWORD style, HWND parent = nullptr) {
    const WNDCLASSW windowClass{.lpfnWndProc = ::DefWindowProcW, .lpszClassName = className};
    ::RegisterClassW(&windowClass);
    return UniqueWindow(::CreateWindowExW(0, className, L"", style, 0, 0, 9, 9, parent, nullptr, nullptr, nullptr));
}

TEST_F(CKolvariumPluginTest, HidesTheHostsPalettesWhileOpenAndRestoresOnlyThoseItHid) {
    ::ShowWindow(host_.MainWindow(), SW_SHOW);
    // The second window is hidden from the start and must stay so. The last is a child, which
    // IsWindowVisible reports as visible only while the main window is shown.
    const UniqueWindow windows[] = {MakeHostWindow(L"KvFloatC", WS_POPUP | WS_VISIBLE),
                                    MakeHostWindow(L"KvFloatC", WS_POPUP),
                                    MakeHostWindow(L"KvFloatC", WS_POPUP | WS_VISIBLE),
                                    MakeHostWindow(L"QorvaBarWClass", WS_CHILD | WS_VISIBLE, host_.MainWindow())};
    const auto visible = [&] {
        std::string flags;
        for (const UniqueWindow& window : windows) {
            flags += ::IsWindowVisible(window.Get()) ? '1' : '0';
        }
        return flags;
    };
    script_.options.hidesHostPalettes = true;

    DuringStart([&](CKolvariumFilter& filter) {
        filter.Open();
        // As long as the host has the palette suite, the host is asked to hide its palettes and
        // the filter leaves the windows alone.
        EXPECT_TRUE(StandIn::Services::Current().palettesHidden);
        EXPECT_EQ(visible(), "1011");
        filter.Close();
        EXPECT_FALSE(StandIn::Services::Current().palettesHidden);
    });

    // This time the main window comes from a suite, and the filter ends while still open.
    host_.options.withheldSuites.insert(PaletteSuite::kName);
    BeforeStart([](FilterRecord& record) { record.platformData = nullptr; });
    DuringStart([&](CKolvariumFilter& filter) {
        filter.Open();
        // Without the suite the filter hides the windows itself.
        EXPECT_EQ(visible(), "0000");
    });
    EXPECT_EQ(visible(), "1011");
}

}  // namespace
}  // namespace Testing

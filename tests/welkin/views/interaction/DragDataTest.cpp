/*
 * Exercises the OLE side of a drag: choosing the drop effect, and the data object that stores
 * formats for a drop target. Store and ReadNumber play the two parties, one handing a medium over
 * and the other fetching and releasing it. The data object is reference counted apart from its
 * drag, so several tests keep it after the drag is gone and end by checking that the last Release
 * returns 0. Ownership of each STGMEDIUM is the recurring theme: the release flag of SetData
 * decides who frees it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "tests/welkin/views/core/BareContext.h"
#include "welkin/views/interaction/CDrag.h"

#include <shlobj.h>

namespace Welkin {
namespace {

using DragData = Testing::ViewFixture;

FORMATETC FormatNamed(const wchar_t* name, DWORD media = TYMED_HGLOBAL) {
    // Registering the same name again returns the same format number, so writer and reader need to
    // share only the name.
    return {static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(name)), nullptr, DVASPECT_CONTENT, -1, media};
}

template <class Value>
STGMEDIUM MediumOf(const Value& value) {
    STGMEDIUM medium{.tymed = TYMED_HGLOBAL};
    // For fixed memory the handle is also the address, so it can be written without locking. The
    // block belongs to whoever receives the medium.
    medium.hGlobal = ::GlobalAlloc(GMEM_FIXED, sizeof(value));
    std::memcpy(medium.hGlobal, &value, sizeof(value));
    return medium;
}

HRESULT Store(IDataObject& data, const wchar_t* name, STGMEDIUM medium) {
    FORMATETC format = FormatNamed(name);
    // TRUE passes the medium to the data object, and the caller must not release it afterwards.
    return data.SetData(&format, &medium, TRUE);
}

// Returns -1 when the format cannot be had, so the stored test numbers have to be different from
// that.
int ReadNumber(IDataObject& data, const wchar_t* name) {
    FORMATETC format = FormatNamed(name);
    STGMEDIUM medium{};
    if (data.GetData(&format, &medium) != S_OK) {
        return -1;
    }
    const int number = *static_cast<const int*>(::GlobalLock(medium.hGlobal));
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    return number;
}

TEST(DropKinds, KeysChooseAmongTheAllowedEffects) {
    constexpr DWORD kMoveOrCopy = DROPEFFECT_MOVE | DROPEFFECT_COPY;
    // Shift asks for a move, Control for a copy and both for a link. With both held and no link
    // allowed, the result is a copy. Shift with only a link allowed yields the link. Without keys
    // the preferred kind decides, and a preferred move is reported even where only a copy is
    // allowed.
    const struct {
        DWORD allowed;
        DWORD keys;
        DropKind preferred;
        DWORD effect;
    } cases[] = {
        {kMoveOrCopy, 0, DropKind::kNone, DROPEFFECT_MOVE},
        {kMoveOrCopy, 0, DropKind::kCopy, DROPEFFECT_COPY},
        {kMoveOrCopy, MK_SHIFT, DropKind::kCopy, DROPEFFECT_MOVE},
        {kMoveOrCopy, MK_CONTROL, DropKind::kNone, DROPEFFECT_COPY},
        {kMoveOrCopy, MK_CONTROL | MK_SHIFT, DropKind::kNone, DROPEFFECT_COPY},
        {kMoveOrCopy | DROPEFFECT_LINK, MK_CONTROL, DropKind::kNone, DROPEFFECT_COPY},
        {kMoveOrCopy | DROPEFFECT_LINK, MK_CONTROL | MK_SHIFT, DropKind::kMove, DROPEFFECT_LINK},
        {DROPEFFECT_LINK, MK_SHIFT, DropKind::kNone, DROPEFFECT_LINK},
        {DROPEFFECT_COPY, 0, DropKind::kMove, DROPEFFECT_MOVE},
        {DROPEFFECT_NONE, MK_CONTROL, DropKind::kNone, DROPEFFECT_NONE},
    };
    for (const auto& each : cases) {
        CDrop drop(nullptr, each.keys, {}, each.allowed);
        drop.ChooseDropKind(each.preferred);
        EXPECT_EQ(drop.GetDropEffect(), each.effect) << "allowed " << each.allowed << ", keys " << each.keys;
    }
}

TEST_F(DragData, OutlivesItsDragAndServesWhatWasStored) {
    struct RenderingDrag : CDrag {
        using CDrag::CDrag;
        HRESULT GetData(const FORMATETC&, STGMEDIUM& medium) override {
            medium = MediumOf(99);
            return S_OK;
        }
    };
    ComPtr<IDataObject> data;
    {
        RenderingDrag drag(&root_, kDrag_Ole);
        data = &drag.GetDataObject();
        // The second Store under the same name replaces the first, which is why 2 is read at the
        // end and not 1.
        EXPECT_EQ(Store(*data.Get(), L"first", MediumOf(1)), S_OK);
        EXPECT_EQ(Store(*data.Get(), L"first", MediumOf(2)), S_OK);
        // While the drag lives, its own GetData answers before the stored value does. Once it is
        // destroyed, the stored value is what remains.
        EXPECT_EQ(ReadNumber(*data.Get(), L"first"), 99);
    }
    EXPECT_EQ(ReadNumber(*data.Get(), L"first"), 2);

    FORMATETC absent = FormatNamed(L"second");
    FORMATETC asStream = FormatNamed(L"first", TYMED_ISTREAM);
    // An unknown format and a known format in an unsupported medium are told apart by their error
    // codes.
    EXPECT_EQ(data->QueryGetData(&absent), DV_E_FORMATETC);
    EXPECT_EQ(data->QueryGetData(&asStream), DV_E_TYMED);
    // Detach gives up the pointer without releasing it, so this Release is the last one and its
    // result is the remaining count.
    EXPECT_EQ(data.Detach()->Release(), 0U);
}

TEST_F(DragData, AMediumThatIsHandedBackNeitherDanglesNorKeepsTheObjectAlive) {
    // The temporary drag dies at the end of this statement. The ComPtr has taken its reference by
    // then and keeps the data object alive.
    ComPtr<IDataObject> data = &CDrag(&root_, kDrag_Ole).GetDataObject();
    Store(*data.Get(), L"first", MediumOf(7));
    FORMATETC format = FormatNamed(L"first");
    STGMEDIUM shared{};
    ASSERT_EQ(data->GetData(&format, &shared), S_OK);

    // The medium just fetched goes back as the new value of the same format. Replacing the old
    // entry must not free the memory that the new one still refers to.
    EXPECT_EQ(Store(*data.Get(), L"first", shared), S_OK);
    EXPECT_EQ(ReadNumber(*data.Get(), L"first"), 7);

    constexpr wchar_t kPath[] = L"C:\\pictures\\shaken.png";
    STGMEDIUM file{.tymed = TYMED_FILE};
    // The size includes the terminator. ReleaseStgMedium frees a file name with the task
    // allocator, so it must come from there.
    file.lpszFileName = static_cast<LPOLESTR>(::CoTaskMemAlloc(sizeof kPath));
    std::memcpy(file.lpszFileName, kPath, sizeof kPath);
    FORMATETC fileFormat = FormatNamed(L"file", TYMED_FILE);
    ASSERT_EQ(data->SetData(&fileFormat, &file, TRUE), S_OK);
    ASSERT_EQ(data->GetData(&fileFormat, &shared), S_OK);
    EXPECT_EQ(data->SetData(&fileFormat, &shared, TRUE), S_OK);
    // The system frees a file name even when the medium has an owner to release. A block of the same size, taken
    // after that, would take the place of a name that was freed.
    std::vector<wchar_t*> decoys;
    for (int reading = 0; reading < 3; ++reading) {
        ASSERT_EQ(data->GetData(&fileFormat, &shared), S_OK);
        EXPECT_STREQ(shared.lpszFileName, kPath);
        ::ReleaseStgMedium(&shared);
        auto* decoy = static_cast<wchar_t*>(::CoTaskMemAlloc(sizeof kPath));
        std::wmemset(decoy, L'x', std::size(kPath));
        // The terminator keeps a failing string comparison inside the decoy block.
        decoy[std::size(kPath) - 1] = 0;
        decoys.push_back(decoy);
    }
    // The decoys are held until all readings are done, so that none of their blocks becomes free
    // for reuse in between.
    std::ranges::for_each(decoys, ::CoTaskMemFree);
    // A stored medium that held a reference to the data object itself would leave this count above
    // 0.
    EXPECT_EQ(data.Detach()->Release(), 0U);
}

TEST_F(DragData, EnumeratesTheStoredFormats) {
    CDrag drag(&root_, kDrag_Ole);
    IDataObject& data = drag.GetDataObject();
    ComPtr<IEnumFORMATETC> formats;
    FORMATETC fetched[3]{};
    // Starts with a wrong value to show that an empty enumeration really writes 0.
    ULONG count = 9;
    EXPECT_EQ(data.EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    ASSERT_EQ(data.EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    EXPECT_EQ(formats->Next(1, fetched, &count), S_FALSE);
    EXPECT_EQ(count, 0U);

    Store(data, L"first", MediumOf(1));
    Store(data, L"second", MediumOf(2));
    formats.Reset();
    ASSERT_EQ(data.EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    // More than one format may be requested only with a place for the count. This failed call does
    // not advance, nor does the Skip past the end below: after Skip(1) the clone still finds
    // exactly one format, the second.
    EXPECT_EQ(formats->Next(2, fetched, nullptr), E_POINTER);
    EXPECT_EQ(formats->Skip(3), S_FALSE);
    EXPECT_EQ(formats->Skip(1), S_OK);
    ComPtr<IEnumFORMATETC> copy;
    ASSERT_EQ(formats->Clone(&copy), S_OK);
    EXPECT_EQ(copy->Next(3, fetched, &count), S_FALSE);
    EXPECT_EQ(count, 1U);
    EXPECT_EQ(fetched[0].cfFormat, FormatNamed(L"second").cfFormat);
}

TEST_F(DragData, TheShellsReportsAreReadOnlyFromGlobalMemoryOfSufficientSize) {
    struct BinDrag : CDrag {
        using CDrag::CDrag;
        void DroppedOnRecycleBin() override { ++binned; }
        int binned = 0;
    } drag(&root_, kDrag_Ole);
    const auto accepts = [&](const wchar_t* name, STGMEDIUM medium) {
        // With release false the medium stays with the caller, hence the release right after the
        // call, whatever its result.
        const HRESULT result = drag.SetData(FormatNamed(name), medium, /*release=*/false);
        ::ReleaseStgMedium(&medium);
        return SUCCEEDED(result);
    };
    EXPECT_TRUE(accepts(CFSTR_PERFORMEDDROPEFFECT, MediumOf(DWORD{DROPEFFECT_MOVE})));
    // The byte has the same value as DROPEFFECT_MOVE, so it can only be refused for its size, one
    // byte where a DWORD is needed.
    EXPECT_FALSE(accepts(CFSTR_PERFORMEDDROPEFFECT, MediumOf(char{2})));
    EXPECT_FALSE(accepts(CFSTR_PERFORMEDDROPEFFECT, STGMEDIUM{}));
    // Four of the sixteen bytes are too few even though they match. The next case has the full
    // size but names another class.
    EXPECT_FALSE(accepts(CFSTR_TARGETCLSID, MediumOf(CLSID_RecycleBin.Data1)));
    EXPECT_FALSE(accepts(CFSTR_TARGETCLSID, MediumOf(CLSID_DragDropHelper)));
    EXPECT_EQ(drag.binned, 0);
    EXPECT_TRUE(accepts(CFSTR_TARGETCLSID, MediumOf(CLSID_RecycleBin)));
    EXPECT_EQ(drag.binned, 1);
}

}  // namespace
}  // namespace Welkin

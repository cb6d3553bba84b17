// The COM objects by which the system talks to a CDrag.
#pragma once

#include <vector>

#include "welkin/views/interaction/ComObject.h"

namespace Welkin {

class CDrag;

// Asks its drag first, and otherwise stores and serves whatever anyone sets. A drop target may keep it after the drag.
class CWinDragObject final : public ComObject<IDataObject> {
public:
    explicit CWinDragObject(CDrag* drag) : drag_(drag) {}

    void ForgetDrag() { drag_ = nullptr; }

    // IDataObject
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    struct Entry {
        FORMATETC format;  // Never with a target device.
        STGMEDIUM medium;
    };

    ~CWinDragObject() override;

    [[nodiscard]] Entry* Find(const FORMATETC& format);
    [[nodiscard]] HRESULT CheckStored(const FORMATETC& format);
    [[nodiscard]] HRESULT Share(STGMEDIUM medium, STGMEDIUM& shared);
    [[nodiscard]] bool IsSelf(IUnknown* object);
    HRESULT Store(const FORMATETC& format, STGMEDIUM medium);

    CDrag* drag_;
    std::vector<Entry> entries_;
};

class CWinDragSource final : public ComObject<IDropSource> {
public:
    explicit CWinDragSource(CDrag& drag) : drag_(drag) {}

    // IDropSource
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

private:
    CDrag& drag_;
};

class CEnumFormatEtc final : public ComObject<IEnumFORMATETC> {
public:
    explicit CEnumFormatEtc(std::vector<FORMATETC> formats, std::size_t index = 0)
        : formats_(std::move(formats)), index_(index) {}

    // IEnumFORMATETC
    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** copy) override;

private:
    std::vector<FORMATETC> formats_;
    std::size_t index_;
};

}  // namespace Welkin

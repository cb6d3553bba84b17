// A stream that the system's encoders write a picture into.
#pragma once

#include <string>

#include "welkin/runtime/base/Win32.h"

#include <objidl.h>

namespace StandIn {

// Grows geometrically. Wine's own memory streams grow by the bytes of each write and copy themselves to do so, which
// takes time in the square of the file's size. It must outlive those who use it: their references do not own it.
class MemoryStream final : public IStream {
public:
    [[nodiscard]] std::string TakeBytes();

    // IUnknown:
    STDMETHODIMP QueryInterface(REFIID id, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    // IStream:
    STDMETHODIMP Read(void* data, ULONG count, ULONG* read) override;
    STDMETHODIMP Write(const void* data, ULONG count, ULONG* written) override;
    STDMETHODIMP Seek(LARGE_INTEGER distance, DWORD origin, ULARGE_INTEGER* position) override;
    STDMETHODIMP SetSize(ULARGE_INTEGER size) override;
    STDMETHODIMP Stat(STATSTG* status, DWORD flags) override;
    STDMETHODIMP Commit(DWORD) override { return S_OK; }
    STDMETHODIMP Revert() override { return S_OK; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

private:
    std::string bytes_;
    size_t position_ = 0;  // May lie beyond the end.
};

}  // namespace StandIn

// The identity and reference count of a COM object with one interface, for use on one thread.
#pragma once

#include <utility>

#include "welkin/runtime/base/Win32.h"

#include <ole2.h>
#include <wrl/client.h>

namespace Welkin {

using Microsoft::WRL::ComPtr;

template <class Interface>
class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** result) final {
        if (result == nullptr) {
            return E_POINTER;
        }
        if (id != __uuidof(IUnknown) && id != __uuidof(Interface)) {
            *result = nullptr;
            return E_NOINTERFACE;
        }
        *result = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() final { return ++references_; }
    // Not inlined: the compiler would take every release for the last one, and warn of each use after it.
    [[gnu::noinline]] ULONG STDMETHODCALLTYPE Release() final {
        const ULONG remaining = --references_;
        if (remaining == 0) {
            delete this;
        }
        return remaining;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    ULONG references_ = 1;
};

// The pointer holds the object's first reference.
template <class Object, class... Arguments>
[[nodiscard]] ComPtr<Object> MakeComObject(Arguments&&... arguments) {
    ComPtr<Object> object;
    // Not with Attach, which in MinGW's headers adds a reference.
    *object.GetAddressOf() = new Object(std::forward<Arguments>(arguments)...);
    return object;
}

}  // namespace Welkin

#include "welkin/views/interaction/CWinDragObject.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>

#include "welkin/runtime/process/CReporter.h"
#include "welkin/views/interaction/CDrag.h"

namespace Welkin {

namespace {

constexpr DWORD kHandleMedia = TYMED_HGLOBAL | TYMED_GDI | TYMED_MFPICT | TYMED_ENHMF;

// The body of a COM method. The caller is told of a lack of memory, and the user of anything else.
template <class Body>
HRESULT Guarded(Body body) {
    return CatchAndReport(
        [&]() -> HRESULT {
            try {
                return body();
            } catch (const std::bad_alloc&) {
                return E_OUTOFMEMORY;
            }
        },
        E_UNEXPECTED);
}

// In task memory, as a medium's file name must be; null when there is none to be had.
LPOLESTR CopyFileName(const wchar_t* name) {
    const std::size_t bytes = (std::wcslen(name) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPOLESTR>(::CoTaskMemAlloc(bytes));
    if (copy != nullptr) {
        std::memcpy(copy, name, bytes);
    }
    return copy;
}

template <class Body>
HRESULT GuardedWith(const void* first, const void* second, Body body) {
    return first != nullptr && second != nullptr ? Guarded(body) : E_POINTER;
}

}  // namespace

CWinDragObject::~CWinDragObject() {
    for (Entry& entry : entries_) {
        ::ReleaseStgMedium(&entry.medium);
    }
}

HRESULT CWinDragObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    return GuardedWith(format, medium, [&] {
        *medium = {};
        if (drag_ != nullptr && drag_->GetData(*format, *medium) == S_OK) {
            return S_OK;
        }
        const HRESULT result = CheckStored(*format);
        if (result == S_OK) {
            return Share(Find(*format)->medium, *medium);
        }
        return result;
    });
}

HRESULT CWinDragObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
    return GuardedWith(format, medium,
                       [&] { return drag_ != nullptr ? drag_->GetDataHere(*format, *medium) : E_NOTIMPL; });
}

HRESULT CWinDragObject::QueryGetData(FORMATETC* format) {
    if (format == nullptr) {
        return E_POINTER;
    }
    return Guarded([&] {
        const HRESULT answer = drag_ != nullptr ? drag_->QueryGetData(*format) : DV_E_FORMATETC;
        return SUCCEEDED(answer) ? answer : CheckStored(*format);
    });
}

HRESULT CWinDragObject::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) {
    return GuardedWith(format, canonical, [&] {
        canonical->ptd = nullptr;
        return drag_ != nullptr ? drag_->GetCanonicalFormatEtc(*format, *canonical) : DATA_S_SAMEFORMATETC;
    });
}

HRESULT CWinDragObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    return GuardedWith(format, medium, [&] {
        const HRESULT answer = drag_ != nullptr ? drag_->SetData(*format, *medium, release != FALSE) : DV_E_FORMATETC;
        if (SUCCEEDED(answer)) {
            return answer;
        }
        if (release == FALSE) {
            return E_NOTIMPL;
        }
        return format->ptd != nullptr ? DV_E_DVTARGETDEVICE : Store(*format, *medium);
    });
}

HRESULT CWinDragObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) {
    if (enumerator == nullptr) {
        return E_POINTER;
    }
    *enumerator = nullptr;
    if (direction != DATADIR_GET) {
        return E_NOTIMPL;
    }
    return Guarded([&] {
        if (drag_ == nullptr || FAILED(drag_->EnumFormatEtc(*enumerator))) {
            std::vector<FORMATETC> formats(entries_.size());
            std::ranges::transform(entries_, formats.begin(), &Entry::format);
            *enumerator = MakeComObject<CEnumFormatEtc>(std::move(formats)).Detach();
        }
        return S_OK;
    });
}

CWinDragObject::Entry* CWinDragObject::Find(const FORMATETC& format) {
    const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) {
        return entry.format.cfFormat == format.cfFormat && entry.format.dwAspect == format.dwAspect &&
               entry.format.lindex == format.lindex;
    });
    return found != entries_.end() ? &*found : nullptr;
}

HRESULT CWinDragObject::CheckStored(const FORMATETC& format) {
    if (format.ptd != nullptr) {
        return DV_E_DVTARGETDEVICE;
    }
    const Entry* entry = Find(format);
    if (entry == nullptr) {
        return DV_E_FORMATETC;
    }
    return (entry->format.tymed & format.tymed) != 0 ? S_OK : DV_E_TYMED;
}

// The receiver releases a reference instead of freeing the medium. A file name is freed even so, and is therefore
// given as a copy.
HRESULT CWinDragObject::Share(STGMEDIUM medium, STGMEDIUM& shared) {
    if (medium.tymed == TYMED_FILE && medium.lpszFileName != nullptr) {
        medium.lpszFileName = CopyFileName(medium.lpszFileName);
        if (medium.lpszFileName == nullptr) {
            return E_OUTOFMEMORY;
        }
    }
    if (medium.pUnkForRelease == nullptr) {
        medium.pUnkForRelease = this;
    }
    medium.pUnkForRelease->AddRef();
    if (medium.tymed == TYMED_ISTREAM && medium.pstm != nullptr) {
        medium.pstm->AddRef();
    } else if (medium.tymed == TYMED_ISTORAGE && medium.pstg != nullptr) {
        medium.pstg->AddRef();
    }
    shared = medium;
    return S_OK;
}

bool CWinDragObject::IsSelf(IUnknown* object) {
    ComPtr<IUnknown> identity;
    return object != nullptr && SUCCEEDED(object->QueryInterface(IID_PPV_ARGS(&identity))) && identity.Get() == this;
}

HRESULT CWinDragObject::Store(const FORMATETC& format, STGMEDIUM medium) {
    entries_.reserve(entries_.size() + 1);
    // A medium that this object shared out: its handle already has an entry as its owner, and its reference would keep
    // the object alive for ever.
    if (IsSelf(medium.pUnkForRelease)) {
        if ((medium.tymed & kHandleMedia) != 0) {
            medium.hGlobal = ::OleDuplicateData(medium.hGlobal, format.cfFormat, 0);
            if (medium.hGlobal == nullptr) {
                return E_OUTOFMEMORY;
            }
        }
        std::exchange(medium.pUnkForRelease, nullptr)->Release();
    }
    Entry* entry = Find(format);
    if (entry == nullptr) {
        entry = &entries_.emplace_back(Entry{format, {}});
    }
    ::ReleaseStgMedium(&entry->medium);
    entry->medium = medium;
    entry->format.tymed = medium.tymed;
    return S_OK;
}

HRESULT CWinDragSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    return CatchAndReport([&] { return drag_.QueryContinueDrag(escapePressed != FALSE, keyState); }, DRAGDROP_S_CANCEL);
}

HRESULT CWinDragSource::GiveFeedback(DWORD effect) {
    return CatchAndReport([&] { return drag_.GiveFeedback(effect); }, DRAGDROP_S_USEDEFAULTCURSORS);
}

HRESULT CEnumFormatEtc::Next(ULONG count, FORMATETC* formats, ULONG* fetched) {
    if (formats == nullptr || (fetched == nullptr && count != 1)) {
        return E_POINTER;
    }
    ULONG copied = 0;
    while (copied < count && index_ < formats_.size()) {
        formats[copied++] = formats_[index_++];
    }
    if (fetched != nullptr) {
        *fetched = copied;
    }
    return copied == count ? S_OK : S_FALSE;
}

HRESULT CEnumFormatEtc::Skip(ULONG count) {
    if (count > formats_.size() - index_) {
        return S_FALSE;
    }
    index_ += count;
    return S_OK;
}

HRESULT CEnumFormatEtc::Reset() {
    index_ = 0;
    return S_OK;
}

HRESULT CEnumFormatEtc::Clone(IEnumFORMATETC** copy) {
    if (copy == nullptr) {
        return E_POINTER;
    }
    *copy = nullptr;
    return Guarded([&] {
        *copy = MakeComObject<CEnumFormatEtc>(formats_, index_).Detach();
        return S_OK;
    });
}

}  // namespace Welkin

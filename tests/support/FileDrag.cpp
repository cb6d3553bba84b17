#include "tests/support/FileDrag.h"

#include <cstring>
#include <string>

#include "welkin/views/interaction/ComObject.h"

#include <shlobj.h>

namespace Testing {
namespace {

class FileList final : public Welkin::ComObject<IDataObject> {
public:
    explicit FileList(const std::vector<std::filesystem::path>& files) {
        for (const std::filesystem::path& file : files) {
            names_ += file.wstring() + L'\0';
        }
        names_ += L'\0';
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (FAILED(QueryGetData(format))) {
            return DV_E_FORMATETC;
        }
        const DROPFILES header{.pFiles = sizeof(DROPFILES), .fWide = TRUE};
        const size_t nameBytes = names_.size() * sizeof(wchar_t);
        *medium = {.tymed = TYMED_HGLOBAL, .hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, sizeof header + nameBytes)};
        auto* bytes = static_cast<char*>(::GlobalLock(medium->hGlobal));
        std::memcpy(bytes, &header, sizeof header);
        std::memcpy(bytes + sizeof header, names_.data(), nameBytes);
        ::GlobalUnlock(medium->hGlobal);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return format->cfFormat == CF_HDROP ? S_OK : DV_E_FORMATETC;
    }

    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    std::wstring names_;
};

}  // namespace

class FileDrag::Source final : public Welkin::ComObject<IDropSource> {
public:
    explicit Source(FileDrag& drag) : drag_(drag) {}

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL, DWORD) override { return drag_.verdict_; }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
        drag_.effect_ = effect;
        ++drag_.answers_;
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }

private:
    FileDrag& drag_;
};

FileDrag::FileDrag(std::vector<std::filesystem::path> files)
    : thread_([this, files = std::move(files)] {
          ::OleInitialize(nullptr);
          DWORD effect = DROPEFFECT_NONE;
          ::DoDragDrop(Welkin::MakeComObject<FileList>(files).Get(), Welkin::MakeComObject<Source>(*this).Get(),
                       DROPEFFECT_MOVE | DROPEFFECT_COPY, &effect);
          ::OleUninitialize();
          effect_ = effect;
          ended_ = true;
      }) {}

FileDrag::~FileDrag() {
    HRESULT undecided = S_OK;
    verdict_.compare_exchange_strong(undecided, DRAGDROP_S_CANCEL);
    thread_.join();
}

// The system asks the target again and again. An answer that is on its way may still be about the last place.
DWORD FileDrag::AwaitEffect() {
    const int fresh = answers_ + 2;
    while (answers_ < fresh && !ended_) {
        ::Sleep(2);
    }
    return effect_;
}

void FileDrag::Drop() {
    AwaitEffect();
    verdict_ = DRAGDROP_S_DROP;
}

}  // namespace Testing

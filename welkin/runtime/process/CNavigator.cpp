#include "welkin/runtime/process/CNavigator.h"

#include <commdlg.h>

#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/base/PathText.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/process/CReporter.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {

namespace {

constexpr DWORD kMaxPath = 4096;
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER;
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN | OFN_ENABLESIZING;
constexpr DWORD kTemplateFlags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE;

COpenFile* currentOpenDialog = nullptr;
CSaveFile* currentSaveDialog = nullptr;

const wchar_t* NullIfEmpty(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

bool IsListedInFilter(const FileTypeSpec& type) {
    return type.GetExtensionCount() > 0 && Localized(type.GetDescription()).IsNotEmpty();
}

// Such as "*.png;*.knl".
std::wstring MakePattern(const FileTypeSpec& type) {
    std::wstring pattern;
    for (size_t i = 0; i < type.GetExtensionCount(); ++i) {
        pattern += (i == 0 ? L"*." : L";*.") + CodeToExtension(type.GetExtension(i)).ToWString();
    }
    return pattern;
}

bool IsNotification(UINT message, LPARAM lParam, UINT code) {
    return message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == code;
}

HGLOBAL LoadDialogTemplate(uint16_t id) {
    const HRSRC resource = ::FindResourceW(GetPluginInstance(), MAKEINTRESOURCEW(id), RT_DIALOG);
    return resource ? ::LoadResource(GetPluginInstance(), resource) : nullptr;
}

UINT_PTR CALLBACK ForwardToSaveDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CatchAndReport([&] { return currentSaveDialog->HandleHookMessage(dialog, message, wParam, lParam); }, 0);
}

}  // namespace

struct CNavigator::Request {
    Request(const CNavigator& navigator, const CUtf8String& proposedName, DWORD flags)
        : filter(navigator.BuildFilterW()), path(proposedName.ToWString().substr(0, kMaxPath - 1)) {
        path.resize(kMaxPath);
        native.lStructSize = sizeof native;
        native.hwndOwner = navigator.owner_ ? navigator.owner_->GetOwnerWindow() : nullptr;
        native.lpstrFilter = filter.c_str();
        native.lpstrFile = path.data();
        native.nMaxFile = kMaxPath;
        native.lpstrInitialDir = NullIfEmpty(navigator.directory_.GetWidePath());
        native.lpstrTitle = NullIfEmpty(navigator.title_);
        native.Flags = flags;
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool Run(decltype(&::GetOpenFileNameW) showDialog) {
        const ScopedActivationContext activation;
        return showDialog(&native);
    }

    std::wstring filter;
    std::wstring path;  // Padded with NULs.
    OPENFILENAMEW native{};
};

CNavigator::CNavigator(const CMessenger* owner, uint32_t options, uint32_t code)
    : owner_(owner), options_(options), code_(code) {
    if (const CProcess* process = GetProcess()) {
        SetText(kTextCount - 1, process->GetProcessName());
    }
}

void CNavigator::SetTitle(const CUtf8String& title) {
    title_ = Localized(title).ToWString();
}

void CNavigator::SetText(size_t index, const CUtf8String& text) {
    texts_.at(index) = Localized(text);
}

std::wstring CNavigator::BuildFilterW() const {
    std::wstring filter;
    for (const FileTypeSpec& type : fileTypes_) {
        if (IsListedInFilter(type)) {
            filter += Localized(type.GetDescription()).ToWString() + L'\0' + MakePattern(type) + L'\0';
        }
    }
    filter.append(filter.empty() ? 2 : 1, L'\0');
    return filter;
}

uint32_t CNavigator::FindFilterIndex(const FileTypeSpec& type) const {
    uint32_t index = 0;
    for (const FileTypeSpec& entry : fileTypes_) {
        if (IsListedInFilter(entry)) {
            ++index;
            if (type.MatchesType(entry.GetFirstType()) && type.HasExtension(entry.GetFirstExtension())) {
                return index;
            }
        }
    }
    return 0;
}

COpenFile* COpenFile::GetCurrent() {
    return currentOpenDialog;
}

bool COpenFile::RunDialog(CFile& file) {
    const ScopedValue current(currentOpenDialog, this);
    Request request(*this, {}, kOpenFlags);
    if (!request.Run(&::GetOpenFileNameW)) {
        return false;
    }
    file = CFile(CUtf8String::FromUtf16(request.path.c_str()));
    return true;
}

UINT_PTR COpenFile::HandleHookMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
    return IsNotification(message, lParam, CDN_INCLUDEITEM);
}

CSaveFile* CSaveFile::GetCurrent() {
    return currentSaveDialog;
}

bool CSaveFile::RunDialog(const FileTypeSpec& type, CDirectory& folder, CUtf8String& name, const Hook& hook) {
    const ScopedValue current(currentSaveDialog, this);
    const ScopedValue hooked(hook_, hook);
    if (GetFileTypeCount() == 0) {
        AddFileType(type);
    }

    Request request(*this, name, HasOption(kNoOverwritePrompt) ? kSaveFlags : kSaveFlags | OFN_OVERWRITEPROMPT);
    const std::wstring defaultExtension = ChooseDefaultExtension(name);
    request.native.lpstrDefExt = NullIfEmpty(defaultExtension);
    request.native.nFilterIndex = FindFilterIndex(type);
    if (const HGLOBAL dialogTemplate = hook && templateId_ != 0 ? LoadDialogTemplate(templateId_) : nullptr) {
        request.native.Flags |= kTemplateFlags;
        request.native.hInstance = static_cast<HINSTANCE>(dialogTemplate);
        request.native.lpfnHook = &ForwardToSaveDialog;
    }
    if (!request.Run(&::GetSaveFileNameW) || request.native.nFileOffset == 0) {
        return false;
    }

    const size_t nameStart = request.native.nFileOffset;
    folder = CDirectory::FromEntry(CVolEntry::FromWidePath(request.path.substr(0, nameStart)));
    name = CUtf8String::FromUtf16(request.path.c_str() + nameStart);
    return true;
}

UINT_PTR CSaveFile::HandleHookMessage(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (hook_ && IsNotification(message, lParam, CDN_INITDONE)) {
        hook_(dialog, message, *this);
    }
    return 0;
}

std::wstring CSaveFile::ChooseDefaultExtension(const CUtf8String& name) const {
    const CUtf8String own = SplitFileExtension(name).extension;
    return (own.IsNotEmpty() ? own : CodeToExtension(GetFileType(0).GetFirstExtension())).ToWString();
}

}  // namespace Welkin

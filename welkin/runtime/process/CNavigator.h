// The system's open and save dialogs. They run modally, on the user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "welkin/runtime/base/Win32.h"
#include "welkin/runtime/process/FileTypeSpec.h"
#include "welkin/runtime/storage/CFile.h"

namespace Welkin {

class CMessenger;

// What both dialogs collect before they run.
class CNavigator {
public:
    static constexpr uint32_t kNoOverwritePrompt = 32;
    static constexpr size_t kTextCount = 4;

    // Hears from a customised dialog.
    using Hook = std::function<void(HWND dialog, UINT message, CNavigator& navigator)>;

    // The owner's owner window owns the dialog. `code` is a four-character code that tells dialogs apart.
    CNavigator(const CMessenger* owner, uint32_t options, uint32_t code);
    virtual ~CNavigator() = default;
    CNavigator(const CNavigator&) = delete;
    CNavigator& operator=(const CNavigator&) = delete;

    [[nodiscard]] uint32_t GetCode() const { return code_; }

    void ClearFileTypes() { fileTypes_.clear(); }
    void AddFileType(const FileTypeSpec& type) { fileTypes_.push_back(type); }
    [[nodiscard]] size_t GetFileTypeCount() const { return fileTypes_.size(); }
    [[nodiscard]] const FileTypeSpec& GetFileType(size_t index) const { return fileTypes_.at(index); }

    // The title and texts are localized. Without a title the dialog has the system's.
    void SetTitle(const CUtf8String& title);
    void ClearTitle() { title_.clear(); }
    // Further texts, for a customised dialog to show. The last starts as the process's name.
    void SetText(size_t index, const CUtf8String& text);
    void ClearText(size_t index) { texts_.at(index).Clear(); }
    [[nodiscard]] const CUtf8String& GetText(size_t index) const { return texts_.at(index); }

    // The folder in which the dialog starts.
    void SetDirectory(const CDirectory& directory) { directory_ = directory; }
    void ClearDirectory() { directory_ = {}; }

    // The native filter: NUL-terminated pairs of description and patterns, ending in two NULs.
    [[nodiscard]] std::wstring BuildFilterW() const;

protected:
    // The native record with the buffers that it points into.
    struct Request;

    [[nodiscard]] bool HasOption(uint32_t option) const { return (options_ & option) != 0; }
    // The 1-based place in the filter of the first entry that `type` matches; 0 without one.
    [[nodiscard]] uint32_t FindFilterIndex(const FileTypeSpec& type) const;

private:
    const CMessenger* owner_;
    uint32_t options_;
    uint32_t code_;
    std::vector<FileTypeSpec> fileTypes_;
    std::wstring title_;
    std::array<CUtf8String, kTextCount> texts_;
    CDirectory directory_;
};

class COpenFile : public CNavigator {
public:
    using CNavigator::CNavigator;

    // The dialog that is running, or null.
    [[nodiscard]] static COpenFile* GetCurrent();

    // False, with `file` unchanged, when the user cancels or the dialog fails.
    virtual bool RunDialog(CFile& file);

    // For subclasses that customise the dialog; the plain one runs without a hook.
    void SetHook(Hook hook) { hook_ = std::move(hook); }
    [[nodiscard]] const Hook& GetHook() const { return hook_; }
    [[nodiscard]] virtual bool AllowsOpen() const { return true; }
    virtual UINT_PTR HandleHookMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    Hook hook_;
};

class CSaveFile : public CNavigator {
public:
    using CNavigator::CNavigator;

    // The dialog that is running, or null.
    [[nodiscard]] static CSaveFile* GetCurrent();

    // Preselects `type`, or takes it as the only type when the list is empty, and proposes `name`. False, with
    // `folder` and `name` unchanged, when the user cancels or the dialog fails.
    virtual bool RunDialog(const FileTypeSpec& type, CDirectory& folder, CUtf8String& name, const Hook& hook = {});

    // A dialog resource of the module, added to the dialog when it runs with a hook; 0 for none.
    void SetTemplate(uint16_t resourceId) { templateId_ = resourceId; }
    // Calls the hook once the dialog is set up.
    virtual UINT_PTR HandleHookMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    [[nodiscard]] std::wstring ChooseDefaultExtension(const CUtf8String& name) const;

    Hook hook_;
    uint16_t templateId_ = 0;
};

}  // namespace Welkin

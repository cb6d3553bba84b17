// The root of all executables and messengers: it owns the message pump, the event queue, the menu bar and the undo
// stack, and answers for the environment (names, language, preferences). The host glue overrides those answers.
// One exists at a time. Only PostEvent may be called from other threads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/process/CExecutable.h"
#include "welkin/runtime/process/CTimer.h"
#include "welkin/runtime/process/EventQueue.h"
#include "welkin/runtime/process/WindowSystem.h"
#include "welkin/runtime/storage/ProcessContext.h"

namespace Welkin {

class CDirectory;
class CFile;
class CFontState;
class CMemoryContainer;
class CTaskStack;
class PixmapPool;

// The kinds of native window class.
enum class EWindowClassKind : uint32_t {
    kDefault = 0,
    kWindow = 1,
    kModal = 2,
    kFloating = 3,
    kPopup = 4,
    kLayered = 5,
    kMDIFrame = 6,
    kMDIChild = 7,
    kChild = 8,
};

// The kinds of framework object that can stand behind a native window.
enum class EWindowObjectKind : uint32_t { kWindow = 0, kView = 1, kControl = 2, kPopup = 3, kComboBox = 4 };

// `prefix` + "_ModalClass" and so on. The child class is always "Welkin_ChildClass".
[[nodiscard]] CUtf8String MakeWindowClassName(const char* prefix, EWindowClassKind kind);

struct EventOptions {
    bool neverWait = false;
    bool noIdlers = false;  // Timers are polled all the same.
    bool noPointerTracking = false;
};

// Where the preferences are kept: a binary value under HKEY_CURRENT_USER, or a file in the preferences folder. The
// names may be "$$$/" texts.
struct PreferencesLocation {
    enum class Store { kRegistry, kFile };

    CUtf8String keyPath;
    CUtf8String valueName;
    CUtf8String fileName;
    Store store = Store::kRegistry;
};

class CProcess : public CExecutable, public ProcessContext {
public:
    // Becomes GetProcess() and the current target.
    CProcess();
    ~CProcess() override;

    // Whether the application is in front: cleared by Suspend, set by Resume.
    [[nodiscard]] virtual bool IsActive() const { return active_; }
    virtual void BringToFront();
    // Gives the keyboard focus back to the current target.
    virtual void RefocusTarget();

    // The loop.
    [[nodiscard]] virtual bool HasPendingWork();
    // One step: a queued event, or a native message, or an idler's slice and the due timers. Answers false when it
    // idled. Exceptions are reported, never passed on; WM_QUIT is swallowed.
    virtual bool ProcessOneEvent(EventOptions options = {});
    // One step of a tracker's own loop. Answers false when it idled.
    virtual bool TrackMouseStep(MouseTracking& tracker);
    // In screen pixels.
    virtual void HandlePointer(const CPointerEvent& event);
    virtual void ForwardToWindowAt(const CDoublePoint& screenPoint, EPointRequest request);
    // Windows call these when a pointer (0: the mouse) goes down, and when its gesture ends or is cancelled.
    virtual void PointerHook(uint32_t /*pointerId*/) {}
    virtual void EndPointerCapture(uint32_t /*pointerId*/) {}

    // The native message that the loop looked at last.
    [[nodiscard]] virtual MSG GetCurrentMessage() const { return currentMessage_; }
    [[nodiscard]] virtual double GetCurrentMessageTime() const;
    [[nodiscard]] virtual CModifierKeys GetCurrentModifiers() const;
    // That message's cursor position (screen pixels) and time.
    [[nodiscard]] CPointerEvent GetLastPointerEvent() const;

    // The event queue.
    virtual void PostEvent(std::unique_ptr<CProcessEvent> event);
    [[nodiscard]] virtual CProcessEvent* PeekNextEvent() const;
    virtual void RunNextEvent();
    virtual void ForgetMessenger(const CMessenger* messenger);

    // Made on first request; the first two are null in a process that creates none.
    [[nodiscard]] virtual ProcessMenuBar* GetMenuBar();
    [[nodiscard]] virtual CTaskStack* GetTaskStack();
    [[nodiscard]] virtual PixmapPool* GetPixmapPool();
    // Does not make the bar.
    virtual void UpdateMenuBar(MenuUpdateOptions options);
    virtual void ShowHelpText(const CUtf8String& text, CView* view);

    // Names and language.
    [[nodiscard]] virtual CUtf8String GetProcessName() const { return {}; }
    [[nodiscard]] virtual CUtf8String GetWindowClassName(EWindowClassKind kind) const;
    // A four-character code.
    [[nodiscard]] virtual uint32_t GetWindowKindCode(EWindowObjectKind kind) const;
    [[nodiscard]] virtual bool SkipsHostStrings();

    // The look that the host asks for.
    // The lightness of the interface background, 0 to 1.
    [[nodiscard]] virtual float GetScaleHint() const { return 1.0f; }
    [[nodiscard]] virtual float GetUiScale() const { return 1.0f; }
    // 0 (lightest) to 3 (darkest).
    [[nodiscard]] virtual uint32_t GetUiBrightness() const { return 2; }
    // 0: theme fonts derive from the system's; 1: they use the framework's own face.
    [[nodiscard]] virtual uint32_t GetUiFontMode() const { return 0; }
    [[nodiscard]] virtual bool GetHostHLCR() const { return false; }
    [[nodiscard]] virtual bool GetHostLGTB() const { return false; }
    // Whether the mouse wheel zooms rather than scrolls.
    [[nodiscard]] virtual bool GetHostZScW() const { return false; }
    [[nodiscard]] virtual bool IsHostOptionUMUU() { return false; }
    virtual void CustomizeThemeFont(uint32_t /*fontKind*/, CFontState& /*font*/) {}
    // An SW_ command for the first window shown.
    [[nodiscard]] virtual std::optional<int> GetInitialShowCommand() { return std::nullopt; }
    // Active: 1, or 0 when busy. In the background: 2, or 0.5 when busy.
    [[nodiscard]] virtual double GetActivityFactor(bool busy) const;
    [[nodiscard]] virtual uint32_t FilterValue(uint32_t value) { return value; }
    [[nodiscard]] virtual uint32_t ApplyFilterValue(uint32_t value) { return FilterValue(value); }

    // Files.
    [[nodiscard]] virtual CFile GetModuleFile() const;
    [[nodiscard]] virtual CDirectory GetModuleFolder() const;
    [[nodiscard]] virtual CDirectory GetPreferencesFolder();
    // Never throws. Leaves the container at position 0, and empty when the answer is false.
    virtual bool ReadPreferences(const PreferencesLocation& location, CMemoryContainer& data);
    // Never throws. An empty container leaves the registry's value or the file alone and answers false; a failed
    // write leaves the file as it was.
    virtual bool WritePreferences(const PreferencesLocation& location, const CMemoryContainer& data);

    // ProcessContext
    bool LookupLocalizedString(CUtf8String& /*text*/) override { return false; }
    [[nodiscard]] CUtf8String GetLanguage() override;
    [[nodiscard]] HWND GetShellOwnerWindow() override { return GetOwnerWindow(); }

    // CExecutable
    void Suspend() override;
    void Resume() override;

    // CMessenger: undo, redo and quit, and the keys that no view wanted.
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleMenu(const CMenuMessage& message) override;
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    [[nodiscard]] virtual std::unique_ptr<ProcessMenuBar> CreateMenuBar();
    [[nodiscard]] virtual std::unique_ptr<CTaskStack> CreateTaskStack();
    [[nodiscard]] virtual std::unique_ptr<PixmapPool> CreatePixmapPool();
    [[nodiscard]] virtual bool ComputeSkipsHostStrings() { return false; }

    // Answers whether the message goes on to its window.
    virtual bool FilterPopupClicks(const MSG& message);
    // Answers whether a menu item took the key.
    virtual bool TranslateMenuShortcut(const MSG& message);
    [[nodiscard]] virtual HWND GetMDIClientWindow() const { return nullptr; }
    // `window`, which receives the commands, comes in as the message's.
    virtual void GetAccelerators(HACCEL& /*table*/, HWND& /*window*/) const {}

private:
    bool Step(EventOptions options);
    [[nodiscard]] std::optional<MSG> PeekNativeMessage(UINT first, UINT last, UINT removal);
    [[nodiscard]] std::optional<MSG> WaitForNativeMessage();
    [[nodiscard]] std::optional<MSG> TakeMessageWhileTracking(const std::optional<MSG>& mouse);
    [[nodiscard]] bool EventIsDueBefore(const std::optional<MSG>& waiting) const;
    bool InterceptMessage(MSG& message);

    EventQueue events_;
    std::unique_ptr<ProcessMenuBar> menuBar_;
    std::unique_ptr<CTaskStack> taskStack_;
    std::unique_ptr<PixmapPool> pixmapPool_;
    std::optional<bool> skipsHostStrings_;
    CTimer heartbeat_;  // Wakes a waiting loop, so that posted events and polled timers are served.
    MSG currentMessage_{};
    bool active_ = true;
};

// Null when none exists.
[[nodiscard]] CProcess* GetProcess();

}  // namespace Welkin

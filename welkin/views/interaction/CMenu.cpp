/*
 * Ties a native popup menu to the item tree and to the messengers that answer for its state. PopUp
 * brings the tree up to date, lets the system track the menu, then looks up the returned command
 * ID and has that item carry it out. An update first notifies the target, then asks it about the
 * menu itself and after that about the children. The menu's own title and enabled state show in
 * the bar's entry, so changes to them are passed on to the bar.
 */
#include "welkin/views/interaction/CMenu.h"

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CMessenger.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/interaction/CMenuBar.h"
#include "welkin/views/interaction/NativeMenu.h"

namespace Welkin {

namespace {

CMenu* currentPopup = nullptr;

UINT ChooseThird(double fraction, UINT first, UINT middle, UINT last) {
    if (fraction > 2.0 / 3.0) {
        return last;
    }
    return fraction > 1.0 / 3.0 ? middle : first;
}

}  // namespace

UINT GetPopupAlignment(double fractionX, double fractionY) {
    return ChooseThird(fractionX, TPM_LEFTALIGN, TPM_CENTERALIGN, TPM_RIGHTALIGN) |
           ChooseThird(fractionY, TPM_TOPALIGN, TPM_VCENTERALIGN, TPM_BOTTOMALIGN);
}

CMenu::CMenu(CMenuBar* bar, const CUtf8String& title, CObjID id, MenuItemOptions options)
    : CGroupItem(nullptr, id),
      handle_(::CreatePopupMenu()),
      title_(Localized(title)),
      updatable_((options & kMenu_NoUpdate) == 0),
      autoEnabled_((options & kMenu_NoDefaultState) == 0),
      enabled_((options & kMenu_Enabled) != 0),
      defaultEnabled_((options & kMenu_DefaultEnabled) != 0) {
    ThrowOutOfMemoryIfNull(handle_.Get());
    // Comes last because the bar reads the title, the enabled state and the native handle at once
    // to make its entry.
    if (bar != nullptr) {
        bar->AppendMenu(this);
    }
}

CMenu::~CMenu() {
    // Must run here and not just in the base destructor, where the overrides of Detach and GetMenu
    // no longer apply: the bar would keep a dangling pointer.
    Dispose();
}

void CMenu::SetNativeItemEnabled(std::uint32_t position, bool enabled) {
    SetNativeMenuState(GetNativeMenu(), position, MFS_GRAYED, !enabled);
}

void CMenu::SetNativeItemChecked(std::uint32_t position, bool checked) {
    SetNativeMenuState(GetNativeMenu(), position, MFS_CHECKED, checked);
}

void CMenu::SetNativeItemText(std::uint32_t position, const CUtf8String& text) {
    SetNativeMenuText(GetNativeMenu(), position, text);
}

void CMenu::PopUp(CMessenger* target, const CMouseEvent& event, double fractionX, double fractionY) {
    if (target == nullptr) {
        target = GetCurrentTarget();
    }
    const HWND window = target != nullptr ? target->GetNativeWindow() : nullptr;
    if (window == nullptr) {
        return;
    }
    // While the menu is up, GetTarget answers this target, so the update and the chosen command
    // both go to it.
    const ScopedValue targeted(target_, target);
    const ScopedValue current(currentPopup, this);
    // Runs when PopUp is left, after the command has been carried out, and also when a handler
    // throws.
    const ScopeExit noteClosing([this] { closeTime_ = GetTickSeconds(); });
    PrepareForDisplay();

    const UINT button = event.button == kMouseButtonContext ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON;
    // TPM_RETURNCMD makes the call answer the chosen ID instead of posting WM_COMMAND, and
    // TPM_NONOTIFY keeps menu notifications from the window. The command thus goes out once,
    // through Choose below.
    const UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | button | GetPopupAlignment(fractionX, fractionY);
    const CIntPoint point(event.position);
    const int command = ::TrackPopupMenuEx(GetNativeMenu(), flags, point.x, point.y, window, nullptr);
    // A menu that is dismissed answers 0 or -1, which no item has as its ID.
    if (CMenuItem* item = FindItemById(CObjID::FromValue(static_cast<std::uint32_t>(command)))) {
        item->Choose(CMenuChoice(*item, event.modifiers, event.time));
    }
}

CMenu* CMenu::GetCurrentPopup() {
    return currentPopup;
}

CMessenger* CMenu::GetTarget() {
    if (target_ != nullptr) {
        return target_;
    }
    return bar_ != nullptr ? bar_->GetTarget() : GetCurrentTarget();
}

void CMenu::Detach() {
    if (bar_ != nullptr) {
        bar_->RemoveMenu(this);
    }
    CGroupItem::Detach();
}

CMenu* CMenu::FindMenuById(CObjID id) {
    return id == GetID() ? this : CGroupItem::FindMenuById(id);
}

void CMenu::SetEnabled(bool enabled, CMenu*, std::uint32_t) {
    // Set even if the state stays the same, because UpdateFromTarget needs to know that there was
    // an answer, not that something changed.
    enabledByHandler_ = true;
    if (std::exchange(enabled_, enabled) != enabled && bar_ != nullptr) {
        bar_->UpdateMenuEnabled(*this);
    }
}

void CMenu::SetText(const CUtf8String& title, CMenu*, std::uint32_t) {
    // Localized before the comparison, because title_ holds the localized text.
    const CUtf8String localized = Localized(title);
    if (std::exchange(title_, localized) != localized && bar_ != nullptr) {
        bar_->UpdateMenuTitle(*this);
    }
}

void CMenu::PrepareForDisplay(MenuUpdateOptions options) {
    if (CMessenger* target = GetTarget(); target != nullptr && !options.menusOnly) {
        target->NotifyUpward(this, options.shortcutsOnly);
    }
    CGroupItem::PrepareForDisplay(options);
}

std::uint32_t CMenu::UpdateInMenu(CMenu& menu, std::uint32_t position) {
    if (autoEnabled_) {
        SetEnabled(defaultEnabled_);
    }
    return CGroupItem::UpdateInMenu(menu, position);
}

std::uint32_t CMenu::UpdateFromTarget(CMessenger& target, CMenu& menu, std::uint32_t position,
                                      MenuUpdateOptions options) {
    if (updatable_) {
        // Cleared before the question, so that afterwards it tells whether this round brought an
        // answer. Without one, an auto-enabled menu returns to its default, whatever its state
        // was.
        enabledByHandler_ = false;
        target.RouteMenu(CMenuMessage(GetID(), this, &menu, position, options.shortcutsOnly));
        if (autoEnabled_ && !enabledByHandler_) {
            SetEnabled(defaultEnabled_);
        }
    }
    // The position passes on unchanged: the menu's own entry is in the bar, and its children start
    // at the same place.
    return CGroupItem::UpdateFromTarget(target, menu, position, options);
}

}  // namespace Welkin

/*
 * Creates, sizes and closes the window that lists a combo box's items. Each opening builds a
 * scroller with a sheet of rows in it, and closing deletes them, so `sheet_` is null outside an
 * opening. PopUp follows the opening press and then either has the sheet choose its row or leaves
 * the list open.
 */
#include "welkin/assembled/CComboPopdown.h"

#include "welkin/assembled/CComboBox.h"
#include "welkin/assembled/CComboSheet.h"
#include "welkin/assembled/CScroller.h"
#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/FrameworkIds.h"

namespace Welkin {

namespace {

constexpr double kScreenMargin = 50.0;  // The least that the list leaves of the work area's height.

}  // namespace

CComboPopdown::CComboPopdown(CComboBox& box) : CPopup(box, kWin_CanBullseye, {}, kComboBoxPopdown), box_(box) {}

CView* CComboPopdown::GetAnchorView() {
    return sheet_;
}

CDoublePoint CComboPopdown::GetPopupSize() {
    // With 20 items, a limit of 8 and rows 18 high, the list wants 144; a work area 180 high
    // leaves only 180 - 50 = 130.
    const double rows = std::min(box_.GetMaxVisibleItems(), box_.CountItems());
    const double room = GetDesktop()->GetWorkAreaRect().Height() - kScreenMargin;
    return {std::max(box_.GetContentRect().Width(), box_.GetListWidth()),
            std::min(rows * box_.GetEditRect().Height(), room)};
}

bool CComboPopdown::PopUp(const CMouseEvent& press, CDoublePoint screenPoint, CDoublePoint fraction) {
    // The sheet reads this when its tracking ends, and then leaves the choice to the code below.
    const ScopedValue held(openingPressHeld_, true);
    const bool chosen = CPopup::PopUp(press, screenPoint, fraction);
    // The list may have closed during the call, which deletes the sheet.
    if (sheet_ == nullptr) {
        return chosen;
    }
    if (chosen) {
        sheet_->ChooseHotItem();
    } else {
        sheet_->ResetHotItem();
        // The list stays open, so a close that the tracking asked for is withdrawn.
        SetCloseRequested(false);
    }
    return chosen;
}

void CComboPopdown::MouseLeave() {
    if (sheet_ != nullptr) {
        sheet_->ResetHotItem();
    }
}

void CComboPopdown::WindowCreated() {
    auto& scroller = MakePane<CScroller>(
        *this,
        ViewSetup{
            .frame = GetContentRect(), .options = kView_Target, .binding = kBind_Sizeable, .id = kComboPopdownScroller},
        ScrollerSetup{.attributes = kScroller_YBar | kScroller_AutoHideScrollBars});
    sheet_ = &MakePane<CComboSheet>(scroller, scroller.GetLayoutRect(kInterior_ScrollerPane), box_, *this);
}

// A row that was only highlighted, as when a press elsewhere closes the list, has not been chosen.
void CComboPopdown::WindowClosing() {
    if (CComboSheet* sheet = std::exchange(sheet_, nullptr)) {
        sheet->CancelHotItem();
        delete sheet;
    }
    DeleteChildren();
}

}  // namespace Welkin

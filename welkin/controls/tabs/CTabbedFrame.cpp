/*
 * Runs a bar of tabs over the cases of a switch pane. LayoutTabs measures the shown tabs and gives
 * each a rectangle and a hit region; the result is kept until the frame rectangle changes or
 * InvalidateLayout drops it. Hovering and clicking go through HitTab, which brings the layout up
 * to date and then asks the tabs from front to back. A click selects through SelectTabById, which
 * redraws and then reports the switch upwards. Hover and pressed states are fields that redraw
 * their part of the bar when they change.
 */
#include "welkin/controls/tabs/CTabbedFrame.h"

#include "welkin/controls/sliders/SliderAxis.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CViewTracker.h"
#include "welkin/views/interaction/CMenu.h"
#include "welkin/views/interaction/CTip.h"
#include "welkin/views/panes/CFramePane.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {
namespace {

constexpr double kMenuButtonWidth = 18.0;
// How far beyond its own sides a tab is hit.
constexpr CDoubleRect kIconTabReach{2.0, 0.0, 2.0, 0.0};
// A text tab gives up room on its right: one from 10 to 60 is hit from 9 to 54.
constexpr CDoubleRect kTextTabReach{1.0, 0.0, -6.0, 0.0};

// The outline, the bar, and a unit of room around the cases.
CDoubleRect GetCaseInsets(const CTabMetrics& metrics) {
    // With a bar 18 high the insets are 2, 20, 2 and 2, so a frame without any content measures 4
    // by 22.
    return {2.0, metrics.barHeight + 2.0, 2.0, 2.0};
}

}  // namespace

CTabbedFrame::CTabbedFrame(CView* parent, UlxGeneratorContext& context)
    : CSwitchPane(parent, context),
      style_(ReadTabStyle(context)),
      labelFont_(ReadLabelFont(context)),
      boldFont_(ReadBoldLabelFont(context)) {
    SetDrawBuffer(true);
    // Measuring fonts needs a port. Without one the metrics stay zero, and LayoutTabs does nothing
    // either.
    if (GetPort() != nullptr) {
        metrics_ = ComputeTabMetrics(style_, boldFont_, *GetPort());
    }
}

void CTabbedFrame::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    const CDoubleRect insets =
        GetCaseInsets(ComputeTabMetrics(ReadTabStyle(context), ReadBoldLabelFont(context), *container.GetPort()));
    const CDoublePoint size = SumOfSides(insets);
    context.record.FillUnsetSize(size.x, size.y);
    // The same insets that GetLayoutRect applies later, so that the margins agree with where the
    // cases go.
    CFramePane::FillUnsetMargins(context.record, insets);
}

// --- Tabs ------------------------------------------------------------------------------------------------------------

CTabbedPane* CTabbedFrame::GetTabAt(std::uint32_t index) const {
    return dynamic_cast<CTabbedPane*>(GetCaseAt(index));
}

std::vector<CTabbedPane*> CTabbedFrame::GetShownTabs() const {
    std::vector<CTabbedPane*> tabs;
    for (std::uint32_t index = 1, count = CountTabs(); index <= count; ++index) {
        if (CTabbedPane* tab = GetTabAt(index); tab != nullptr && tab->IsTabShown()) {
            tabs.push_back(tab);
        }
    }
    return tabs;
}

std::vector<CTabbedPane*> CTabbedFrame::GetShownTabsFromTop() const {
    std::vector<CTabbedPane*> tabs = GetShownTabs();
    if (const auto current = std::ranges::find(tabs, GetCurrentTab()); current != tabs.end()) {
        // With tabs A, B, C, D and C current, turning round the first three gives C, B, A, D. If
        // the current tab isn't shown, the order stays left to right.
        std::reverse(tabs.begin(), std::next(current));
    }
    return tabs;
}

std::uint32_t CTabbedFrame::CountShownTabs() const {
    return static_cast<std::uint32_t>(GetShownTabs().size());
}

CTabbedPane* CTabbedFrame::GetShownCurrentTab() const {
    CTabbedPane* tab = GetCurrentTab();
    return tab != nullptr && tab->IsTabShown() ? tab : nullptr;
}

CMenu* CTabbedFrame::GetCurrentTabMenu() const {
    const CTabbedPane* tab = GetShownCurrentTab();
    return tab != nullptr ? tab->GetTabMenu() : nullptr;
}

void CTabbedFrame::SelectTabById(CObjID id) {
    if (id != GetCurrentCaseId()) {
        SelectCase(id);
        RefreshOwn(false);
        // Comes last, so that whoever receives the report finds the frame already switched.
        // Selecting the current ID again gets no report.
        PassValueUp(CValueMessage(this, GetID(), EChangeKind::kChanged));
    }
}

void CTabbedFrame::SelectTabPane(const CTabbedPane* pane) {
    if (pane != nullptr) {
        SelectTabById(pane->GetID());
    } else {
        // Index 0 is no case, so this hides them all.
        SelectCaseAt(0);
        RefreshOwn(false);
    }
}

void CTabbedFrame::SetTabShown(CTabbedPane* pane, bool show) {
    if (pane == nullptr || pane->IsTabShown() == show) {
        return;
    }
    if (!show && pane == GetCurrentTab()) {
        // Has to be read while the tab still counts as shown. With A, B, C and C current the stack
        // is C, B, A, so B follows; with A current it is A, B, C, and B follows again. If the tab
        // was the only one, the empty ID leaves none selected.
        const std::vector<CTabbedPane*> stack = GetShownTabsFromTop();
        SelectTabById(stack.size() > 1 ? stack[1]->GetID() : CObjID());
    }
    pane->SetTabShown(show);
    InvalidateLayout();
    RefreshOwn(false);
}

// --- Geometry --------------------------------------------------------------------------------------------------------

void CTabbedFrame::SetLabelFonts(const CFontState& boldFont, const CFontState& font) {
    boldFont_ = boldFont;
    labelFont_ = font;
    InvalidateLayout();
    InvalidateVisible();
}

CDoubleRect CTabbedFrame::GetLayoutRect(std::int32_t) const {
    return InsetBySides(GetContentRect(), GetCaseInsets(metrics_));
}

CDoubleRect CTabbedFrame::GetBarRect() const {
    const CDoubleRect frame = GetFrameRect();
    return {frame.left, frame.top, frame.right, frame.top + metrics_.barHeight};
}

CDoubleRect CTabbedFrame::GetMenuButtonRect() const {
    const CDoubleRect bar = GetBarRect();
    const CDoubleRect end(bar.right - kMenuButtonWidth, bar.top, bar.right, bar.bottom);
    // On an icon bar the button sits beside the title, below the icons: with a row of 25 in a bar
    // of 43 it spans 25 to 42 from the bar's top.
    return IsIconBar() ? InsetBySides(end, {0.0, metrics_.rowHeight, 0.0, 1.0}) : end;
}

void CTabbedFrame::LayoutTabs(bool force) {
    const CDoubleRect frame = GetFrameRect();
    // Leaves laidOutFor_ untouched when there is no port, so that a later call tries again.
    if ((laidOutFor_ == frame && !force) || GetPort() == nullptr) {
        return;
    }
    laidOutFor_ = frame;

    const std::vector<CTabbedPane*> tabs = GetShownTabs();
    std::vector<double> titleWidths;
    for (const CTabbedPane* tab : tabs) {
        // Measured in the bold font for each tab, current or not, so that a switch doesn't change
        // the widths. An icon tab counts no title and gets the minimum width.
        titleWidths.push_back(IsIconBar() ? 0.0 : GetPort()->MeasureTextWithFont(tab->GetTitle(), boldFont_));
    }
    // One span for each width, in the same order, so the index of a span is also that of its tab.
    const std::vector<Span> spans = ArrangeTabs(titleWidths, {frame.left, frame.right}, metrics_);

    // Every tab reaches from the bar's last row down through the body.
    const CRegion page(frame.left, std::min(GetBarRect().bottom - 1, frame.bottom), frame.right, frame.bottom);
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const CDoubleRect rect(spans[index].low, frame.top + metrics_.topOffset, spans[index].high,
                               frame.top + metrics_.rowHeight);
        tabs[index]->PlaceTab(rect, page | CRegion(OutsetBySides(rect, IsIconBar() ? kIconTabReach : kTextTabReach)));
    }
}

CTabbedPane* CTabbedFrame::HitTab(CDoublePoint point) {
    LayoutTabs();
    // Tabs overlap, and the page is part of each region, so the first match has to be the one in
    // front.
    for (CTabbedPane* tab : GetShownTabsFromTop()) {
        if (tab->GetTabRegion().ContainsPoint(CDoublePoint::FloorDoublePoint(point))) {
            return tab;
        }
    }
    return nullptr;
}

CTabbedPane* CTabbedFrame::TabAtPoint(CDoublePoint point) {
    const CDoubleRect bar = GetBarRect();
    // Stops one unit short because, in a text bar, the last row belongs to the page and thus to
    // every tab; there the front tab would be found whatever tab the point is under.
    return HitsRect({bar.left, bar.top, bar.right, bar.top + metrics_.rowHeight - 1}, point) ? HitTab(point) : nullptr;
}

// --- Hovering --------------------------------------------------------------------------------------------------------

void CTabbedFrame::SetHoverIndex(std::uint32_t index, bool now) {
    // Stores the new index and compares the old one, so that mouse moves within one tab draw
    // nothing.
    if (std::exchange(hoverIndex_, index) != index) {
        const CDoubleRect content = GetContentRect();
        RefreshOwnRegion(CRegion(content.left, content.top, content.right, content.top + metrics_.barHeight), now);
    }
}

void CTabbedFrame::SetMenuButtonState(MenuOpenerState state, bool now) {
    if (std::exchange(menuButton_, state) != state) {
        RefreshOwnRegion(CRegion(GetMenuButtonRect()), now);
    }
}

void CTabbedFrame::UpdateHover(CDoublePoint point) {
    const CTabbedPane* tab = TabAtPoint(point);
    SetHoverIndex(tab != nullptr ? IndexOfCaseId(tab->GetID()) : 0, true);
}

void CTabbedFrame::UpdateMenuButtonHover(CDoublePoint point) {
    // The button reacts only while the current tab has a menu. The pressed state is carried over,
    // since hovering doesn't end a press.
    const bool hot = GetCurrentTabMenu() != nullptr && HitsRect(GetMenuButtonRect(), point);
    SetMenuButtonState({.pressed = menuButton_.pressed, .rollover = hot}, true);
}

void CTabbedFrame::MouseMove(const CPointerEvent& event) {
    UpdateHover(event.position);
    UpdateMenuButtonHover(event.position);
}

void CTabbedFrame::MouseLeave() {
    SetMenuButtonState({.pressed = menuButton_.pressed}, true);
    SetHoverIndex(0, true);
}

void CTabbedFrame::ShowTip(const CPointerEvent& event) {
    // Icon tabs don't show their titles in their own row, so they alone have tips here. Elsewhere
    // null takes the active tip away.
    const CTabbedPane* tab = IsIconBar() ? TabAtPoint(event.position) : nullptr;
    const ETipKind kind = IsEnabled() ? ETipKind::kTipEnabled : ETipKind::kTipDisabled;
    CTip::SetActiveTip(tab != nullptr ? tab->FindTip(kind, ETipKind::kTip) : nullptr);
}

// --- Presses ---------------------------------------------------------------------------------------------------------

void CTabbedFrame::LeftMouseDown(const CMouseEvent& event) {
    if (IsEnabled() && IsActive() && HitsRect(GetBarRect(), event.position)) {
        ClickTabBar(event);
    }
}

void CTabbedFrame::ClickTabBar(const CMouseEvent& event) {
    CMenu* menu = GetCurrentTabMenu();
    // Tabs are asked first, so a tab that reaches over the menu button wins the press.
    if (CTabbedPane* tab = HitTab(event.position)) {
        ClickTab(event, *tab);
    } else if (menu != nullptr && HitsRect(GetMenuButtonRect(), event.position)) {
        ShowTabMenu(event, *menu);
    }
}

void CTabbedFrame::ClickTab(const CMouseEvent& event, CTabbedPane& tab) {
    // The region is copied now, because the tab may be deleted during the switch and the release
    // still has to redraw its place.
    const auto showPressed = [this, region = CRegion(tab.GetTabRect())](const CTabbedPane* pressed) {
        pressedTab_ = pressed;
        RefreshOwnRegion(region, true);
    };
    // Runs on each way out, also by an exception, so that no tab stays drawn as pressed.
    const ScopeExit release([&] { showPressed(nullptr); });
    showPressed(&tab);
    SelectTabPane(&tab);
    // The switch has so far only marked the frame for redrawing; this shows the new page before
    // the tracking of the mouse begins.
    GetContext()->Update();
    CViewTracker(this).Track(event);
}

void CTabbedFrame::ShowTabMenu(const CMouseEvent& event, CMenu& menu) {
    // The press that closed the menu would otherwise open it again, and the button could not be
    // used to close it.
    if (menu.ClosedSince(event.time)) {
        return;
    }
    CMessenger* page = GetCurrentTab();
    page = page != nullptr ? page : this;
    const CDoubleRect button = GetMenuButtonRect();

    // Clears the rollover as well as the pressed state, since the mouse may be elsewhere once the
    // menu is done; the next move sets it again.
    const ScopeExit release([this] { SetMenuButtonState({}, true); });
    SetMenuButtonState({.pressed = true, .rollover = menuButton_.rollover}, true);
    // If the target lies within the page, the menu's commands start from it, for example from a
    // text field being edited; otherwise they start from the page.
    menu.PopUp(page->IsInTargetChain() ? GetCurrentTarget() : page,
               EventAt(event, LocalToScreen({button.left + 1, button.bottom})), 0.0, 0.0);
}

}  // namespace Welkin

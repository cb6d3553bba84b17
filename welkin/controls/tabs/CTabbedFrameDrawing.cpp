// The two looks of a tabbed frame.
#include "welkin/controls/tabs/CTabbedFrame.h"

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {
namespace {

// The menu button of the text bar is drawn on a shape that begins to its left.
constexpr CDoubleRect kMenuShapeOutsets{19.0, -3.0, 0.0, 0.0};
// Counted from the top left of the widened shape, not of the button. With 19 added on the left,
// the glyph starts 3 right of the button's left edge.
constexpr CDoublePoint kMenuGlyphOffset{22.0, 2.0};

// The icon bar is light at every brightness of the interface.
constexpr CColor kIconBarLineColor = 0x505050;
constexpr CColor kIconBarTextColor = 0x202020;
constexpr CColor kIconBarDimmedColor = 0x808080;

// Holds its own font, so DrawTitle can colour it without touching the frame's fonts.
struct TitleLook {
    CFontState font;
    CColor color;
    double clearance;  // On each side.
};

// Shortens the title at its end until it fits the width less the clearance on both sides, then
// centres it in the full rectangle. A rectangle 100 wide with a clearance of 2 leaves 96 for the
// text.
void DrawTitle(CSystemPort& port, const CTabbedPane& tab, const CDoubleRect& rect, TitleLook look) {
    CUtf8String title = tab.GetTitle();
    look.font.SetColor(look.color);
    port.TruncateTextWithFont(title, look.font, rect.Width() - 2 * look.clearance, kTrim_End);
    port.DrawTextInRectWithFont(title, rect, look.font, kAlign_Center, kAlign_Center);
}

// The bottom edge is exclusive: a rectangle from 0 to 20 has its last row from 19 to 20.
CDoubleRect LastRowOf(const CDoubleRect& rect) {
    return {rect.left, rect.bottom - 1, rect.right, rect.bottom};
}

}  // namespace

// The body, the raised tabs and the baseline share this paint, which is how the current tab
// appears to run into the page below it.
ViewBackground CTabbedFrame::GetBackgroundPaint() const {
    return HasBackgroundPaint(IsActive()) ? CSwitchPane::GetBackgroundPaint()
                                          : ViewBackground{.paint = GetDrawTools()->GetThemePaint22()};
}

IconStateFlags CTabbedFrame::GetLook(MenuOpenerState state) const {
    return {.enabled = IsEnabled(), .active = IsActive(), .pressed = state.pressed, .rollover = state.rollover};
}

void CTabbedFrame::DrawContent(const CDrawArea& area) {
    // Comes ahead of every read of the bar and tab rectangles below, so the drawing works with the
    // current layout.
    LayoutTabs();
    area.GetPort().FillBorder(GetContentRect(), {1, 1, 1, 1}, CPaintState(GetDrawTools()->GetThemeColor20()),
                              BorderFill::kWholeRing);
    const CRegion inside = area.GetRegion() & CRegion(GetFrameRect());
    // Bar and body split the dirty region without overlap, so neither can paint over the other and
    // their order does not matter.
    const CRegion bar(GetBarRect());
    DrawClipped(area, inside & bar, [this](const CDrawArea& part) { DrawTabBar(part); });
    DrawClipped(area, inside - bar, [this](const CDrawArea& part) { DrawBody(part); });
}

void CTabbedFrame::DrawBody(const CDrawArea& area) {
    if (GetShownCurrentTab() != nullptr) {
        area.GetPort().EraseRegionWithPaint(area.GetRegion(), GetBackgroundPaint().paint);
    } else {
        area.GetPort().FillRegion(area.GetRegion(), GetDrawTools()->GetThemePaint21());
    }
}

void CTabbedFrame::DrawTabBar(const CDrawArea& area) {
    IsIconBar() ? DrawIconBar(area) : DrawTextBar(area);
}

void CTabbedFrame::DrawTab(const CDrawArea& area, const CTabbedPane& tab, bool selected) {
    IsIconBar() ? DrawIconTab(area.GetPort(), tab, selected) : DrawTextTab(area.GetPort(), tab, selected);
}

void CTabbedFrame::DrawTabs(const CDrawArea& area) {
    const CTabbedPane* current = GetShownCurrentTab();
    // The order is topmost first. With C current and P pressed, C A B P becomes C P A B, and after
    // the reversal B, A, P and C are painted in turn. The step past the first element needs a list
    // that is not empty, and it is taken only with a current tab.
    std::vector<CTabbedPane*> tabs = GetShownTabsFromTop();
    if (current != nullptr) {
        // A pressed tab rises to just below the current one.
        std::stable_partition(tabs.begin() + 1, tabs.end(),
                              [this](const CTabbedPane* tab) { return tab == pressedTab_; });
    }
    std::ranges::reverse(tabs);
    // Painting from the bottom up lets a later tab cover the edges of an earlier one. The current
    // tab has to come last, because what it draws reaches beyond its own rectangle.
    for (const CTabbedPane* tab : tabs) {
        DrawTab(area, *tab, tab == current);
    }
}

// --- Text tabs -------------------------------------------------------------------------------------------------------

void CTabbedFrame::DrawTextBar(const CDrawArea& area) {
    CSystemPort& port = area.GetPort();
    CDrawTools& tools = *GetDrawTools();
    port.FillRegion(area.GetRegion(), tools.GetThemePaint21());
    DrawTabs(area);
    // The selected tab draws the baseline. With none selected, the last row is filled here
    // instead, over the tabs.
    if (GetShownCurrentTab() == nullptr) {
        port.FillRect(LastRowOf(GetBarRect()), tools.GetThemePaint21());
    } else if (GetCurrentTabMenu() != nullptr) {
        // Drawn after the tabs, so the shape covers any title that runs beneath the button. The
        // paint goes through the mask first and the shape's own picture lies on top.
        const CDoubleRect shape = OutsetBySides(GetMenuButtonRect(), kMenuShapeOutsets);
        port.DrawPixmapPairMask(tools.GetTb2FlyoutShapeFillIcons().GetNormalPixmap(), shape, tools.GetThemePaint22());
        port.DrawPixmapPair(tools.GetTb2FlyoutShapeIcons().GetNormalPixmap(), shape);
        port.DrawPixmapPairAt(tools.GetTb2OptionFlyoutIcons().GetStatePixmap(GetLook(menuButton_)),
                              shape.TopLeft() + kMenuGlyphOffset, 0.0, 0.0);
    }
}

void CTabbedFrame::DrawTextTab(CSystemPort& port, const CTabbedPane& tab, bool selected) const {
    CDrawTools& tools = *GetDrawTools();
    const CDoubleRect& rect = tab.GetTabRect();
    // A pressed tab takes the fill and text colour of the selected one, but neither its bold font
    // nor its baseline.
    const bool raised = selected || &tab == pressedTab_;
    port.FillRect(rect, raised ? GetBackgroundPaint().paint : tools.GetThemePaint21());
    if (selected) {
        DrawBaseline(port, rect);
    }
    port.FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, CPaintState(tools.GetThemeColor20()));
    DrawTitle(port, tab, rect,
              {.font = selected ? boldFont_ : labelFont_,
               .color = raised ? tools.GetThemeColor16() : tools.GetThemeColor17(),
               .clearance = 1.0});
}

// Fills the bar's last row on both sides of the selected tab and leaves the tab itself open
// towards the body. It crosses the neighbouring tabs, so they must be painted before it.
void CTabbedFrame::DrawBaseline(CSystemPort& port, const CDoubleRect& selectedTab) const {
    const CDoubleRect row = LastRowOf(GetBarRect());
    const CPaintState background = GetBackgroundPaint().paint;
    // Stops where the menu shape begins, not at the button. With a button at 280 the line ends at
    // 261.
    const double end = GetCurrentTabMenu() != nullptr ? GetMenuButtonRect().left - kMenuShapeOutsets.left : row.right;
    port.FillRect({row.left, row.top, selectedTab.left, row.bottom}, background);
    port.FillRect({selectedTab.right, row.top, end, row.bottom},
                  HasBackgroundPaint(IsActive()) ? background : GetDrawTools()->GetThemePaint21());
}

// --- Icon tabs -------------------------------------------------------------------------------------------------------

void CTabbedFrame::DrawIconBar(const CDrawArea& area) {
    CSystemPort& port = area.GetPort();
    CDrawTools& tools = *GetDrawTools();
    // A disabled or inactive frame gets the dimmed lines and title.
    const bool live = IsEnabled() && IsActive();
    const CDoubleRect bar = GetBarRect();
    const CDoubleRect iconRow(bar.left, bar.top, bar.right, bar.top + metrics_.rowHeight);
    // Ends one row early to keep clear of the line along the bottom of the bar. Not const, since a
    // menu button narrows it further down.
    CDoubleRect titleRow(bar.left, iconRow.bottom, bar.right, bar.bottom - 1);

    port.FillRect(bar, tools.GetThemePaint22());
    port.DrawPixmapPair(live ? tools.GetIconTabFillTopImage() : tools.GetIconTabFillTopFrontImage(), iconRow);
    port.DrawPixmapPair(live ? tools.GetIconTabFillBottomImage() : tools.GetIconTabFillTopFrontImage(), titleRow);
    const CPaintState line(live ? kIconBarLineColor : kIconBarDimmedColor);
    // Both lines are drawn ahead of the tabs, so whatever a tab paints lies over them.
    port.FillRect(LastRowOf(iconRow), line);
    port.FillRect(LastRowOf(bar), line);
    DrawTabs(area);

    if (GetCurrentTabMenu() != nullptr) {
        const CDoubleRect button = GetMenuButtonRect();
        port.DrawPixmapPairAt(tools.GetIconTabFlyoutIcons().GetStatePixmap(GetLook(menuButton_)), button.Center(), 0.5,
                              0.5);
        // Centres and shortens the title in the space left of the button. With a bar from 0 to 200
        // and a button at 184, the text gets 184 less 4.
        titleRow.right = button.left;
    }
    if (const CTabbedPane* current = GetShownCurrentTab()) {
        DrawTitle(port, *current, titleRow,
                  {.font = boldFont_, .color = live ? kIconBarTextColor : kIconBarDimmedColor, .clearance = 2.0});
    }
}

void CTabbedFrame::DrawIconTab(CSystemPort& port, const CTabbedPane& tab, bool selected) const {
    CDrawTools& tools = *GetDrawTools();
    if (selected) {
        // Two wider on each side and one higher than the tab. A tab from 10, 5 to 42, 37 gets a
        // surround from 8, 4 to 44, 37.
        const CDoubleRect surround = OutsetBySides(tab.GetTabRect(), {2, 1, 2, 0});
        port.FillRect(surround, GetBackgroundPaint().paint);
        if (!HasBackgroundPaint(IsActive())) {
            port.DrawPixmapPair(tools.GetIconTabFillTopFrontImage(), surround);
        }
    }
    const CDoubleRect box = InsetBySides(tab.GetTabRect(), {0, 0, 0, 2});
    const bool pressed = &tab == pressedTab_;
    // The box looks pressed for as long as its tab is selected, whereas the icon below looks
    // pressed only while the tab really is.
    port.DrawPixmapPair(tools.GetIconTabBoxIcons().GetStatePixmap(GetLook({.pressed = selected || pressed})), box);
    const IconStateFlags look = GetLook({.pressed = pressed, .rollover = &tab == GetTabAt(hoverIndex_)});
    port.DrawPixmapPairAt(tab.GetIcon().GetStatePixmap(look), box.Center(), 0.5, 0.5);
}

}  // namespace Welkin

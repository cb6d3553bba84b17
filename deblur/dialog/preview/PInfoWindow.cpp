/*
 * Paints two lines of numbers, and at times a warning below them, on a black layered window.
 * Callers supply the mode, the region and whether it is large enough; DrawContent reads these back
 * at the next paint. SetLargeEnough also chooses the window's size, and since the rounded corners
 * are cut for one particular size, it cuts them again after resizing.
 */
#include "deblur/dialog/preview/PInfoWindow.h"

#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/preview/OverlayDrawing.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {

namespace {

constexpr char kWidthText[] = "$$$/Deblur/Dialog/InfoWindow/WidthText=W: ^0";
constexpr char kHeightText[] = "$$$/Deblur/Dialog/InfoWindow/HeightText=H: ^0";
constexpr char kWarningText[] = "$$$/Deblur/Dialog/InfoWindow/RegionTooSmall=Region Too Small.";

constexpr CDoubleRect kInitialFrame = CDoubleRect::FromOriginAndSize({-32000, -32000}, {95, 46});
constexpr BYTE kWindowAlpha = 180;
constexpr int kCornerSize = 3;

constexpr double kNormalHeight = 31;
constexpr double kWarningHeight = 46;
constexpr double kNumberPadding = 30;
constexpr double kWarningPadding = 19;

constexpr double kTextLeft = 10;
constexpr double kFirstBaseline = 13;
constexpr double kSecondBaseline = 25;
constexpr double kWarningBaseline = 39;
constexpr CColor kWarningColor = 0xFF0000;

// The text is taken by value, so the number goes into a copy and the caller's pattern keeps its
// ^0.
CUtf8String WithNumber(CUtf8String text, int number) {
    text.ReplaceParameter(0, CUtf8String::FromInt(number));
    return text;
}

}  // namespace

PInfoWindow::PInfoWindow(CExecutable* owner)
    : CWindow(owner, kWin_Popup, kWin_OpenHidden, CWindowPlacement(kWinState_Normal, kInitialFrame), kInfoWindow) {}

PInfoWindow::~PInfoWindow() {
    TearDown();
}

void PInfoWindow::CreateNativeWindow(DWORD style, DWORD extendedStyle) {
    // The layered style has to be in place before WindowCreated sets the alpha, because Windows
    // accepts that call only for a layered window.
    CWindow::CreateNativeWindow(style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, extendedStyle | WS_EX_LAYERED);
}

void PInfoWindow::WindowCreated() {
    ::SetLayeredWindowAttributes(GetHWND(), 0, kWindowAlpha, LWA_ALPHA);
    RoundCorners();
}

void PInfoWindow::ShowAt(CDoublePoint screenPoint) {
    MoveFrameTo(screenPoint);
    if (!::IsWindowVisible(GetHWND())) {
        ::ShowWindow(GetHWND(), SW_SHOWNOACTIVATE);
    }
}

void PInfoWindow::RoundCorners() {
    RoundWindowCorners(GetHWND(), CIntPoint::RoundDoublePoint(LogicalToDevice(GetWindowSize())), kCornerSize);
}

void PInfoWindow::SetRegion(const CIntRect& region) {
    // The exchange stores the new region and yields the old one, so an unchanged region costs no
    // redraw.
    if (std::exchange(region_, region) != region) {
        Invalidate();
    }
}

void PInfoWindow::SetLargeEnough(bool on) {
    // The stored value starts out empty, which equals neither true nor false. The first call
    // therefore gets past this test and fits the window whatever it is given.
    if (std::exchange(largeEnough_, on) == on) {
        return;
    }
    const auto widthOf = [this](const char* text) {
        return MeasureTextWithFont(Localized(text), GetDrawTools()->GetUIFont());
    };
    // The patterns are measured with ^0 still in them, so the width does not change with the
    // numbers. The padding has to hold the left margin of 10 and the digits.
    const double normalWidth = std::max(widthOf(kWidthText), widthOf(kHeightText)) + kNumberPadding;
    if (on) {
        SetClientSize(normalWidth, kNormalHeight);
    } else {
        SetClientSize(std::max(normalWidth, widthOf(kWarningText) + kWarningPadding), kWarningHeight);
    }
    RoundCorners();
    Invalidate();
}

std::array<CUtf8String, 2> PInfoWindow::GetLines() const {
    if (mode_ == InfoMode::kSize) {
        return {WithNumber(kWidthText, region_.Width()), WithNumber(kHeightText, region_.Height())};
    }
    // A region with its left edge at 100 and a width of 50 reads X: 125.
    const CIntPoint center = region_.TopLeft() + region_.Size() / 2;
    return {WithNumber("X: ^0", center.x), WithNumber("Y: ^0", center.y)};
}

void PInfoWindow::DrawContent(const CDrawArea& area) {
    CSystemPort& port = area.GetPort();
    port.FillRect(GetBounds(), CPaintState(kBlackColor));

    CFontState font = GetDrawTools()->GetUIFont();
    const auto drawLine = [&](const CUtf8String& text, double baseline, CColor color) {
        font.SetColor(color);
        port.DrawTextWithFont(text, {kTextLeft, baseline}, font, kAlign_Left, TextReference::kBaseline);
    };
    const auto [first, second] = GetLines();
    drawLine(first, kFirstBaseline, kWhiteColor);
    drawLine(second, kSecondBaseline, kWhiteColor);
    // Compared with false on purpose: an empty value is not equal to false, so a window not yet
    // fitted shows no warning, whereas a plain negation would show one.
    if (largeEnough_ == false) {
        drawLine(Localized(kWarningText), kWarningBaseline, kWarningColor);
    }
}

}  // namespace Project

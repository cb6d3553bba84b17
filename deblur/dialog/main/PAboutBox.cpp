/*
 * Shows a fixed picture with three static texts, and asks to be closed on a click or on one of two
 * keys. The texts are child panes made once the window exists, placed from the edges of its
 * content area; the picture is loaded in the constructor and painted beneath them at each redraw.
 * Closing is only requested here, and the window's end deletes the panes.
 */
#include "deblur/dialog/main/PAboutBox.h"

#include "deblur/filter/files/Placement.h"
#include "welkin/controls/text/CStaticText.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {
namespace {

constexpr uint16_t kPictureId = 16001;
constexpr CDoublePoint kSize{400.0, 350.0};
constexpr double kSideMargin = 13.0;

CUtf8String GetNotice() {
    CUtf8String notice = Localized(
        "$$$/Deblur/About/Line1=Quellor finds out how the camera moved, and undoes it.^N^N"
        "Copyright ^C 2019 Zanth. All rights reserved.");
    // The line ends are made CR LF after the lookup, so that a translated notice gets them too.
    notice.ConvertCRToCRLF();
    return notice;
}

}  // namespace

PAboutBox::PAboutBox(CExecutable& owner)
    : CDialog(&owner, kWin_CanTabStop, MakeDialogPlacement(kSize)),
      picture_(CPixmapPair::CPixmapPairFromId(kPictureId)) {}

void PAboutBox::WindowCreated() {
    CDrawTools& theme = *GetDrawTools();
    // The margin is taken from both sides: a content width of 400 leaves 374 for the texts.
    const auto [left, top, right, bottom] = GetContentRect().InsetBy(kSideMargin, 0);
    MakePane<CStaticText>(
        *this, ViewSetup{.frame = {left, bottom - 130, right, bottom - 110}, .binding = kBind_XSizeable | kBind_Top},
        "$$$/Deblur/About/Title=Zanth^R Deblur", theme.GetUILargeBoldFont(),
        StaticTextStyle{.alignX = kAlign_Center, .alignY = kAlign_Center});
    MakePane<CStaticText>(*this, ViewSetup{.frame = {left, bottom - 100, right, bottom - 8}, .binding = kBind_Sizeable},
                          GetNotice(), theme.GetUISmallFont(),
                          StaticTextStyle{.alignX = kAlign_Center, .alignY = kAlign_Top, .wrap = true});
    MakePane<CStaticText>(
        *this, ViewSetup{.frame = {right - 287, top + 190, right, top + 210}, .binding = kBind_FixedTopRight},
        "$$$/Deblur/About/Version=Version 13.0", theme.GetUISmallFont(),
        StaticTextStyle{.alignX = kAlign_Right, .alignY = kAlign_Top});
}

// The picture leaves the theme's background under the texts, so that they can be read at every brightness.
void PAboutBox::DrawContent(const CDrawArea& area) {
    // The base class draws first, because the picture has to lie over its background.
    CDialog::DrawContent(area);
    area.GetPort().DrawPixmapPair(picture_, GetContentRect());
}

void PAboutBox::DispatchMouseDown(const CMouseEvent& event) {
    // The request comes before the base class handles the click, and a click on a text pane is
    // meant to count as well as one on the picture.
    SetCloseRequested(true);
    CDialog::DispatchMouseDown(event);
}

bool PAboutBox::HandleKey(const CKeyboardMessage& message) {
    // A hidden, inactive or disabled box leaves both keys to the base class, as it does other
    // keys.
    if (IsVisible() && IsActive() && IsEnabled() && (message.IsReturnKey() || message.IsEscapeKey())) {
        SetCloseRequested(true);
        return true;
    }
    return CDialog::HandleKey(message);
}

}  // namespace Project

// Where the dialog's drawn parts lie. The only place that knows the layout's distances.
#include <cmath>

#include "tests/support/DialogJourney.h"

namespace Testing {
namespace {

constexpr wchar_t kRegionsCheckBox[] = L"Show Blur Estimation Regions";
constexpr uint32_t kSelectionBlue = 0x0046F0;
constexpr int kThumbnailSide = 45;
// The pitch is fractional, so each cell is rounded from the list's start, not from its neighbour:
// indexes 0 to 3 lie at 0, 61, 123 and 184, and no error builds up.
constexpr double kCellPitch = 61.25;
constexpr int kCellsInSight = 4;

RECT RectAt(POINT corner, int width, int height) {
    return {corner.x, corner.y, corner.x + width, corner.y + height};
}

RECT ThumbnailIn(const RECT& list, int index) {
    return RectAt({list.left + 10 + std::lround(index * kCellPitch), list.top + 12}, kThumbnailSide, kThumbnailSide);
}

POINT CheckBoxUnder(const RECT& thumbnail) {
    return {thumbnail.left + 22, thumbnail.bottom + 14};
}

}  // namespace

POINT DialogJourney::ToolButton(Tool tool) const {
    // Indexed by the value of Tool, so the rows must stay in the order of its enumerators.
    constexpr int kRows[] = {20, 46, 79, 104};
    const RECT client = ClientRectOf(dialog_);
    return {client.left + 23, client.top + kRows[static_cast<int>(tool)]};
}

RECT DialogJourney::PreviewArea() const {
    // Controls come from top to bottom, so the first scroll bar is the one that starts highest,
    // the vertical one.
    const RECT verticalBar = RectOf(Controls(L"ScrollBar").at(0));
    return {ClientRectOf(dialog_).left + 50, verticalBar.top, verticalBar.left, verticalBar.bottom};
}

POINT DialogJourney::ImagePoint(int x, int y) const {
    const RECT area = PreviewArea();
    // The + 1 gives an odd spare pixel to the left and top: an area 805 wide leaves 5 beside a
    // document of 800, and the picture starts at 3.
    return {area.left + (WidthOf(area) - document_.width + 1) / 2 + x,
            area.top + (HeightOf(area) - document_.height + 1) / 2 + y};
}

RECT DialogJourney::LoupeArea() {
    return RectAt(Moved(LabelOrigin(L"Detail"), -21, 16), 293, 193);
}

POINT DialogJourney::FlyoutButton() {
    return Moved(LabelOrigin(L"Advanced"), 234, -3);
}

void DialogJourney::OpenAdvanced() {
    if (!FindButton(kRegionsCheckBox)) {
        input_.Click(Moved(LabelOrigin(L"Advanced"), -12, -4));
        WaitUntil("Advanced opens", [&] { return FindButton(kRegionsCheckBox) != nullptr; });
    }
}

// Not from the label, because reading that would redraw the list before a test has looked at it.
RECT DialogJourney::ListArea() {
    const RECT checkBox = RectOf(FindButton(kRegionsCheckBox));
    return RectAt({checkBox.left - 12, checkBox.top - 107}, 293, 85);
}

RECT DialogJourney::Thumbnail(int index) {
    return ThumbnailIn(ListArea(), index);
}

POINT DialogJourney::ThumbnailCheckBox(int index) {
    return CheckBoxUnder(Thumbnail(index));
}

// On the tick's long stroke.
bool DialogJourney::IsApplied(int index) {
    // Colours are 0xRRGGBB with an empty top byte. Blue must beat red by more than 64, as in
    // 0x0046F0 with 240 against 0; a grey has equal parts and fails.
    const uint32_t color = ColorAt(Moved(ThumbnailCheckBox(index), 1, 0));
    return (color & 0xFF) > (color >> 16) + 64;
}

// On the outer edge of the frame, which the thinner one of a hot cell does not reach.
bool DialogJourney::IsSelected(int index) {
    const RECT thumbnail = Thumbnail(index);
    return ColorAt({thumbnail.left - 4, CenterOf(thumbnail).y}) == kSelectionBlue;
}

int DialogJourney::CountThumbnails() {
    // Counting ends at the first box corner that shows the list's background, so cells must follow
    // without a gap. A fifth would run from 255 to 300 in a list 293 wide, hence the limit; 4 can
    // mean more.
    const uint32_t background = ColorAt({ListArea().left + 1, ListArea().top + 1});
    int count = 0;
    while (count < kCellsInSight && ColorAt(Moved(ThumbnailCheckBox(count), -4, -4)) != background) {
        ++count;
    }
    return count;
}

// A count above kCellsInSight is never reached, so waiting for one fails the test.
void DialogJourney::WaitForThumbnails(int count) {
    WaitUntil("the list has " + std::to_string(count) + " cells", [&] { return CountThumbnails() == count; });
}

POINT DialogJourney::NewKernelButton() {
    return {ListArea().right - 43, ListArea().bottom + 30};
}

POINT DialogJourney::DeleteKernelButton() {
    return Moved(NewKernelButton(), 28, 0);
}

}  // namespace Testing

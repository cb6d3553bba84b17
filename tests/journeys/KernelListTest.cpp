// The list of kernels in the Advanced pane: adding, enlarging, applying, reordering and deleting.
#include <algorithm>

#include "tests/support/DialogJourney.h"

namespace Testing {
namespace {

// Exercises the thumbnails of the kernel list with real pointer and key input and reads the
// results back from the screen. Most tests open the Advanced pane and add or select cells, then
// wait until pictures, markers or check boxes show the new state. Positions of icons and gaps are
// worked out from Thumbnail(index), so they follow the cells but depend on the layout. Screenshots
// taken before a step serve as the reference for what undoing it must bring back.
class KernelList : public DialogJourney {
protected:
    KernelList() { RecordTrueKernel(); }

    // Leaves the recorded kernel in cell 0 and the estimated one in cell 1. The last wait lets the
    // new kernel be finished before its picture is taken.
    void AddEstimatedKernel() {
        WaitForPreview();
        OpenAdvanced();
        input_.Click(NewKernelButton());
        WaitForThumbnails(2);
        WaitForPreview();
    }

    // The upper part of a thumbnail, where the pointer brings up no icon.
    Screenshot PictureOf(int index) {
        RECT upper = Thumbnail(index);
        // The expand icon is clicked 10 pixels above the bottom edge, inside the strip that is cut
        // off here.
        upper.bottom -= 20;
        return Look(upper);
    }

    void WaitForPictures(const std::vector<Screenshot>& pictures) {
        WaitForThumbnails(static_cast<int>(pictures.size()));
        for (int index = 0; index < std::ssize(pictures); ++index) {
            // Each cell is polled, since the right number of cells says nothing yet about what is
            // drawn in them.
            WaitUntil("a cell shows its kernel", [&] { return PictureOf(index) == pictures[index]; });
        }
    }

    // Lets go once `isReady` holds: the system tells the target of a move only now and then.
    void DragCell(int index, POINT to, const std::function<bool()>& isReady) {
        const POINT from = CenterOf(Thumbnail(index));
        input_.MoveTo(from);
        input_.Press();
        // A short move of 8 pixels comes first, so that the drag begins on the cell itself before
        // the pointer jumps to its target.
        input_.MoveTo(Moved(from, 0, -8));
        input_.MoveTo(to);
        WaitUntil("the drag has arrived", isReady);
        input_.Release();
    }

    bool ShowsMarkerAfter(int index) {
        // Compares two points in the gap, 7 and 4 pixels to the right of the cell. They differ
        // only while a marker is drawn through one of them.
        const POINT gap{Thumbnail(index).right + 7, Thumbnail(index).top};
        return ColorAt(gap) != ColorAt(Moved(gap, -3, 0));
    }

    // The first item of the Edit menu names the latest step, so an unchanged text means that no
    // step was recorded. The menu is closed again, or it would swallow the next input.
    std::wstring UndoItem() {
        OpenMenu(L"Edit");
        const std::wstring text = MenuItems().at(0).text;
        CloseMenu();
        return text;
    }

    void Undo() { input_.Key('Z', {VK_CONTROL}); }

    POINT ExpandIcon(int index) { return {Thumbnail(index).right - 10, Thumbnail(index).bottom - 10}; }

    HWND Enlarge(int index) {
        input_.Click(ExpandIcon(index));
        return WaitForWindow();
    }
};

TEST_F(KernelList, AddsEnlargesReordersAndDeletesKernels) {
    Visit([&] {
        AddEstimatedKernel();
        EXPECT_TRUE(IsSelected(1) && !IsSelected(0));
        TypeInto(Controls(L"Edit").at(0), L"41");
        input_.Key(VK_RETURN);
        WaitForPreview();

        input_.MoveTo(ExpandIcon(1));
        WaitForText(L"View an enlarged icon for the Duve Vozer.");
        HWND enlarged = Enlarge(1);
        EXPECT_EQ(WidthOf(RectOf(enlarged)), 98);
        EXPECT_EQ(HeightOf(RectOf(enlarged)), 98);
        WaitForText(L"185 %", enlarged);
        input_.Click(CenterOf(RectOf(enlarged)));
        WaitUntilClosed(enlarged);

        enlarged = Enlarge(1);
        input_.Key(VK_ESCAPE);
        WaitUntilClosed(enlarged);
        EXPECT_TRUE(OtherWindows().empty());

        const Screenshot first = PictureOf(0);
        const Screenshot second = PictureOf(1);
        // With equal pictures, the checks of the order below would pass whatever happened.
        ASSERT_NE(first, second);

        // Neither the right third of a cell's own place nor the end, for the last cell, is a move.
        const std::wstring lastChange = UndoItem();
        DragCell(0, {Thumbnail(0).right - 2, Thumbnail(0).top + 5}, [&] { return ShowsMarkerAfter(0); });
        // There are two cells, so Thumbnail(2) is the empty place behind the last one.
        DragCell(1, CenterOf(Thumbnail(2)), [&] { return ShowsMarkerAfter(1); });
        WaitUntil("the marker goes", [&] { return !ShowsMarkerAfter(1); });
        EXPECT_EQ(UndoItem(), lastChange);

        DragCell(0, CenterOf(Thumbnail(2)), [&] { return ShowsMarkerAfter(1); });
        WaitForPictures({second, first});
        // Cell 1 was selected before, but now holds the kernel that was dragged: the selection
        // goes to what was moved.
        EXPECT_TRUE(IsSelected(1));
        Undo();
        WaitForPictures({first, second});

        const RECT deleteButton{DeleteKernelButton().x - 12, DeleteKernelButton().y - 8, DeleteKernelButton().x + 12,
                                DeleteKernelButton().y + 8};
        const Screenshot released = Look(deleteButton);
        // The button changes its look when the drag reaches it, which is the sign to let go.
        DragCell(0, DeleteKernelButton(), [&] { return Look(deleteButton) != released; });
        WaitForPictures({second});
        EXPECT_TRUE(IsSelected(0));
        Undo();
        WaitForPictures({first, second});

        // The enlarged kernel does not outlast its cell.
        enlarged = Enlarge(0);
        // Control+Shift+Z repeats the deletion that Undo has just taken back, this time while the
        // kernel of that cell is enlarged.
        input_.Key('Z', {VK_CONTROL, VK_SHIFT});
        WaitUntilClosed(enlarged);
        WaitForPictures({second});
    });
}

TEST_F(KernelList, CheckBoxesApplyKernelsAndAltShowsOneAlone) {
    Visit([&] {
        AddEstimatedKernel();
        const auto waitForApplied = [&](bool first, bool second) {
            WaitUntil("the check boxes follow", [&] { return IsApplied(0) == first && IsApplied(1) == second; });
        };
        const auto altClick = [&](int index) {
            input_.KeyDown(VK_MENU);
            input_.Click(ThumbnailCheckBox(index));
            // Alt must come up again, or the next plain click would count as another Alt click.
            input_.KeyUp(VK_MENU);
        };
        waitForApplied(true, true);
        input_.Drag(ThumbnailCheckBox(0), CenterOf(Thumbnail(3)));  // Released elsewhere.
        // Only this click may count. Had the drag above switched the first box, the state would be
        // false, false.
        input_.Click(ThumbnailCheckBox(1));
        waitForApplied(true, false);
        altClick(1);
        waitForApplied(false, true);
        // The second Alt click restores the state from before the first one: true, false, and not
        // both boxes on.
        altClick(1);
        waitForApplied(true, false);
    });
}

TEST_F(KernelList, ShowsAKernelOnTheImageWhereItCanBeDragged) {
    Visit([&] {
        WaitForPreview();
        OpenAdvanced();
        const POINT middle = ImagePoint(400, 300);
        const POINT aside = Moved(middle, 120, 80);
        const auto around = [&](POINT point) { return Look({point.x - 8, point.y - 8, point.x + 8, point.y + 8}); };
        // The square darkens what lies under it; the source is known from the document.
        const auto isCovered = [&](POINT point) {
            // Subtracting the screen position of the image's corner gives document coordinates,
            // which works only while one image pixel takes one screen pixel.
            const POINT corner = ImagePoint(0, 0);
            const float source = document_.Sample(point.x + 8 - corner.x, point.y - 8 - corner.y, 0);
            // A source value of 0.5 gives a limit of 76.5, so a red level of 70 counts as covered
            // and 80 does not. Where the source is black, nothing can count as covered.
            return (ColorAt(Moved(point, 8, -8)) >> 16) < 0.6 * 255 * source;
        };
        const Screenshot deblurred = around(aside);
        ASSERT_FALSE(isCovered(middle));

        input_.Click(CenterOf(Thumbnail(0)), Button::kRight);
        ChooseItem(L"Show Duve Vozer on Image");
        WaitUntil("the square shows on the source", [&] { return isCovered(middle) && around(aside) != deblurred; });
        EXPECT_EQ(::SendMessageW(FindButton(L"Preview"), BM_GETCHECK, 0, 0), BST_UNCHECKED);

        const auto waitForSquare = [&](POINT at, POINT gone) {
            // Both halves are needed: the square must arrive and must also leave its old place.
            WaitUntil("the square moves", [&] { return isCovered(at) && !isCovered(gone); });
        };
        input_.Drag(middle, aside);
        waitForSquare(aside, middle);

        // The pointer is still where the last drag ended, at `aside`, so this takes hold of the
        // square.
        input_.Press();
        input_.MoveTo(middle);
        waitForSquare(middle, aside);
        // Escape during the drag sends the square back, and the release that follows must not put
        // it down at `middle`.
        input_.Key(VK_ESCAPE);
        input_.Release();
        waitForSquare(aside, middle);

        // From another point, or it would be a double click.
        input_.Drag(Moved(aside, 8, 8), Moved(middle, 8, 8));
        waitForSquare(middle, aside);
    });
}

// A flat kernel is no camera's path.
TEST_F(KernelList, APoorKernelIsAppliedOnlyOnceItsWarningHasBeenClicked) {
    ZanthDeblur::matrix flat(kShakeSide, kShakeSide);
    // Every value is one over their number, so the kernel adds up to 1 and keeps the brightness.
    std::fill_n(flat.data, kShakeSide * kShakeSide, 1.0f / (kShakeSide * kShakeSide));
    host_.descriptor = RecordedKernel(flat, document_);
    Visit([&] {
        WaitForPreview();
        OpenAdvanced();
        const RECT area{ImagePoint(300, 100).x, ImagePoint(300, 100).y, ImagePoint(400, 200).x, ImagePoint(400, 200).y};
        const Screenshot source = Look(area);
        const POINT warning{Thumbnail(0).left + 12, Thumbnail(0).bottom - 9};

        input_.MoveTo(warning);
        WaitForText(L"Click this icon to apply it.");
        input_.Click(warning);
        WaitForText(L"Click this icon to exclude it.");
        WaitUntil(
            "the kernel is applied", [&] { return Look(area) != source; }, kComputingPatience);
        // Applying through the warning is a step of its own, which a single undo takes back.
        Undo();
        WaitUntil(
            "the source is back", [&] { return Look(area) == source; }, kComputingPatience);
    });
}

TEST_F(KernelList, ARecordedKernelMayBeLargerThanItsBoundsAndNoneActive) {
    constexpr size_t kActiveIndexOffset = 4;
    constexpr size_t kBoundsOffset = 32;
    // This is a copy of the record, so the changes count only once Put has stored it again.
    auto body = *host_.descriptor->Find<StandIn::Descriptor::Data>(Welkin::FourCC("knlM"));
    // Four bytes of 0xFF read as -1 in a signed 32-bit index, which no kernel can have.
    std::fill_n(&body[kActiveIndexOffset], 4, 0xFF);
    body[kBoundsOffset] = 25;
    host_.descriptor->Put(Welkin::FourCC("knlM"), body);
    Visit([&] {
        WaitForPreview();
        OpenAdvanced();
        WaitForThumbnails(1);
        ASSERT_FALSE(IsSelected(0));

        // There is nothing to compare it with.
        input_.KeyDown(VK_CONTROL);
        input_.Click(CenterOf(Thumbnail(0)));
        input_.KeyUp(VK_CONTROL);
        WaitUntil("the cell is selected", [&] { return IsSelected(0); });
        EXPECT_TRUE(OtherWindows().empty());

        // 44 / 31 is 1.419, shown as 141 %. The scale follows the kernel's real size: the bounds
        // of 25 would give 176 %.
        WaitForText(L"141 %", Enlarge(0));  // All 31 values in 44 pixels.
    });
}

TEST_F(KernelList, OpensWithAnAlertWhenThePictureHasNothingToEstimateFrom) {
    host_.descriptor.reset();
    // One grey everywhere leaves no edge to estimate from. With the descriptor gone there is no
    // recorded kernel to fall back on either.
    std::ranges::fill(document_.pixels, 128);
    Visit([&] {
        AnswerAlert(L"Unable to locate additional Blur Estimation regions.", L"OK");
        EXPECT_TRUE(FindButton(L"Show Blur Estimation Regions"));
        EXPECT_EQ(CountThumbnails(), 0);
        EXPECT_FALSE(IsEnabled(L"OK"));
    });
}

}  // namespace
}  // namespace Testing

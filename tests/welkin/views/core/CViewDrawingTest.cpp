/*
 * Checks what views really paint by comparing pixels captured from the window. The usual pattern
 * is to build panes, let Update draw them, capture, change something and capture again. Two
 * pictures are compared whole where an indirect way of drawing, such as a buffer or a scroll, must
 * match a plain one. Other tests read the update region, which collects what is invalid until the
 * next update. Among siblings, the one created first lies in front, and several tests depend on
 * that.
 */
#include <gmock/gmock.h>

#include "tests/welkin/views/core/BareContext.h"
#include "welkin/graphics/ports/CImage.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/core/CFrameBorder.h"

namespace Welkin {
namespace {

using Testing::BareContext;
using Testing::Screenshot;
using Testing::SolidPane;
using ViewDrawing = Testing::ViewFixture;

constexpr CColor kRed = 0xFF0000;
constexpr CColor kGreen = 0x00FF00;
constexpr CColor kBlue = 0x0000FF;

// Every square of the content has a colour of its own, so any misplaced pixel shows.
class ChequeredPane : public CPane {
public:
    ChequeredPane(CView* parent, std::uint32_t options)
        : CPane(parent, {.frame = {15, 10, 175, 130},
                         .options = options,
                         .binding = kBind_Scrollable,
                         .imageSize = {{600, 600}}}) {}

    void DrawContent(const CDrawArea& area) override {
        constexpr int kSide = 12;
        // Kept so that a test can check which regions were drawn and how often.
        drawn.push_back(area.GetRegion());
        const CDoublePoint corner = GetContentRect().TopLeft();
        // Just the squares that touch the area are painted. For a strip from x = 160 to 170 with
        // the content's corner at 0, that is columns 13 and 14.
        const CIntRect squares = EnclosingIntRect((area.GetBounds() - corner) / kSide);
        for (int row = squares.top; row < squares.bottom; ++row) {
            for (int column = squares.left; column < squares.right; ++column) {
                const CDoubleRect square = CDoubleRect(column, row, column + 1, row + 1) * kSide + corner;
                // 53 and 71 are odd, so neither product repeats modulo 256 until 256 squares on,
                // and the content is just 50 squares across.
                GetPort()->FillRect(square, CPaintState((column * 53 % 256) << 16 | (row * 71 % 256) << 8 | 0x80));
            }
        }
    }

    std::vector<CRegion> drawn;
};

TEST_F(ViewDrawing, ChildrenInFrontCoverThoseBehindAndPlainPanesAreTransparent) {
    MakePane<SolidPane>(root_, ViewSetup{.frame = {10, 10, 40, 40}}, kRed);
    CPane& back = MakePane<SolidPane>(root_, ViewSetup{.frame = {30, 30, 120, 90}}, kGreen);
    MakePane<CPane>(back, ViewSetup{.frame = {20, 20, 40, 40}});
    MakePane<CPane>(back, ViewSetup{.frame = {50, 20, 70, 40}, .options = kView_DrawBuffer});
    MakePane<SolidPane>(back, ViewSetup{.frame = {80, 50, 200, 200}}, kBlue);
    root_.Update();

    const Screenshot picture = root_.Capture();
    // Both solid panes cover this point, and the red one, created first, wins.
    EXPECT_EQ(picture.At(35, 35), kRed);
    EXPECT_EQ(picture.At(45, 35), kGreen);
    // The next two points lie in the plain children, at 50 to 70 and 80 to 100 in the window.
    // Green shows through both, so a buffer doesn't make a pane opaque.
    EXPECT_EQ(picture.At(60, 60), kGreen);
    EXPECT_EQ(picture.At(90, 60), kGreen);
    // The blue child would reach to 230, but its container ends at (120, 90) and clips it there.
    EXPECT_EQ(picture.At(119, 89), kBlue);
    EXPECT_EQ(picture.At(120, 89), BareContext::kBackground);

    // Painting the background under the children as well must not change the result.
    root_.SetDrawsBeneathChildren(true);
    root_.Refresh(true);
    EXPECT_TRUE(root_.Capture() == picture);
}

// However large the view, its buffer holds only what the window shows of it.
TEST_F(ViewDrawing, AHugeBufferedPaneDrawsThroughABufferOfTheWindowsSize) {
    for (const double scale : {1.0, 2.0}) {
        BareContext window(scale);
        // The width is 2147483647, the largest 32-bit int, so at scale 2 the width in pixels no
        // longer fits in one.
        MakePane<SolidPane>(window, ViewSetup{.frame = {10, 10, 2147483657.0, 40}, .options = kView_DrawBuffer}, kRed);
        window.Update();
        const Screenshot picture = window.Capture();
        EXPECT_EQ(picture.At(static_cast<int>(10 * scale), static_cast<int>(10 * scale)), kRed) << scale;
        EXPECT_EQ(picture.At(picture.Width() - 1, static_cast<int>(39 * scale)), kRed) << scale;
        EXPECT_EQ(picture.At(picture.Width() - 1, static_cast<int>(40 * scale)), BareContext::kBackground) << scale;
        const CIntPoint buffer = GetDrawTools()->GetViewBufferImage({}).GetPixmapBounds().Size();
        // The limit of 65536 is generous for a window at most 400 pixels wide, yet far below the
        // width of the pane.
        EXPECT_LE(buffer.x, 1 << 16) << scale;
        EXPECT_LE(buffer.y, 1 << 16) << scale;
    }
}

// The parts are drawn one after the other into the buffer, with the port's state put back in between: a part of the
// view that is drawn again gives the same pixels as the whole view did, also at a scale whose inverse is not exact.
TEST_F(ViewDrawing, APartOfABufferedViewDrawsAsTheWholeViewDidAtAnyScale) {
    // The top part fills the whole bounds, and the 15 squares of 7 units reach 105 across content
    // of 100. Each part therefore depends on the clip to stay out of the other.
    struct PartsPane : CPane {
        using CPane::CPane;
        void DrawContentTop(const CDrawArea& area) override {
            area.GetPort().FillRect(GetBounds(), CPaintState(kBlue));
        }
        void DrawContentMiddle(const CDrawArea& area) override {
            constexpr int kSide = 7;
            for (int row = 0; row < 15; ++row) {
                for (int column = 0; column < 15; ++column) {
                    const CDoubleRect square = CDoubleRect(column, row, column + 1, row + 1) * kSide;
                    area.GetPort().FillRect(square, CPaintState((column * 53 % 256) << 16 | (row * 71 % 256) << 8));
                }
            }
        }
    };
    for (const double scale : {1.0, 1.1, 1.3, 1.5, 1.7, 2.0}) {
        BareContext window(scale);
        CPane& pane = MakePane<PartsPane>(window, ViewSetup{.frame = {10, 10, 130, 130},
                                                            .options = kView_DrawParts | kView_DrawBuffer,
                                                            .binding = kBind_Scrollable,
                                                            .imageSize = {{100, 100}}});
        window.Update();
        const Screenshot whole = window.Capture();
        // Edges at 37, 41 and 83 cut through squares, and at most of these scales they also fall
        // between pixels. The left edge is at 57 in the window, which at scale 1.1 is pixel 62.7.
        // A seam there would show in the comparison.
        pane.InvalidateRect(CDoubleRect(37, 41, 83, 77));
        window.Update();
        EXPECT_TRUE(whole == window.Capture()) << scale;
    }
}

TEST_F(ViewDrawing, InvalidationIsClippedToWhatShowsAndSurvivesADrawInProgress) {
    struct RestlessPane : CPane {
        using CPane::CPane;
        // Invalidates while it is being drawn, at a moment when the update region is being worked
        // off.
        void DrawContent(const CDrawArea&) override { InvalidateRect(CDoubleRect(0, 0, 5, 5)); }
    };
    AddPane({.frame = {0, 0, 30, 60}});
    CPane& pane = MakePane<RestlessPane>(root_, ViewSetup{.frame = {20, 20, 60, 60}});
    AddPane({.frame = {50, 20, 90, 60}});
    root_.Update();

    // The pane is 40 units square, so this region lies wholly outside it and adds nothing.
    pane.InvalidateRegion(CRegion(100, 100, 110, 110));
    EXPECT_TRUE(root_.GetUpdateRegion().IsEmpty());
    pane.Invalidate();
    // The first pane hides x from 20 to 30, so that strip is left out. The third pane overlaps
    // from 50 on but lies behind and takes nothing away.
    EXPECT_EQ(root_.GetUpdateRegion(), CRegion(30, 20, 60, 60));
    pane.Update();
    // The corner invalidated by DrawContent, (0, 0, 5, 5) in the pane, is still pending after the
    // pane's own update; finishing the draw must not wipe it out.
    EXPECT_EQ(root_.GetUpdateRegion(), CRegion(20, 20, 25, 25));

    root_.Hide();
    root_.InvalidateVisible();
    root_.Show();
    EXPECT_EQ(root_.GetUpdateRegion(), CRegion(root_.GetBounds()));
}

TEST_F(ViewDrawing, PartsDivideTheAreaAtTheContentRectangle) {
    struct PartsPane : CPane {
        using CPane::CPane;
        void DrawContentMiddle(const CDrawArea& area) override { Flood(area, kRed); }
        void DrawContentTop(const CDrawArea& area) override { Flood(area, kBlue); }
        // Fills all of the bounds whichever part is asked for, so the clip alone decides where
        // each colour ends up.
        void Flood(const CDrawArea& area, CColor color) { area.GetPort().FillRect(GetBounds(), CPaintState(color)); }
    };
    MakePane<PartsPane>(root_, ViewSetup{.frame = {0, 0, 100, 100},
                                         .options = kView_DrawParts,
                                         .binding = kBind_Scrollable,
                                         .imageSize = {{40, 40}}});
    root_.Update();

    const Screenshot picture = root_.Capture();
    // Content of 40 in a view of 100 is centred from 30 to 70. The left edge belongs to the middle
    // part, and the right edge, 70, already to the top part.
    EXPECT_EQ(picture.At(29, 50), kBlue);
    EXPECT_EQ(picture.At(30, 50), kRed);
    EXPECT_EQ(picture.At(70, 50), kBlue);
}

TEST_F(ViewDrawing, ScrollingLeavesThePixelsOfAFullUnbufferedRedraw) {
    // The offsets go each way along both axes. The last exceeds the pane's width of 160, so no old
    // pixels can be reused. Together they reach (230, 38) and never meet a limit, so each one
    // scrolls in full.
    const CDoublePoint deltas[] = {{17, 0}, {0, 23}, {31, 9}, {-7, -13}, {-11, 19}, {200, 0}};
    for (const double scale : {1.0, 2.0}) {
        for (const std::uint32_t mode :
             {kView_NoOptions, kView_ChunkyScroll, kView_EntireScroll, kView_BigCoordinates}) {
            for (const std::uint32_t buffer : {kView_NoOptions, kView_DrawBuffer}) {
                BareContext window(scale);
                // Lies in front of the scrolled pane without being part of it, so a scroll that
                // moves pixels must not carry it along.
                MakePane<SolidPane>(window, ViewSetup{.frame = {100, 60, 130, 80}}, kRed);
                CPane& pane = MakePane<ChequeredPane>(window, mode | buffer);
                // Starts out of view and appears with the last offset, when the pane shows x from
                // 230 to 390.
                MakePane<SolidPane>(pane, ViewSetup{.frame = {260, 50, 290, 70}, .binding = kBind_FixedTopLeft}, kBlue);
                window.Update();
                for (const CDoublePoint delta : deltas) {
                    // Set again for each offset, because the reference picture below is drawn with
                    // the buffer off.
                    pane.SetDrawBuffer(buffer != 0);
                    pane.ScrollBy(delta);
                    const Screenshot scrolled = window.Capture();
                    pane.SetDrawBuffer(false);
                    window.Refresh(true);
                    ASSERT_TRUE(scrolled == window.Capture())
                        << "scale " << scale << ", options " << (mode | buffer) << ", by " << delta.x << " " << delta.y;
                }
            }
        }
    }
}

TEST_F(ViewDrawing, AChunkyScrollDrawsOnlyTheUncoveredStripsEachOnce) {
    auto& pane = MakePane<ChequeredPane>(root_, kView_ChunkyScroll);
    root_.Update();
    pane.drawn.clear();

    // Too small to count as a scroll: it draws nothing and doesn't shift the strips expected
    // below.
    pane.ScrollBy({0.00004, -0.00003});
    pane.ScrollBy({10, 20});

    // The bounds are now (10, 20, 170, 140). The right strip stops at y = 120 and the bottom one
    // runs the full width, so the corner they share is drawn once.
    EXPECT_THAT(pane.drawn, testing::ElementsAre(CRegion(160, 20, 170, 120), CRegion(10, 120, 170, 140)));
}

TEST_F(ViewDrawing, TheTargetRingLiesAroundTheBoundsWhileThePaneIsAnActiveTarget) {
    CPane& pane = MakePane<SolidPane>(
        root_, ViewSetup{.frame = {20, 20, 60, 40}, .options = kView_Bullseye | kView_TargetRing}, kRed);
    root_.Update();
    const Screenshot plain = root_.Capture();

    pane.BecomeTarget();
    // The ring is 2 units wide and lies outside the bounds, so the pane's own 40 by 20 units need
    // no redraw.
    EXPECT_EQ(root_.GetUpdateRegion(), CRegion(18, 18, 62, 42) - CRegion(20, 20, 60, 40));
    root_.Update();
    const Screenshot ringed = root_.Capture();
    EXPECT_EQ(ringed.At(18, 30), GetDrawTools()->GetShadowColor());
    EXPECT_EQ(ringed.At(18, 18), GetDrawTools()->GetFaceColor());
    EXPECT_EQ(ringed.At(20, 30), kRed);

    root_.Deactivate();
    // The pane remains the target while the window is inactive. It loses the border and gets it
    // back on activation, with no new call to BecomeTarget.
    EXPECT_EQ(pane.GetFrameBorder(), nullptr);
    root_.Activate();
    EXPECT_NE(pane.GetFrameBorder(), nullptr);
    root_.BecomeTarget();
    root_.Update();
    // Once the target moves to the root, the pixels under the ring must be restored too.
    EXPECT_TRUE(root_.Capture() == plain);
}

TEST_F(ViewDrawing, FrameStylesPaintTheirOwnSides) {
    CDrawTools& tools = *GetDrawTools();
    constexpr CColor kNone = BareContext::kBackground;
    const struct {
        EFrameStyle style;
        // Index 0 is the unit next to the pane, x = 19 on the left and 60 on the right; index 1 is
        // the next one out, 18 and 61.
        CColor left[2], right[2];  // One and two units outside the bounds.
    } cases[] = {
        {kFrameSolidDark, {tools.GetBlackColor(), kNone}, {tools.GetBlackColor(), kNone}},
        {kFramePrimaryGroup, {kNone, tools.GetThemeColor14()}, {kNone, tools.GetThemeColor14()}},
        {kFrameOut3D, {tools.GetHighlightColor(), kNone}, {tools.GetShadowColor(), kNone}},
        {kFrameEtched,
         {tools.GetHighlightColor(), tools.GetShadowColor()},
         {tools.GetShadowColor(), tools.GetHighlightColor()}},
        {kDividerLeft, {tools.GetThemeColor57(), kNone}, {kNone, kNone}},
        {kDividerRightUIB, {kNone, kNone}, {0xC1C1C1, kNone}},
        {static_cast<EFrameStyle>(99), {kNone, kNone}, {kNone, kNone}},
    };
    CPane& pane = AddPane({.frame = {20, 20, 60, 40}});
    for (const auto& [style, left, right] : cases) {
        // Each border replaces the one before on the same pane, so the background expected beside
        // a style also shows that the old border was erased.
        pane.SetFrameBorder(std::make_unique<CFrameBorder>(style), true);
        root_.Update();
        const Screenshot picture = root_.Capture();
        for (const int step : {0, 1}) {
            EXPECT_EQ(picture.At(19 - step, 30), left[step]) << style;
            EXPECT_EQ(picture.At(60 + step, 30), right[step]) << style;
        }
    }
}

}  // namespace
}  // namespace Welkin

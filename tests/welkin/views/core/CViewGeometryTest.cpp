/*
 * Checks where views end up when containers resize, contents scroll and the window is scaled. Most
 * tests run a table of bindings or positions through one operation and compare the resulting
 * frame, bounds or scroll position. The frame lies in the container's coordinates, while the
 * bounds are the pane's own and normally move with the scroll position. Screen positions are in
 * pixels, so the last test needs a window at scale 2.
 */
#include "tests/welkin/views/core/BareContext.h"

namespace Welkin {
namespace {

using ViewGeometry = Testing::ViewFixture;

TEST_F(ViewGeometry, AChildFollowsItsContainerAsItsBindingSays) {
    // The container grows from 100 to 130, and low and high are the child's edges afterwards, from
    // 10 and 30. Right and bottom bindings shift both edges by 30; sizeable ones shift just the
    // far edge. The centre bindings ignore the old offset and use the new middle, 65: the child
    // lies around it, ends at it or starts at it. A sized child also grows, by 30 around the
    // middle (40 to 90) or by 15 on one side of it (30 to 65).
    const struct {
        std::uint32_t horizontal, vertical;
        double low, high;
    } cases[] = {
        {kBind_Fixed, kBind_Fixed, 10, 30},
        {kBind_Left, kBind_Top, 10, 30},
        {kBind_SizeLeft, kBind_SizeTop, 10, 30},
        {kBind_Right, kBind_Bottom, 40, 60},
        {kBind_XSizeable, kBind_YSizeable, 10, 60},
        {kBind_SizeRight, kBind_SizeBottom, 10, 60},
        {kBind_FixedMidX, kBind_FixedMidY, 55, 75},
        {kBind_FixedCenterLeft, kBind_FixedCenterTop, 45, 65},
        {kBind_FixedCenterRight, kBind_FixedCenterBottom, 65, 85},
        {kBind_SizeMidX, kBind_SizeMidY, 40, 90},
        {kBind_SizeCenterLeft, kBind_SizeCenterTop, 30, 65},
        {kBind_SizeCenterRight, kBind_SizeCenterBottom, 65, 100},
    };
    for (const auto& [horizontal, vertical, low, high] : cases) {
        CPane& container = AddPane({.frame = {0, 0, 100, 100}});
        const CPane& a = MakePane<CPane>(container, ViewSetup{.frame = {10, 10, 30, 30}, .binding = horizontal});
        const CPane& b = MakePane<CPane>(container, ViewSetup{.frame = {10, 10, 30, 30}, .binding = vertical});
        container.SetSize(130, 130);
        // A binding for one axis leaves the other alone, so the second pair of edges stays at 10
        // and 30.
        EXPECT_EQ(a.GetFrame(), CDoubleRect(low, 10, high, 30)) << horizontal;
        EXPECT_EQ(b.GetFrame(), CDoubleRect(10, low, 30, high)) << vertical;
    }
}

TEST_F(ViewGeometry, PinsDecideWhichEdgeOfTheCoordinatesStays) {
    // The frame's left edge moves by -5 and its right edge by 30, giving a width of 55. A left pin
    // keeps 0 at the left edge, and a right pin keeps 20 at the right one, so the left becomes
    // -35. Without a pin the coordinates stay where they were in the container, giving -5 to 50.
    // Port coordinates add the container's corner: (100, 50) and (5, 5) make (105, 55).
    const std::pair<std::uint32_t, CDoubleRect> cases[] = {
        {kBind_Fixed, {0, 0, 55, 20}},
        {kBind_PinLeft, {0, 0, 55, 20}},
        {kBind_PinRight, {-35, 0, 20, 20}},
        {kBind_XNoPin, {-5, 0, 50, 20}},
        {kBind_PortCoordinates, {105, 55, 160, 75}},
    };
    CPane& container = AddPane({.frame = {100, 50, 200, 150}});
    for (const auto& [binding, bounds] : cases) {
        CPane& pane = MakePane<CPane>(container, ViewSetup{.frame = {10, 5, 30, 25}, .binding = binding});
        pane.SetFrame({5, 5, 60, 25});
        EXPECT_EQ(pane.GetBounds(), bounds) << binding;
    }
}

TEST_F(ViewGeometry, SmallContentIsCentredUnlessLimitedAndTheBoundsStayInsideTheImage) {
    // Content of 60 in a view of 100 leaves 40 to spare. Half of it on each side puts the left
    // bound at -20; the limits put none or all of it on the left.
    const std::pair<std::uint32_t, double> cases[] = {{0, -20}, {kBind_LimitLeft, 0}, {kBind_LimitRight, -40}};
    for (const auto& [limit, left] : cases) {
        const CPane& pane =
            AddPane({.frame = {0, 0, 100, 50}, .binding = kBind_XScrollable | limit, .imageSize = {{60, 0}}});
        EXPECT_EQ(pane.GetBounds(), CDoubleRect(left, 0, left + 100, 50));
        // An image height of 0 gives content as high as the view.
        EXPECT_EQ(pane.GetContentRect(), CDoubleRect(0, 0, 60, 50));
    }

    CPane& pane = AddPane({.frame = {0, 0, 100, 50}, .binding = kBind_Scrollable, .imageSize = {{300, 300}}});
    pane.ScrollTo({999, -5});
    // The furthest position is 300 less the view's 100, and the negative one becomes 0.
    EXPECT_EQ(pane.GetScrollPosition(), CDoublePoint(200, 0));
    pane.SetSize(150, 50);
    // Widening the view lowers the limit to 150, so the bounds move back from 200 to stay inside
    // the image.
    EXPECT_EQ(pane.GetBounds(), CDoubleRect(150, 0, 300, 50));
}

TEST_F(ViewGeometry, BigCoordinatesMoveTheContentAndItsChildrenInsteadOfTheBounds) {
    for (const std::uint32_t options : {kView_NoOptions, kView_BigCoordinates}) {
        CPane& pane = AddPane({.frame = {0, 0, 100, 50}, .options = options, .binding = kBind_Scrollable});
        const CPane& child = MakePane<CPane>(pane, ViewSetup{.frame = {5, 5, 9, 9}, .binding = kBind_FixedTopLeft});
        // The fraction says where in the view the position should appear. At one half, content
        // point (200, 100) goes to the middle of the 100 by 50 view, which scrolls to (150, 75).
        // Enlarging the content afterwards keeps that position and raises the range to 500 less
        // the view.
        pane.SetContentRectAndPosition({0, 0, 400, 400}, {.position = {200, 100}, .fraction = {0.5, 0.5}});
        pane.SetContentRect({0, 0, 500, 500});
        EXPECT_EQ(pane.GetScrollPosition(), CDoublePoint(150, 75));
        EXPECT_EQ(pane.GetScrollRange(), CDoublePoint(400, 450));
        // With big coordinates the bounds stay at 0 and the content moves instead. The child's
        // place in the port, 5 - 150 and 5 - 75, is the same either way.
        EXPECT_EQ(pane.GetBounds().left, pane.UsesBigCoordinates() ? 0 : 150);
        EXPECT_EQ(child.GetPortOrigin(), CDoublePoint(-145, -70));
    }
}

TEST_F(ViewGeometry, RectanglesAreScrolledIntoViewByCentreOrByEdge) {
    const struct {
        // The view shows 200 to 300 at first. For 290 to 310, centring gives 300 - 50 = 250 and
        // the edge gives 310 - 100 = 210; the third call leaves it alone because part of it shows.
        // A rectangle wider than the view is not centred: it is aligned at the edge that is
        // reached first, the left one for 250 to 400 and the right one for 100 to 250.
        double left, right, centred, byEdge, ifHidden;
    } cases[] = {
        {210, 230, 200, 200, 200},  // Inside.
        {290, 310, 250, 210, 200},  // Partly out on the right.
        {320, 340, 280, 240, 240},  // Wholly out.
        {150, 170, 110, 150, 150},  // The same on the left.
        {250, 400, 250, 250, 200},  // Wider than the view.
        {100, 250, 150, 150, 200},
    };
    CPane& pane = AddPane({.frame = {0, 0, 100, 50}, .binding = kBind_XScrollable, .imageSize = {{900, 0}}});
    for (const auto& [left, right, centred, byEdge, ifHidden] : cases) {
        const CDoubleRect rect(left, 0, right, 10);
        const auto positionAfter = [&pane](const std::function<void()>& scroll) {
            // Every call starts from the same position, since the results depend on it.
            pane.ScrollTo({200, 0});
            scroll();
            return pane.GetXScrollPosition();
        };
        EXPECT_EQ(positionAfter([&] { pane.ScrollRectIntoView(rect); }), centred) << left;
        EXPECT_EQ(positionAfter([&] { pane.ScrollRectEdgeIntoView(rect, true); }), byEdge) << left;
        EXPECT_EQ(positionAfter([&] { pane.ScrollHiddenRectIntoView(rect); }), ifHidden) << left;
    }

    pane.ScrollTo({420, 0});
    MakePane<CPane>(pane, ViewSetup{.frame = {500, 0, 540, 20}}).Reveal();
    // Reveal scrolls by the edge: the child ends at 540, and 540 - 100 is 440.
    EXPECT_EQ(pane.GetXScrollPosition(), 440);
}

TEST_F(ViewGeometry, ScreenFormScalesTheCornerAndKeepsTheSize) {
    Testing::BareContext scaled(2.0);
    CPane& pane = MakePane<CPane>(scaled, ViewSetup{.frame = {10, 20, 60, 70}});
    const CDoublePoint corner = scaled.GetScreenOrigin();

    // The corner (1, 1) is (11, 21) in the window and doubles to (22, 42), while the size stays 10
    // by 10.
    EXPECT_EQ(pane.LocalToScreenRect({1, 1, 11, 11}), CDoubleRect(22, 42, 32, 52) + corner);
    // The way back divides by the scale and keeps fractions: 23 / 2 - 10 is 1.5.
    EXPECT_EQ(pane.ScreenToLocal(corner + CDoublePoint(23, 42)), CDoublePoint(1.5, 1));
    // The pane covers pixels up to, but not including, (120, 140), and the window 400 across, so
    // these points test the last pixel inside each and the first one outside.
    EXPECT_EQ(scaled.FindViewAtPixel(corner + CDoublePoint(119, 139)), &pane);
    EXPECT_EQ(scaled.FindViewAtPixel(corner + CDoublePoint(399, 0)), &scaled);
    EXPECT_EQ(scaled.FindViewAtPixel(corner + CDoublePoint(400, 0)), nullptr);
}

}  // namespace
}  // namespace Welkin

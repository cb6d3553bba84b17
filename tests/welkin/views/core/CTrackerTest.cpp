/*
 * Drives mouse tracking with real presses, moves and releases. A press on TrackedPane builds a
 * tracker whose Track runs until the gesture ends, and the tracker reports back through the pane's
 * Track hooks, which write to the shared log. Tests replace onPress or onMove to use another kind
 * of tracker or to look at the state in the middle of a drag. Gesture returns after the release,
 * so the log and the answers are complete when they are checked.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/welkin/views/core/BareContext.h"
#include "welkin/views/core/CMouseWait.h"
#include "welkin/views/core/CPanner.h"
#include "welkin/views/core/CViewTracker.h"

namespace Welkin {
namespace {

using Testing::BareContext;
using testing::ElementsAre;

// Lies at (20, 20), 100 square, over content 400 square.
class TrackedPane : public CPane {
public:
    TrackedPane(CView* parent, Testing::CallLog& log, std::uint32_t options = 0)
        : CPane(parent, {.frame = {20, 20, 120, 120},
                         .options = options,
                         .binding = kBind_Scrollable,
                         .imageSize = {{400, 400}}}),
          log_(log) {}

    void LeftMouseDown(const CMouseEvent& event) override { onPress(event); }
    bool TrackStarted(CViewTracker&) override { return accepts; }
    bool TrackMoved(CViewTracker& tracker, bool, bool) override { return onMove(tracker); }
    void TrackEnded(CViewTracker&, bool cancelled) override { log_.Add(cancelled ? "Cancelled" : "Ended"); }
    void TrackFinished(CViewTracker&) override { log_.Add("Finished"); }

    // The tracker is a temporary, which is enough because Track does not return until the tracking
    // is over.
    std::function<void(const CMouseEvent&)> onPress = [this](const CMouseEvent& press) {
        CViewTracker(this, trackerOptions).Track(press);
    };
    std::function<bool(CViewTracker&)> onMove = [this](const CViewTracker& tracker) {
        // Positions are in the pane's own units: a pointer at (50, 35) in the window, less the
        // pane's corner at (20, 20), logs "30,15".
        const CIntPoint point(tracker.GetCurrent().position);
        log_.Add(std::to_string(point.x) + "," + std::to_string(point.y));
        return true;
    };
    std::uint32_t trackerOptions = 0;
    bool accepts = true;

private:
    Testing::CallLog& log_;
};

using Trackers = Testing::ViewFixture;

TEST_F(Trackers, MovesArriveInViewUnitsUntilTheRelease) {
    BareContext window(2.0);
    auto& pane = MakePane<TrackedPane>(window, log_);
    pane.trackerOptions = kTrack_ClampToContent;

    // The first move is a single pixel at this scale, from (60, 60) to (61, 61), and is not
    // reported. The last is (-15, 120) in the pane and is clamped to the content, not to the
    // visible part: x becomes 0, while 120 stays because the content is 400 high.
    window.Gesture({30, 30}, {window.MoveTo({30.5, 30.5}), window.MoveTo({50, 35}), window.MoveTo({5, 140})});

    EXPECT_THAT(log_.Take(), ElementsAre("30,15", "0,120", "Ended", "Finished"));
    EXPECT_EQ(GetCurrentTracker(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Trackers, CancellingDecliningAndThrowingEachEndTheTrackingOnce) {
    auto& pane = MakePane<TrackedPane>(root_, log_);
    // The remaining move runs after the tracking has ended and must log nothing.
    root_.Gesture({30, 30}, {[] { GetCurrentTracker()->EndTracking(); }, root_.MoveTo({50, 50})});
    EXPECT_THAT(log_.Take(), ElementsAre("Cancelled", "Finished"));

    pane.accepts = false;
    root_.Gesture({30, 30}, {root_.MoveTo({50, 50})});
    // A declined tracking was never under way, so it gets TrackFinished without TrackEnded.
    EXPECT_THAT(log_.Take(), ElementsAre("Finished"));

    pane.accepts = true;
    pane.onMove = [](CViewTracker&) -> bool { throw std::runtime_error("broken"); };
    pane.onPress = [&pane](const CMouseEvent& press) {
        // The exception is caught inside the press handler, before it could unwind through the
        // native window procedure. By then the mouse capture must already be released.
        EXPECT_THROW(CViewTracker(&pane).Track(press), std::runtime_error);
        EXPECT_EQ(::GetCapture(), nullptr);
    };
    root_.Gesture({30, 30}, {root_.MoveTo({50, 50})});
    EXPECT_THAT(log_.Take(), ElementsAre("Cancelled", "Finished"));
}

TEST_F(Trackers, APointerBeyondTheBoundsScrollsByItsOvershootUpToTheLimit) {
    for (const std::uint32_t options : {kView_NoOptions, kView_BigCoordinates}) {
        auto& pane = MakePane<TrackedPane>(root_, log_, options);
        pane.trackerOptions = kTrack_ScrollX;
        pane.ScrollTo({10, 10});
        std::vector<double> positions;
        pane.onMove = [&](const CViewTracker& tracker) {
            positions.push_back(pane.GetXScrollPosition());
            // The start point stays tied to the content as it scrolls: the press at (10, 10) in
            // the view, plus the scroll of 10, is content point (20, 20) in both coordinate modes.
            EXPECT_EQ(tracker.GetStart().position - pane.GetContentRect().TopLeft(), CDoublePoint(20, 20));
            return true;
        };

        // The pointer rests 4 units left of the pane, so each scroll takes off 4: 10, 6, 2, then 0
        // where -2 would pass the limit. It is also 15 units too high, but vertical scrolling is
        // not enabled. The empty steps just give the scrolling time to repeat.
        root_.Gesture({30, 30}, {root_.MoveTo({16, 5}), [] {}, [] {}, [] {}});

        // How often the hook is called at one position depends on timing, so repeats are dropped.
        positions.erase(std::ranges::unique(positions).begin(), positions.end());
        EXPECT_THAT(positions, ElementsAre(6, 2, 0));
        EXPECT_EQ(pane.GetYScrollPosition(), 10);
        delete &pane;
    }
}

TEST_F(Trackers, ThePannerDragsTheContentAndShiftKeepsItToOneAxis) {
    auto& pane = MakePane<TrackedPane>(root_, log_);
    pane.onPress = [&pane](const CMouseEvent& press) { CPanner(&pane, kTrack_ScrollX | kTrack_ScrollY).Track(press); };
    pane.ScrollTo({100, 100});

    root_.Gesture({60, 60}, {root_.MoveTo({70, 65}), root_.MoveTo({90, 40})});
    // The content follows the pointer, so the scroll position goes the other way: (100, 100) less
    // the drag of (30, -20).
    EXPECT_EQ(pane.GetScrollPosition(), CDoublePoint(70, 120));

    // Moves go straight to the tracker because a real pointer move can't carry modifier keys that
    // nobody holds down.
    const auto dragTo = [&](CDoublePoint point, std::uint32_t keys) {
        GetCurrentTracker()->TrackMove({root_.LocalToScreen(point), CModifierKeys::kShift | keys, 0.0});
        return pane.GetScrollPosition();
    };
    root_.Gesture({60, 60}, {[&] {
                      // Shift keeps the axis with the longer drag, and a tie goes to the vertical
                      // one. Each move counts from the press, at scroll (70, 120), so choosing the
                      // other axis restores the first. Alt forces horizontal and Command vertical,
                      // even against the longer drag.
                      EXPECT_EQ(dragTo({65, 65}, 0), CDoublePoint(70, 115));
                      EXPECT_EQ(dragTo({66, 65}, 0), CDoublePoint(64, 120));
                      EXPECT_EQ(dragTo({62, 69}, CModifierKeys::kAlt), CDoublePoint(68, 120));
                      EXPECT_EQ(dragTo({69, 62}, CModifierKeys::kCommand), CDoublePoint(70, 118));
                  }});
}

TEST_F(Trackers, ADragStartsAtTheThresholdInViewUnitsAtEveryScale) {
    for (const double scale : {1.0, 2.0}) {
        BareContext window(scale);
        auto& pane = MakePane<TrackedPane>(window, log_);
        std::vector<bool> answers;
        pane.onPress = [&](const CMouseEvent& press) { answers.push_back(pane.WaitForDrag(press, {5, 5})); };

        // Each axis is compared on its own, and reaching 5 is enough. The move by (4, 4) is no
        // drag though its length is about 5.7, nor at scale 2, where it covers 8 pixels each way.
        for (const CDoublePoint to : {CDoublePoint(54, 54), CDoublePoint(55, 50), CDoublePoint(50, 45)}) {
            window.Gesture({50, 50}, {window.MoveTo(to)});
        }
        EXPECT_THAT(answers, ElementsAre(false, true, true)) << scale;
    }
}

TEST_F(Trackers, AHeldPressEndsTheWaitWhenItsTimeIsUp) {
    auto& pane = MakePane<TrackedPane>(root_, log_);
    std::vector<bool> answers;
    for (const double seconds : {0.05, 60.0}) {
        pane.onPress = [&](const CMouseEvent& press) { answers.push_back(CMouseWait(&pane).WaitTime(press, seconds)); };
        // The sleep outlasts the 0.05 seconds before the button is released, so that wait ends by
        // time and answers true. The wait of 60 seconds is ended by the release and answers false.
        root_.Gesture({50, 50}, {[] { ::Sleep(100); }, [] {}});
    }
    EXPECT_THAT(answers, ElementsAre(true, false));
}

}  // namespace
}  // namespace Welkin

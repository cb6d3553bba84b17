// Follows the pointer while a button is held, in a modal loop of its own. Everything that drags is a tracker.
//
// Ownership: a tracker lives on the stack of a press handler: construct it, call Track, read its result. Its view, or
// context, must outlive the call. User-interface thread only.
#pragma once

#include <cstdint>

#include "welkin/graphics/screen/CRegion.h"
#include "welkin/runtime/process/WindowSystem.h"
#include "welkin/views/core/CMouseEvent.h"

namespace Welkin {

class CContext;
class CDrawArea;
class CKeyboardMessage;
class CView;

// Tracker options.
inline constexpr std::uint32_t kTrack_ScrollX = 1;  // Scroll a scrollable view when the pointer leaves it.
inline constexpr std::uint32_t kTrack_ScrollY = 2;
inline constexpr std::uint32_t kTrack_Keys = 4;
inline constexpr std::uint32_t kTrack_OtherButtons = 8;
inline constexpr std::uint32_t kTrack_Idle = 16;
inline constexpr std::uint32_t kTrack_ClampToContent = 32;

class CTracker : public MouseTracking {
public:
    explicit CTracker(CView* view, std::uint32_t options = 0);
    // Without a view: positions are screen pixels divided by the context's scale, and the press must be given so.
    CTracker(std::uint32_t options, CContext* context);
    ~CTracker() override;
    CTracker(const CTracker&) = delete;
    CTracker& operator=(const CTracker&) = delete;

    // Returns when the press's button is released or a hook has answered false. The port must be focused on the view
    // and clipped to it, as it is in a press handler. An exception ends the tracking as cancelled, and passes.
    virtual void Track(const CMouseEvent& press);
    // Ends the tracking at once, as cancelled.
    virtual void EndTracking();
    virtual void ReleaseCapture();

    [[nodiscard]] CView* GetView() const { return view_; }
    [[nodiscard]] CContext* GetContext() const { return context_; }
    [[nodiscard]] bool IsTracking() const { return tracking_; }
    // In the view's coordinates. The previous event is the one last reported to TrackMoved.
    [[nodiscard]] const CMouseEvent& GetStart() const { return start_; }
    [[nodiscard]] const CPointerEvent& GetCurrent() const { return current_; }
    [[nodiscard]] const CPointerEvent& GetPrevious() const { return previous_; }

    void SetWantsKeys(bool on) { wantsKeys_ = on; }
    void SetWantsOtherButtons(bool on) { wantsOtherButtons_ = on; }
    void SetWantsIdle(bool on) { wantsIdle_ = on; }
    // A view's tracker gets keys only while the view is the keyboard target.
    [[nodiscard]] bool WantsKeys() const;
    [[nodiscard]] bool WantsOtherButtons() const { return wantsOtherButtons_; }

    // For the window, while IsTracking and the matching Wants... hold. Each answers whether the tracking goes on.
    virtual bool DispatchKey(const CKeyboardMessage& message);
    virtual bool DispatchOtherButton(const CMouseEvent& press);

    [[nodiscard]] virtual bool ShouldAutoScroll(CDoublePoint point) const;
    [[nodiscard]] virtual bool WouldAutoScrollAt(CDoublePoint screenPoint) const;

    // The tracked view draws through these, so that a tracker can add to its picture or replace it.
    virtual void DrawInterior(const CDrawArea& area);
    virtual void DrawBorder(const CDrawArea& area);
    virtual void Draw(const CDrawArea& area);
    virtual void DrawLayers(const CDrawArea& area);
    virtual void DrawContent(const CDrawArea& area);
    virtual void DrawContentMiddle(const CDrawArea& area);
    virtual void DrawContentTop(const CDrawArea& area);

    // MouseTracking
    [[nodiscard]] CObjID GetTrackedButton() const override { return start_.button; }
    [[nodiscard]] bool WantsIdle() const override { return wantsIdle_ && tracking_; }
    bool TrackMove(const CPointerEvent& event) override;
    bool DispatchIdle(double now) override;
    void StopLoop() override { tracking_ = false; }

protected:
    // The hooks run with the port focused on the view and clipped to it. False ends the tracking; from TrackStarted
    // it declines it, so that no TrackEnded follows. TrackFinished always follows BeginTracking.
    virtual void BeginTracking() {}
    virtual bool TrackStarted() { return true; }
    // A move counts from one whole unit to the next.
    virtual bool TrackMoved(bool /*moved*/, bool /*modifiersChanged*/) { return true; }
    virtual bool HandleKey(const CKeyboardMessage&) { return true; }
    virtual bool HandleOtherButton(const CMouseEvent&) { return true; }
    virtual bool TrackIdle(double /*now*/) { return true; }
    virtual void TrackEnded(bool /*cancelled*/) {}
    virtual void TrackFinished() {}

    virtual void WillAutoScroll(CIntPoint /*delta*/) {}
    virtual void DidAutoScroll(CIntPoint /*delta*/) {}
    // A view with big coordinates has scrolled: points that the subclass keeps must move by `delta`.
    virtual void OffsetTrackedPoints(CDoublePoint /*delta*/) {}

    // Sets the port to the tracking origin and clip.
    void FocusPort() const;
    // Brings that origin and clip, and the port, in line with a view that has scrolled by `delta`.
    void FollowScroll(CDoublePoint delta);
    // Stops the loop when a hook has answered false, and passes the answer on.
    bool GoOnIf(bool answer);

    CMouseEvent start_;
    CPointerEvent current_;
    CPointerEvent previous_;
    CDoublePoint minimumStep_;  // The least that one auto-scroll moves, per axis.

private:
    void Prepare(const CMouseEvent& press);
    void RunLoop();
    void Finish(bool cancelled);
    void ResignCurrent();
    [[nodiscard]] CDoublePoint ClampIfAsked(CDoublePoint point) const;
    [[nodiscard]] CDoublePoint GetAutoScrollStep(CDoublePoint point) const;
    bool AutoScroll();

    CView* view_ = nullptr;
    CContext* context_ = nullptr;
    bool scrollsX_ = false;
    bool scrollsY_ = false;
    bool clampsToContent_ = false;
    bool wantsKeys_ = false;
    bool wantsOtherButtons_ = false;
    bool wantsIdle_ = false;

    bool tracking_ = false;
    bool begun_ = false;    // TrackFinished is due.
    bool started_ = false;  // TrackEnded is due.
    bool captured_ = false;
    CDoublePoint trackOrigin_;
    CRegion trackClip_;
    CRegion trackRegion_;  // The clip with the view's children.
};

// The one tracker that is running, or null. One that starts meanwhile takes its place.
[[nodiscard]] CTracker* GetCurrentTracker();

}  // namespace Welkin

// The base of everything on screen: a node of a window's view tree, with its geometry, drawing and input dispatch.
// User-interface thread only.
//
// Ownership: a view owns its children and its tips. A pane attaches itself to its parent when it is constructed and
// detaches itself when it is deleted (see CPane.h).
//
// Coordinates are doubles in view units; device pixels are view units times GetScaleFactor(). Unless said otherwise,
// points, rectangles and regions are in the view's own coordinates, those of GetBounds().
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "welkin/graphics/ports/CDrawArea.h"
#include "welkin/graphics/ports/CSavedPortState.h"
#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/screen/CRegion.h"
#include "welkin/graphics/theme/CFontState.h"
#include "welkin/graphics/theme/CPaintState.h"
#include "welkin/graphics/theme/CPenState.h"
#include "welkin/layout/constants/ViewConstants.h"
#include "welkin/layout/generator/LayoutView.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/process/CMessenger.h"
#include "welkin/views/core/CMouseEvent.h"
#include "welkin/views/core/ViewTypes.h"

namespace Welkin {

class CContext;
class CDrop;
class CPane;
class CTip;
class CTracker;
class CViewTracker;
class CWindow;

class CView : public virtual CMessenger, public LayoutView {
public:
    ~CView() override;

    // --- Tree and creation ---------------------------------------------------------------------------------------

    [[nodiscard]] virtual CView* GetParent() const { return nullptr; }
    // The root of the tree, its port and its window; all null while the view is detached.
    [[nodiscard]] CContext* GetContext() const { return context_; }
    [[nodiscard]] CWindow* GetWindow() const;
    // The context's port, or the draw buffer while a buffered view draws itself.
    [[nodiscard]] CSystemPort* GetPort() const { return port_; }

    // Front-most first.
    [[nodiscard]] const std::vector<CPane*>& GetChildren() const { return children_; }
    [[nodiscard]] bool HasChildren() const { return !children_.empty(); }
    [[nodiscard]] std::size_t CountChildren() const { return children_.size(); }
    [[nodiscard]] CPane* GetChild(std::size_t index) const { return children_[index]; }
    // The count for null or a view that is no child.
    [[nodiscard]] std::size_t IndexOfChild(const CView* child) const;

    // Takes the child over, from its former parent if it has one. An index past the end appends; null is ignored.
    virtual void InsertChild(std::size_t index, CPane* child);
    void AddChild(CPane* child) { InsertChild(children_.size(), child); }
    // Detaches the child without deleting it: the caller owns it from then on.
    virtual void RemoveChild(CPane* child);
    void DeleteChildren();

    [[nodiscard]] CView* FindAncestorByID(CObjID id, bool deep = true) const;
    // Looks at all direct children before it descends.
    [[nodiscard]] CView* FindChildViewByID(CObjID id, bool deep = true) const;

    // Runs FinishCreate once for every view of the tree, children (last to first) before their parent.
    void FinishCreateAll() override;
    [[nodiscard]] bool IsCreated() const { return created_; }
    // Forgets state, options, geometry and the place in the target chain, as when the native window is destroyed.
    virtual void ResetState();

    // --- Tips and help texts -------------------------------------------------------------------------------------

    // Texts are localized when they are shown. An empty one is asked of GetTipText or AdjustHelpText.
    void AddTip(const CUtf8String& text, ETipKind kind);
    void AddTipForRect(const CUtf8String& text, const CDoubleRect& rect, ETipKind kind);
    void AddPlacedTip(const CUtf8String& text, ETipPlacement placement, ETipKind kind) override;
    void AttachTip(std::unique_ptr<CTip> tip);
    void DeleteTips();
    // The newest tip of the kind, else the oldest of the fallback kind, else null.
    [[nodiscard]] CTip* FindTip(ETipKind kind, std::optional<ETipKind> fallback = {}) const;

    // Both fall back on the parent when the view has no tip that suits its enabled state.
    virtual void ShowTip(const CPointerEvent& event);
    virtual void ShowHelp(const CPointerEvent& event);
    [[nodiscard]] virtual CDoubleRect GetTipArea(const CTip&) const { return bounds_; }
    virtual void GetTipText(const CTip&, CUtf8String&) {}
    virtual void AdjustHelpText(const CTip&, CUtf8String&) {}

    // --- Options: each setter changes its one bit and redraws nothing --------------------------------------------

    [[nodiscard]] bool HasOption(std::uint32_t option) const { return (options_ & option) != 0; }
    [[nodiscard]] bool AcceptsMouse() const { return !HasOption(kView_IgnoreMouseEvents); }
    [[nodiscard]] bool GetNoFocusOnClick() const { return HasOption(kView_NoFocusOnClick); }
    [[nodiscard]] bool GetNoTabNavigate() const { return HasOption(kView_NoTabNavigate); }
    [[nodiscard]] virtual bool GetSuppressSurrenders() const { return HasOption(kView_SupressSurrenders); }
    [[nodiscard]] bool GetNoScaleUIForFont() const { return HasOption(kView_NoScaleUIForFont); }
    void SetInvalidOnActivate(bool on) { SetOption(kView_InvalidOnActivate, on); }
    void SetDrawBuffer(bool on) { SetOption(kView_DrawBuffer, on); }
    void SetDrawParts(bool on) { SetOption(kView_DrawParts, on); }
    void SetContextClick(bool on) { SetOption(kView_ContextClick, on); }
    void SetIgnoreMouseEvents(bool on) { SetOption(kView_IgnoreMouseEvents, on); }
    void SetMultiOnMouseUp(bool on) { SetOption(kView_MultiOnMouseUp, on); }
    void SetNoFocusOnClick(bool on) { SetOption(kView_NoFocusOnClick, on); }
    void SetNoTabNavigate(bool on) { SetOption(kView_NoTabNavigate, on); }
    void SetSuppressSurrenders(bool on) { SetOption(kView_SupressSurrenders, on); }
    void SetNoScaleUIForFont(bool on) { SetOption(kView_NoScaleUIForFont, on); }

    [[nodiscard]] ScrollModes GetScrollModes() const;
    void SetScrollModes(ScrollModes modes);
    void ClearScrollModes() { SetScrollModes({}); }
    void SetChunkyScroll() { SetScrollModes({.chunky = true}); }
    void SetEntireScroll() { SetScrollModes({.entire = true}); }

    // The view draws all of an area first and its children draw over it, rather than each drawing only its own part.
    [[nodiscard]] bool DrawsBeneathChildren() const { return drawsBeneathChildren_; }
    void SetDrawsBeneathChildren(bool on) { drawsBeneathChildren_ = on; }
    // Whether trackers started for this view should be given kTrack_Idle.
    [[nodiscard]] bool WantsTrackerIdle() const { return wantsTrackerIdle_; }
    virtual void SetTrackerIdle(bool on) { wantsTrackerIdle_ = on; }
    // Icon buttons inside such a view scale with the interface font as it does.
    [[nodiscard]] virtual bool IsIconContainer() const { return false; }

    // --- Visibility, enabling, activation and the window's size state: all pass down to the children -------------

    [[nodiscard]] virtual bool IsVisible() const { return IsShown() && parentVisible_; }
    [[nodiscard]] bool IsShown() const { return shown_; }
    [[nodiscard]] bool IsParentVisible() const { return parentVisible_; }
    // Invalidates nothing: that is up to the ancestor whose change this is.
    void SetParentVisible(bool visible);
    void SetVisible(bool visible) { visible ? Show() : Hide(); }
    virtual void Show();
    virtual void Hide();

    [[nodiscard]] bool IsEnabled() const { return enabled_ && parentEnabled_; }
    [[nodiscard]] bool IsEnabledOwn() const { return enabled_; }
    [[nodiscard]] bool IsParentEnabled() const { return parentEnabled_; }
    void SetParentEnabled(bool enabled);
    void SetEnabled(bool enabled) { enabled ? Enable() : Disable(); }
    virtual void Enable();
    virtual void Disable();

    // Active means that the view's window is.
    [[nodiscard]] virtual bool IsActive() const { return active_; }
    void SetActive(bool active) { active ? Activate() : Deactivate(); }
    virtual void Activate();
    virtual void Deactivate();

    [[nodiscard]] bool IsNormalSize() const { return sizeState_ == SizeState::kNormal; }
    [[nodiscard]] virtual bool IsMinimized() const { return sizeState_ == SizeState::kMinimized; }
    [[nodiscard]] virtual bool IsMaximized() const { return sizeState_ == SizeState::kMaximized; }
    void SetNormalSize();
    void SetMinimized();
    void SetMaximized();

    // --- Keyboard targets ----------------------------------------------------------------------------------------

    [[nodiscard]] bool IsTarget() const { return HasOption(kView_Target); }
    [[nodiscard]] bool IsBullseye() const { return HasOption(kView_Bullseye); }
    [[nodiscard]] bool IsTabStop() const { return HasOption(kView_TabStop); }
    [[nodiscard]] bool HasTargetRing() const { return HasOption(kView_TargetRing); }
    void SetTargetOptions(TargetOptions options);
    // Hands the target options to the messenger while the view is visible and enabled, and withdraws them otherwise.
    virtual void UpdateTargetability();

    // Tab never enters a container that is not targetable.
    [[nodiscard]] bool CanTabTo() const;
    [[nodiscard]] virtual CView* FindFirstTarget() { return FindFirstTabTarget(); }
    [[nodiscard]] virtual CView* FindFirstTabTarget();
    [[nodiscard]] virtual CView* FindLastTabTarget();
    // The tab stop after or before the child `from` (null: after the view itself). Wraps around at the root.
    [[nodiscard]] virtual CView* FindNextTabTarget(const CView* from, bool forward);
    virtual void BecomeTarget();
    void TargetFirstTabStop(bool forward);

    // --- Geometry and binding ------------------------------------------------------------------------------------

    // The extent in the view's own coordinates; scrolling moves it.
    [[nodiscard]] CDoubleRect GetBounds() const { return bounds_; }
    [[nodiscard]] double GetWidth() const { return bounds_.right - bounds_.left; }
    [[nodiscard]] double GetHeight() const { return bounds_.bottom - bounds_.top; }
    // The extent in the parent's coordinates.
    [[nodiscard]] CDoubleRect GetFrame() const;
    // What the children are bound to.
    [[nodiscard]] CDoubleRect GetContentRect() const override { return contentRect_; }
    // The limits of scrolling.
    [[nodiscard]] CDoubleRect GetImageRect() const { return imageRect_; }
    // The place of a child laid out with this "frame_interior" code.
    [[nodiscard]] virtual CDoubleRect GetLayoutRect(std::int32_t) const { return contentRect_; }
    [[nodiscard]] CDoubleRect QueryLayoutRect(std::int32_t code) const override { return GetLayoutRect(code); }
    // What this view is bound to, in the parent's coordinates.
    [[nodiscard]] virtual CDoubleRect GetContainerRect() const = 0;
    [[nodiscard]] virtual bool IsOutsideBounds(CDoublePoint point) const;

    [[nodiscard]] virtual CDoublePoint GetMinimumSize() const { return {}; }
    [[nodiscard]] virtual CDoublePoint GetMaximumSize() const;
    [[nodiscard]] virtual CDoublePoint GetPreferredSize() const { return GetMinimumSize(); }

    // A word of kBind_ bits. Setting it moves nothing.
    [[nodiscard]] std::uint32_t GetBinding() const { return binding_; }
    void SetBinding(std::uint32_t binding) { binding_ = binding; }
    [[nodiscard]] bool IsXScrollable() const { return (binding_ & kBind_XScrollable) != 0; }
    [[nodiscard]] bool IsYScrollable() const { return (binding_ & kBind_YScrollable) != 0; }
    // With big coordinates scrolling moves the content and image rectangles and leaves the bounds where they are.
    [[nodiscard]] bool UsesBigCoordinates() const { return HasOption(kView_BigCoordinates); }
    [[nodiscard]] bool ScrollsBounds() const { return !UsesBigCoordinates(); }

    // A `delta` is the change of each of a rectangle's four edges.
    virtual void SetFrame(const CDoubleRect& frame);
    void SetSize(double width, double height);
    virtual void OffsetFrame(const CDoubleRect& delta);
    static void SwapFrames(CView& a, CView& b);
    // Adapts the bounds, and with them the children, to a frame whose location has already moved. Redraws nothing.
    virtual void ResizeBy(const CDoubleRect& delta);
    // Follows a change of the container rectangle as the binding says.
    virtual void ParentResized(const CDoubleRect& delta);
    virtual void NotifyChildrenResized(const CDoubleRect& delta);
    void PropagateContentChange(const CDoubleRect& previousContent);

    // Only a scrollable axis takes anything from the rectangle.
    void SetContentRect(const CDoubleRect& rect, bool invalidate = true);
    virtual void SetContentRectAndPosition(const CDoubleRect& rect, const ContentAnchor& anchor,
                                           bool invalidate = true);

    // --- Origins, conversions and scale --------------------------------------------------------------------------

    // Where the view's (0, 0) lies in the parent, in the port, and on the screen (in pixels).
    [[nodiscard]] CDoublePoint GetLocalOrigin() const;
    [[nodiscard]] CDoublePoint GetOrigin() const { return GetLocalOrigin(); }
    [[nodiscard]] virtual CDoublePoint GetPortOrigin() const = 0;
    [[nodiscard]] CDoublePoint GetScreenOrigin() const;
    [[nodiscard]] CDoublePoint GetNegatedPortOrigin() const;
    [[nodiscard]] CDoublePoint GetNegatedContentOrigin() const { return {-contentRect_.left, -contentRect_.top}; }

    [[nodiscard]] CDoublePoint LocalToParent(CDoublePoint point) const;
    [[nodiscard]] CDoubleRect LocalToParentRect(const CDoubleRect& rect) const;
    [[nodiscard]] CRegion LocalToParentRegion(CRegion region) const;
    [[nodiscard]] CDoublePoint ParentToLocal(CDoublePoint point) const;
    [[nodiscard]] CDoubleRect ParentToLocalRect(const CDoubleRect& rect) const;
    [[nodiscard]] CRegion ParentToLocalRegion(CRegion region) const;
    [[nodiscard]] CDoubleRect LocalToPortRect(const CDoubleRect& rect) const;
    [[nodiscard]] CRegion LocalToPortRegion(CRegion region) const;
    [[nodiscard]] CDoublePoint PortToLocal(CDoublePoint point) const;
    [[nodiscard]] CRegion PortToLocalRegion(CRegion region) const;
    [[nodiscard]] CRegion OffsetRegionByContentOrigin(CRegion region) const;

    // A rectangle in screen form has its corner in pixels and its size in view units; a region is only moved.
    [[nodiscard]] CDoublePoint LocalToScreen(CDoublePoint point) const;
    [[nodiscard]] CDoubleRect LocalToScreenRect(const CDoubleRect& rect) const;
    [[nodiscard]] CRegion LocalToScreenRegion(CRegion region) const;
    [[nodiscard]] CDoublePoint ScreenToLocal(CDoublePoint point) const;
    [[nodiscard]] CIntPoint ScreenToLocalInt(CIntPoint point) const;
    [[nodiscard]] CDoubleRect ScreenToLocalRect(const CDoubleRect& rect) const;

    // Device pixels per view unit; 1 for a detached view.
    [[nodiscard]] virtual float GetScaleFactor() const;
    [[nodiscard]] CDoublePoint DeviceToLogical(CDoublePoint point) const;
    [[nodiscard]] CDoublePoint LogicalToDevice(CDoublePoint point) const;
    [[nodiscard]] CIntRect LogicalToDeviceIntRect(const CIntRect& rect) const;
    // Pixels to view units, but only at a scale above 1.
    [[nodiscard]] CDoubleRect UnscaleRect(const CDoubleRect& rect) const;
    [[nodiscard]] CFloatRect UnscaleFloatRect(const CFloatRect& rect) const;
    // After a change of the window's scale: the view alone, and its whole tree with one redraw at the end.
    virtual void UpdateScale();
    virtual void UpdateScaleAll();

    // --- Scrolling -----------------------------------------------------------------------------------------------

    // The bounds' corner relative to the image rectangle's; it runs from 0 to the range.
    [[nodiscard]] CDoublePoint GetScrollPosition() const { return {GetXScrollPosition(), GetYScrollPosition()}; }
    [[nodiscard]] CDoublePoint GetScrollRange() const { return {GetXScrollRange(), GetYScrollRange()}; }
    [[nodiscard]] double GetXScrollPosition() const { return bounds_.left - imageRect_.left; }
    [[nodiscard]] double GetYScrollPosition() const { return bounds_.top - imageRect_.top; }
    [[nodiscard]] double GetXScrollRange() const { return imageRect_.right - imageRect_.left - GetWidth(); }
    [[nodiscard]] double GetYScrollRange() const { return imageRect_.bottom - imageRect_.top - GetHeight(); }
    [[nodiscard]] CDoublePoint ClampScrollPosition(CDoublePoint position) const;
    [[nodiscard]] CIntPoint ClampScrollPositionInt(CIntPoint position) const;

    // A clamped jump that only invalidates and notifies nobody.
    virtual void ScrollTo(CDoublePoint position);
    // Copies what stays in sight and draws the rest at once. Does not clamp; positive x shows what lies to the right.
    virtual void ScrollBy(CDoublePoint delta, ScrollOptions options = {});
    // ScrollBy, clamped.
    virtual void ScrollToPosition(CDoublePoint position, ScrollOptions options = {});
    // Centres a rectangle that sticks out on one side.
    void ScrollRectIntoView(const CDoubleRect& rect, ScrollOptions options = {});
    // Scrolls just far enough, for a rectangle wholly out of sight or, if `partial`, also for one that sticks out.
    void ScrollRectEdgeIntoView(const CDoubleRect& rect, bool partial, ScrollOptions options = {});
    void ScrollHiddenRectIntoView(const CDoubleRect& rect, ScrollOptions options = {});
    // Scrolls the nearest scrollable ancestor when this view is cut off at its bottom or right.
    virtual void Reveal();

    // --- Regions, port, colours and fonts ------------------------------------------------------------------------

    // None of these looks at whether the view is shown. "Own" is without the visible children.
    [[nodiscard]] virtual CRegion GetBoundsRegion() const;
    [[nodiscard]] virtual CRegion GetVisibleRegion() const { return GetBoundsRegion(); }
    [[nodiscard]] CRegion GetOwnBoundsRegion() const;
    [[nodiscard]] CRegion GetOwnVisibleRegion() const;
    // Subtracts the visible children in front of `stopChild` (null: all of them).
    void ExcludeChildren(CRegion& region, const CView* stopChild = nullptr) const;
    [[nodiscard]] bool IsContentVisible() const;

    // Makes the port draw in this view's coordinates. Guard these five with a CSavedPortState.
    void FocusPort() const;
    // For a port that is focused on this view.
    void FocusPortOnChild(const CView& child) const;
    void ClipToVisible() const;
    void ClipToOwnVisible() const;
    void ClipToContent() const;

    // The view's own for its present activation, else the parent's, else the theme's.
    [[nodiscard]] virtual ViewBackground GetBackgroundPaint() const;
    [[nodiscard]] virtual CPenState GetForegroundPen() const;
    void ApplyBackground() const;
    // For use while the view is, or is not, `active`. Both redraw at once.
    virtual void SetBackgroundPaint(const CPaintState& paint, bool active);
    virtual void SetForegroundPen(const CPenState& pen, bool active);
    // Whether the view or one of its ancestors has its own.
    [[nodiscard]] bool HasBackgroundPaint(bool active) const;
    [[nodiscard]] bool HasForegroundPen(bool active) const;

    // The parent's, or the theme's at the root, so that one override serves a whole subtree.
    [[nodiscard]] virtual CFontState GetTextFont() const;
    [[nodiscard]] virtual CFontState GetBoldTextFont() const;
    [[nodiscard]] virtual CFontState GetControlFont() const;
    [[nodiscard]] virtual CFontState GetSecondaryFont() const;

    // --- Invalidation --------------------------------------------------------------------------------------------

    // Invalidate marks an area for the next update. Only InvalidateRect is not clipped to what is visible.
    virtual void Invalidate() { InvalidateVisible(); }
    void InvalidateRect(const CDoubleRect& rect);
    void InvalidateRect(const CRegion& region);
    void InvalidateRegion(const CRegion& region);
    void InvalidateVisible();
    void InvalidateOwnRegion(const CRegion& region);
    void InvalidateOwn();
    void ValidateRect(const CDoubleRect& rect);

    // Update draws, at once, whatever is invalid in an area. Only a context heeds `now`: false just invalidates it.
    virtual void Update(bool now = true);
    void UpdateRect(const CDoubleRect& rect);
    virtual void UpdateVisible();
    void UpdateOwn();

    // Refresh draws an area of a visible view at once, invalid or not; without `now` it invalidates it.
    virtual void Refresh(bool now) { RefreshVisible(now); }
    void RefreshRegion(const CRegion& region, bool now);
    void RefreshVisible(bool now);
    void RefreshOwnRegion(const CRegion& region, bool now);
    void RefreshOwn(bool now);
    void RefreshContentRegion(const CRegion& region, bool now);
    void RefreshContent(bool now);

    // --- Drawing: the area's port is focused on the view and clipped to the area ---------------------------------

    // Draw -> DrawTree -> the children and DrawSelf -> DrawLayers -> DrawContent or, with kView_DrawParts,
    // DrawContentMiddle (inside the content rectangle) and DrawContentTop (outside it). Draw, DrawSelf and the three
    // Part steps let a tracker of this view draw instead.
    virtual void Draw(const CDrawArea& area);
    virtual void DrawTree(const CDrawArea& area);
    virtual void DrawSelf(const CDrawArea& area);
    virtual void DrawLayers(const CDrawArea& area);
    void DrawParts(const CDrawArea& area);
    void DrawContentPart(const CDrawArea& area);
    void DrawMiddlePart(const CDrawArea& area);
    void DrawTopPart(const CDrawArea& area);
    // Each erases the area with the background paint.
    virtual void DrawContent(const CDrawArea& area);
    virtual void DrawContentMiddle(const CDrawArea& area);
    virtual void DrawContentTop(const CDrawArea& area);
    [[nodiscard]] virtual bool UsesDrawBuffer() const;
    // Lets the native controls of the tree fit their child windows to what is visible of them.
    virtual void SyncNativeControls();

    // --- Mouse: events are in the coordinates of the view that is called -----------------------------------------

    // The front-most visible view at the point, enabled or not; this view when no child is there.
    [[nodiscard]] virtual CView* FindViewAt(CDoublePoint point);
    // The view at a screen pixel, in whichever framework window is there; null outside their client areas.
    [[nodiscard]] static CView* FindViewAtScreenPoint(CDoublePoint screenPoint);

    // Moves skip disabled views; presses reach them. For a press or release the port must be focused on the view
    // and clipped to what is visible of it.
    virtual void DispatchMouseMove(const CPointerEvent& event);
    virtual void DispatchMouseDown(const CMouseEvent& event);
    virtual void DispatchMouseUp(const CMouseEvent& event);
    // True when handled. A negative amount (in lines) scrolls up or left.
    virtual bool DispatchWheel(const CPointerEvent& event, WheelAxis axis, double amount);
    virtual bool DispatchScrollDelta(const CPointerEvent& event, CDoublePoint delta);

    // What the dispatch does with the view that it has found.
    virtual void MouseMoveWithin(const CPointerEvent& event);
    virtual void HandleMouseDown(const CMouseEvent& event);
    virtual void HandleMouseUp(const CMouseEvent& event);
    virtual bool HandleWheel(const CPointerEvent&, WheelAxis, double) { return false; }
    virtual bool HandleScrollDelta(const CPointerEvent&, CDoublePoint) { return false; }

    virtual void MouseEnter(const CPointerEvent&) {}
    virtual void MouseMove(const CPointerEvent&) {}
    // Like MouseMove, but the dispatch never calls it.
    virtual void MouseInside(const CPointerEvent&) {}
    virtual void MouseLeave() {}
    virtual void AdjustCursor(const CPointerEvent& event);
    virtual void AdjustDragCursor(const CPointerEvent& event);

    virtual void LeftMouseDown(const CMouseEvent&) {}
    virtual void RightMouseDown(const CMouseEvent&) {}
    virtual void MiddleMouseDown(const CMouseEvent&) {}
    virtual void X1MouseDown(const CMouseEvent&) {}
    virtual void X2MouseDown(const CMouseEvent&) {}
    virtual void LeftMouseUp(const CMouseEvent&) {}
    virtual void RightMouseUp(const CMouseEvent&) {}
    virtual void MiddleMouseUp(const CMouseEvent&) {}
    virtual void X1MouseUp(const CMouseEvent&) {}
    virtual void X2MouseUp(const CMouseEvent&) {}
    // Given the click count (2 or more). False lets the plain press, or release, hook run as well.
    virtual bool LeftMultiClick(const CMouseEvent&, std::uint32_t) { return false; }
    virtual bool RightMultiClick(const CMouseEvent&, std::uint32_t) { return false; }
    virtual bool MiddleMultiClick(const CMouseEvent&, std::uint32_t) { return false; }
    virtual bool X1MultiClick(const CMouseEvent&, std::uint32_t) { return false; }
    virtual bool X2MultiClick(const CMouseEvent&, std::uint32_t) { return false; }

    // Makes the latest press a first click.
    virtual void ResetClickCount();
    void StartClickCount(const CMouseEvent& event);
    static void ResetClickHistory();
    // Tracks the press: true once the pointer has moved `distance` on either axis, false when it is released first.
    bool WaitForDrag(const CMouseEvent& event, CDoublePoint distance);

    // The view that last received the pointer.
    [[nodiscard]] static CView* GetRolloverView();
    static void SetRolloverView(CView* view, const CPointerEvent& event);
    static void ForgetRolloverView();

    // --- The hooks of a CViewTracker; false ends the tracking ----------------------------------------------------

    virtual void BeginTracking(CViewTracker&) {}
    virtual bool TrackStarted(CViewTracker&) { return true; }
    virtual bool TrackMoved(CViewTracker&, bool /*moved*/, bool /*modifiersChanged*/) { return true; }
    virtual bool TrackKey(CViewTracker&, const CKeyboardMessage&) { return true; }
    virtual bool TrackOtherButton(CViewTracker&, const CMouseEvent&) { return true; }
    virtual bool TrackIdle(CViewTracker&, double /*seconds*/) { return true; }
    virtual void TrackEnded(CViewTracker&, bool /*cancelled*/) {}
    virtual void TrackFinished(CViewTracker&) {}

    // --- Drag and drop -------------------------------------------------------------------------------------------

    // The view, this one or an ancestor, that takes the drop.
    [[nodiscard]] virtual CView* FindDropTarget(CDrop&) { return nullptr; }
    [[nodiscard]] virtual bool AcceptsDragFromOwnWindow(CDrop&) { return true; }
    virtual void DragEnter(CDrop&) {}
    virtual void DragOver(CDrop&) {}
    virtual void DragLeave(CDrop&) {}
    virtual void Drop(CDrop&) {}
    // The view under a drag that came through the system. It is forgotten when it is deleted.
    [[nodiscard]] static CView* GetDropTargetView();
    static void SetDropTargetView(CView* view);

    // CMessenger
    CMessenger* FindChildByID(CObjID id) override;
    // Tab and Shift+Tab move the keyboard target.
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    // The view starts detached, and so invisible, disabled and inactive.
    CView(CMessenger* supervisor, const ViewSetup& setup);

    // Runs once the whole tree of the window exists.
    virtual void FinishCreate() {}
    virtual void DidShow() {}
    virtual void DidHide() {}
    virtual void DidEnable() {}
    virtual void DidDisable() {}
    virtual void DidActivate() {}
    virtual void DidDeactivate() {}
    virtual void DidRestore() {}
    virtual void DidMinimize() {}
    virtual void DidMaximize() {}

    // Derives the content and image rectangles from the bounds, and keeps the bounds inside the image.
    virtual void RecomputeContentRect();

    // The steps of ScrollBy, in order. WillScroll runs on every view of the scrolling tree.
    virtual void WillScroll() {}
    virtual void AdjustScrollRegion(CRegion&, CDoublePoint /*delta*/) {}
    virtual void DidScroll(const ScrollReport&) {}
    // Native child windows do not move with copied pixels: such a view invalidates itself and answers true.
    virtual bool InvalidateIfNativeControl() { return false; }
    virtual void DidScrollTree(CDoublePoint /*delta*/) {}

    // Runs a drawing step on a part of an area, with the port clipped to that part. An empty part is skipped.
    template <class Step>
    static void DrawClipped(const CDrawArea& area, CRegion part, Step step) {
        if (!part.IsEmpty()) {
            const CSavedPortState saved(area.GetPort());
            area.GetPort().SetClip(part);
            step(CDrawArea(area, std::move(part)));
        }
    }

    // The tracker that is running for this view, if any.
    [[nodiscard]] CTracker* GetOwnTracker() const;

private:
    friend class CContext;
    friend class CPane;

    enum class SizeState { kNormal, kMinimized, kMaximized };
    struct OwnColors {
        std::optional<CPaintState> background;
        std::optional<CPenState> foreground;
    };
    using ButtonEntry = void (CPane::*)(const CMouseEvent&);
    using ButtonHandler = void (CView::*)(const CMouseEvent&);

    // By index, because a hook that the visit runs may add or delete children.
    template <class Visit>
    void ForEachChild(Visit visit) const {
        for (std::size_t index = 0; index < children_.size(); ++index) {
            visit(*children_[index]);
        }
    }

    template <class Visit>
    void ForEachChildFromLast(Visit visit) const {
        for (std::size_t count = children_.size(); count > 0; count = std::min(count - 1, children_.size())) {
            visit(*children_[count - 1]);
        }
    }

    void SetOption(std::uint32_t option, bool on) { options_ = on ? options_ | option : options_ & ~option; }
    [[nodiscard]] const OwnColors& GetOwnColors(bool active) const { return active ? activeColors_ : inactiveColors_; }
    void ForgetAsRolloverView() const;
    void ForgetInMouseState() const;

    [[nodiscard]] CView* FindTabTargetAfter(const CView* child) const;
    [[nodiscard]] CView* FindTabTargetBefore(std::size_t index) const;
    [[nodiscard]] CView* FindTabTargetWithin(const CView* from, bool forward);

    void ChangeFrame(const CDoubleRect& delta);
    void ShiftView(CDoublePoint delta);
    void ShiftViewAndChildren(CDoublePoint delta);
    void ScrollOnScreen(CDoublePoint delta, bool prefocused);
    void WillScrollTree();
    bool InvalidateNativeControls();

    [[nodiscard]] CRegion GetContentRegion() const;
    void InvalidateIfVisible();
    void UpdateArea(const CRegion& region);
    // Draws a region of a visible view at once, or without `now` invalidates it.
    template <class Step>
    void RefreshArea(const CRegion& region, bool now, Step step) {
        if (!IsVisible() || region.IsEmpty()) {
            return;
        }
        if (!now) {
            InvalidateRect(region);
            return;
        }
        const CSavedPortState saved(port_);
        port_->SetOriginAndClip(GetNegatedPortOrigin(), region);
        step(CDrawArea(*port_, region));
    }
    static void DrawChild(CPane& child, const CDrawArea& part);
    void DrawOwnLayers(const CDrawArea& area);
    void DrawThroughBuffer(const CDrawArea& area);

    void DispatchButton(const CMouseEvent& event, const CMouseEvent& forChildren, ButtonEntry entry,
                        ButtonHandler handler);
    [[nodiscard]] bool SettleTargetForClick();
    void CountPress(const CMouseEvent& event);
    [[nodiscard]] CPane* FindChildAt(CDoublePoint point, bool (*admits)(const CPane&)) const;

    CContext* context_ = nullptr;
    CSystemPort* port_ = nullptr;
    std::vector<CPane*> children_;             // Owned; a child takes itself out when it is deleted.
    std::vector<std::unique_ptr<CTip>> tips_;  // Oldest first.

    CDoublePoint location_;  // The frame's corner.
    CDoubleRect bounds_;
    CDoubleRect imageRect_;
    CDoubleRect contentRect_;
    std::uint32_t binding_ = 0;
    std::uint32_t options_ = 0;  // kView_ bits, other than invisible and disabled.

    bool shown_ = false;
    bool parentVisible_ = false;
    bool enabled_ = false;
    bool parentEnabled_ = false;
    bool active_ = false;
    bool created_ = false;
    bool drawsBeneathChildren_ = false;
    bool wantsTrackerIdle_ = false;
    SizeState sizeState_ = SizeState::kNormal;
    OwnColors activeColors_;
    OwnColors inactiveColors_;
};

}  // namespace Welkin

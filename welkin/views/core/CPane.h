// The base of every view inside a window. A pane is transparent unless it paints its own background, may have a frame
// border around its bounds, and may answer a shortcut key.
//
// Ownership: constructing a pane attaches it to its parent, which owns it from then on (see MakePane). Deleting a
// pane, at any time, detaches it. Every subclass's destructor begins with Dispose(), so that the children go while
// the subclass is still whole.
#pragma once

#include <memory>
#include <utility>

#include "welkin/runtime/process/CValueMessage.h"
#include "welkin/views/core/CView.h"

namespace Welkin {

class CBorder;
class UlxGeneratorContext;

// The frame, options, binding, ID and image size of the layout element being built. A class that forces options or
// has other defaults changes the result and passes it on.
[[nodiscard]] ViewSetup ReadViewSetup(const CView* parent, UlxGeneratorContext& context);

class CPane : public CView {
public:
    // The forms with a layout context also take the element's tips and help texts. The parent may be null.
    CPane(CView* parent, UlxGeneratorContext& context);
    CPane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup);
    CPane(CView* parent, const ViewSetup& setup);
    ~CPane() override;

    // Sends "Welkin/Message/DisposePane" up, deletes the children and the border, and leaves the parent. A second
    // call finds nothing to do; overrides must be repeatable too.
    virtual void Dispose();

    // Takes supervisor, context and state from the view (null: detached). The parent's InsertChild and RemoveChild,
    // which also keep its list of children, are the way to move a pane.
    virtual void SetParent(CView* parent);
    void ParentDeleted(const CView* view);
    [[nodiscard]] std::size_t GetIndexInParent() const;

    // --- Regions -------------------------------------------------------------------------------------------------

    // The "interior" is the pane's whole footprint: its bounds and the border that lies around them.
    [[nodiscard]] virtual CRegion GetInteriorRegion() const;
    [[nodiscard]] virtual CRegion GetBorderRegion() const;
    // Hit tests floor the point to whole units.
    [[nodiscard]] bool InteriorContains(CDoublePoint point) const;
    [[nodiscard]] bool BoundsContain(CDoublePoint point) const;
    // All that the parent and the siblings in front leave open to this pane; empty without a parent.
    [[nodiscard]] CRegion GetClippedFrameRegion() const;
    [[nodiscard]] CRegion GetVisibleInteriorRegion() const;
    [[nodiscard]] CRegion GetVisibleBorderRegion() const;

    // For a port that is focused on this pane.
    void FocusPortOnParent() const;
    void ClipToInterior() const;
    void ClipToBorder() const;

    // Null removes the border.
    virtual void SetFrameBorder(std::unique_ptr<CBorder> border, bool drawNow);
    [[nodiscard]] CBorder* GetFrameBorder() const { return frameBorder_.get(); }

    // --- Invalidation and drawing: nothing happens while the pane is not visible ---------------------------------

    void InvalidateFrameRegion(const CRegion& region);
    void InvalidateFrame();
    void InvalidateInteriorRegion(const CRegion& region);
    virtual void InvalidateInterior();
    void InvalidateBorderRegion(const CRegion& region);
    void InvalidateBorder();

    void UpdateFrame();
    virtual void UpdateInterior();
    void UpdateBorder();

    void RefreshInteriorRegion(const CRegion& region, bool now);
    virtual void RefreshInterior(bool now);
    void RefreshBorderRegion(const CRegion& region, bool now);
    void RefreshBorder(bool now);

    // These two let a tracker of this pane draw instead of the Default forms.
    virtual void DrawInterior(const CDrawArea& area);
    virtual void DrawBorder(const CDrawArea& area);
    virtual void DrawInteriorDefault(const CDrawArea& area);
    virtual void DrawBorderDefault(const CDrawArea& area);
    virtual void DrawEmptyBorder(const CDrawArea& area) { DrawBackground(area); }
    // Lets the parent show through.
    virtual void DrawBackground(const CDrawArea& area);
    // The parent, or the window, draws its own content into the area's port.
    virtual void DrawParentBehind(const CDrawArea& area);
    void DrawWindowBehind(const CDrawArea& area);

    // --- Shortcut key and labels ---------------------------------------------------------------------------------

    // The key is a character, such as a label's mnemonic; 0 is none.
    [[nodiscard]] bool HasShortcutKey() const { return shortcutKey_ != 0; }
    [[nodiscard]] char32_t GetShortcutKey() const { return shortcutKey_; }
    virtual void SetShortcutKey(char32_t key);
    // Takes the keyboard target if the pane can hold it. True when the key is dealt with.
    virtual bool ShortcutKeyPressed(const CKeyboardMessage& message);

    // A linked label that is dragged sideways reports the gesture's begin, each move by `delta` units, and its end.
    [[nodiscard]] virtual bool AcceptsLabelAction() const { return false; }
    virtual void LabelAction(const CPointerEvent&, double /*delta*/, EChangeKind) {}

    // --- Mouse: the parent's dispatch enters here for a point of the interior ------------------------------------

    virtual void ReceiveMouseMove(const CPointerEvent& event);
    virtual void ReceiveMouseDown(const CMouseEvent& event);
    virtual void ReceiveMouseUp(const CMouseEvent& event);

    // CView
    [[nodiscard]] CView* GetParent() const override { return parent_; }
    [[nodiscard]] CDoublePoint GetPortOrigin() const override;
    [[nodiscard]] CDoubleRect GetContainerRect() const override;
    [[nodiscard]] CRegion GetBoundsRegion() const override;
    [[nodiscard]] CRegion GetVisibleRegion() const override;
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void Invalidate() override { InvalidateInterior(); }
    void Update(bool = true) override { UpdateInterior(); }
    void Refresh(bool now) override { RefreshInterior(now); }
    void DrawContent(const CDrawArea& area) override { DrawBackground(area); }
    [[nodiscard]] CView* FindViewAt(CDoublePoint point) override;
    // These four go on in the parent.
    [[nodiscard]] CView* FindNextTabTarget(const CView* from, bool forward) override;
    [[nodiscard]] CView* FindDropTarget(CDrop& drop) override;
    bool DispatchWheel(const CPointerEvent& event, WheelAxis axis, double amount) override;
    bool DispatchScrollDelta(const CPointerEvent& event, CDoublePoint delta) override;

protected:
    // The regions of a pane without a border.
    [[nodiscard]] virtual CRegion GetDefaultInteriorRegion() const { return CView::GetBoundsRegion(); }
    [[nodiscard]] virtual CRegion GetDefaultBoundsRegion() const { return CView::GetBoundsRegion(); }
    [[nodiscard]] virtual CRegion GetDefaultBorderRegion() const { return {}; }

    // For a pointer on the border.
    virtual void SetArrowCursor(const CPointerEvent& event);
    virtual void MouseDownOutside(const CMouseEvent&) {}
    virtual void MouseUpOutside(const CMouseEvent&) {}

    // With kView_TargetRing these four put up and take down the ring.
    void DidActivate() override;
    void DidDeactivate() override;
    void EnteredTargetChain() override;
    void LeftTargetChain() override;

private:
    explicit CPane(const ViewSetup& setup);

    void InheritFromParent();
    void ShowTargetRing(bool show);
    void DrawAncestorBehind(CView& ancestor, const CDrawArea& area) const;
    void ReceiveButton(const CMouseEvent& event, ButtonHandler inside, ButtonEntry outside);

    CView* parent_ = nullptr;
    std::unique_ptr<CBorder> frameBorder_;
    char32_t shortcutKey_ = 0;
};

// Makes a pane that its parent owns.
template <class Pane, class... Arguments>
Pane& MakePane(CView& parent, Arguments&&... arguments) {
    return *new Pane(&parent, std::forward<Arguments>(arguments)...);
}

}  // namespace Welkin

// The base of the controls that are a native child window. The window covers the pane less its margins, is clipped to
// what is visible of the pane, and uses the control's font at the window's scale.
//
// A subclass's constructor calls CreateControlWindow, sets the native window up, and ends with SyncNativeState.
#pragma once

#include <functional>

#include "welkin/controls/native/CNativePane.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

// The setup of a control that Tab stops at, and that is painted straight into its native window.
[[nodiscard]] ViewSetup AsTabStop(ViewSetup setup);

class CSystemControl : public CNativePane {
public:
    // Up to this window scale the font is used as it is.
    static constexpr float kLargestUnscaledFactor = 1.01F;

    // The setup's frame is the native window's; the pane's is larger by the margins, given as a width for each side.
    CSystemControl(CView* parent, UlxGeneratorContext& context, const CDoubleRect& margins = {});
    CSystemControl(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup, const CFontState& font,
                   const CDoubleRect& margins = {});
    CSystemControl(CView* parent, const ViewSetup& setup, const CFontState& font, const CDoubleRect& margins = {});
    ~CSystemControl() override { CSystemControl::Dispose(); }

    [[nodiscard]] const CFontState& GetFont() const { return font_; }
    virtual void SetFont(const CFontState& font);
    [[nodiscard]] virtual CUtf8String GetText() const;
    // Localizes the text.
    virtual void SetText(const CUtf8String& text);

    // The frame as the constructor took it. The view's own geometry goes by the one that includes the margins.
    [[nodiscard]] CDoubleRect GetFrame() const;
    // On the screen, in view units.
    [[nodiscard]] virtual CDoubleRect GetNativeWindowRect() const;

    // CView
    void ResizeBy(const CDoubleRect& delta) override;
    void UpdateScale() override;
    // Has the native window repaint at once.
    void DrawContent(const CDrawArea& area) override;
    void SyncNativeControls() override { UpdateClipRegion(); }

protected:
    // With the control ID of an ordinary control; then SubclassNativeWindow. Throws CSystemError.
    void CreateControlWindow(const NativeWindowSetup& setup);
    // Routes the window's messages through this object, and gives it the font.
    void SubclassNativeWindow();

    // What the native window leaves free inside the margins, as a width for each side.
    [[nodiscard]] virtual CDoubleRect GetNativeInsets() const { return {}; }
    // The content rectangle less the margins and those insets.
    [[nodiscard]] CDoubleRect GetNativeRect() const;
    virtual void UpdateClipRegion();
    void RepaintNativeWindow() const;
    void SetNativeText(const CUtf8String& text) const;

    // For a control that paints its native window itself, without flicker. `draw` gets an offscreen port in view units
    // that already shows what lies behind the control, and the window's rectangle in it, whose corner is (0, 0).
    using FacePainter = std::function<void(CSystemPort& port, const CDoubleRect& face)>;
    void PaintFace(HDC dc, const FacePainter& draw);
    // The same as the whole answer to WM_PAINT.
    void PaintFaceOnPaint(const FacePainter& draw);

    // CNativePane: presses and releases run the view's hook, with an empty event, before the native procedure.
    LRESULT HandleLeftButtonDown(const NativeMessage& message) override;
    LRESULT HandleLeftButtonUp(const NativeMessage& message) override;
    LRESULT HandleRightButtonDown(const NativeMessage& message) override;
    LRESULT HandleRightButtonUp(const NativeMessage& message) override;

    // CView
    void DidShow() override;

private:
    LRESULT OfferMouse(const NativeMessage& message, void (CView::*hook)(const CMouseEvent&));
    void SendFont();

    CDoubleRect margins_;
    CFontState font_;
    UniqueFont nativeFont_;  // A copy: the shared font's scaled twin lasts only until another scale is asked for.
};

// Null for a window that is not a framework control's.
[[nodiscard]] CSystemControl* FindSystemControl(HWND window);
// Reports exceptions and answers 0 for them, as it does for a window that is not a control's.
LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Welkin

// The root of a window's view tree: a view that is also the port its tree draws into, and that keeps the region of
// the window that needs drawing. A subclass supplies the port's window handle and device context.
#pragma once

#include "welkin/graphics/ports/CWindowPort.h"
#include "welkin/views/core/CView.h"

namespace Welkin {

class CContext : public CView, public CWindowPort {
public:
    // Deletes the panes. A subclass whose panes call it while they go calls DeleteChildren in its own destructor.
    ~CContext() override;

    // The port has operations of the same names; reach those through GetWindowPort.
    using CView::GetOrigin;
    using CView::GetScreenOrigin;
    using CView::ScreenToLocalRect;
    [[nodiscard]] CWindowPort& GetWindowPort() { return *this; }

    // Null for a context that is no window.
    [[nodiscard]] virtual CWindow* AsWindow() { return nullptr; }
    // Panes with a shortcut key announce themselves here; a window offers them its keys.
    virtual void AddShortcutView(CPane*) {}
    virtual void RemoveShortcutView(CPane*) {}

    // The regions of these four are in port coordinates. A context that is not visible keeps nothing to draw.
    [[nodiscard]] virtual CRegion GetUpdateRegion() const;
    virtual void InvalidateRegion(const CRegion& region);
    virtual void ValidateRegion(const CRegion& region);
    // Draws whatever is invalid inside the region. What is invalidated meanwhile stays invalid.
    void UpdateRegion(const CRegion& region);

    void FocusAndClip() const;
    virtual void CaptureMouse();
    virtual void ReleaseMouse();
    // The view at a screen pixel; null outside the client area.
    [[nodiscard]] CView* FindViewAtPixel(CDoublePoint screenPoint);

    // CView
    [[nodiscard]] CDoublePoint GetPortOrigin() const override { return GetLocalOrigin(); }
    [[nodiscard]] CRegion GetVisibleRegion() const override;
    [[nodiscard]] CDoubleRect GetContainerRect() const override;
    // The scale of the device context, else of the window handle, else 1.
    [[nodiscard]] float GetScaleFactor() const override;
    void Update(bool now = true) override;
    void UpdateVisible() override;
    void ResetState() override;

protected:
    // A root has no parent to tell it so: call SetParentVisible and SetParentEnabled once the port can be drawn into.
    CContext(CMessenger* supervisor, const CDoubleRect& frame, std::uint32_t options, CObjID id);

private:
    CRegion updateRegion_;
};

}  // namespace Welkin

// What layout generation needs of the views and windows that it builds, which lie in a higher layer.
#pragma once

#include "welkin/layout/constants/ViewConstants.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CExecutable;
class CUtf8String;
class UlxGeneratorContext;

// Implemented by CView.
class LayoutView {
public:
    virtual ~LayoutView() = default;

    // The rectangle from whose origin a layout places the view's children.
    [[nodiscard]] virtual CDoubleRect GetContentRect() const = 0;
    // The rectangle that a child asks for with a kInterior_ code.
    [[nodiscard]] virtual CDoubleRect QueryLayoutRect(int32_t code) const = 0;
    virtual void AddPlacedTip(const CUtf8String& text, ETipPlacement placement, ETipKind kind) = 0;
    // Tells the view and its descendants that the whole tree exists.
    virtual void FinishCreateAll() = 0;
};

// Implemented by CWindow.
class LayoutWindow {
public:
    virtual ~LayoutWindow() = default;

    // The window as the parent of its panes.
    [[nodiscard]] virtual LayoutView& GetLayoutView() = 0;
    [[nodiscard]] virtual CExecutable* GetLayoutOwner() const = 0;
    // Panes are measured with the window's port, so it must exist before they do.
    virtual void EnsureNativeWindow() = 0;
    // Takes the solved size and the title from the layout's window element, before any pane is created.
    virtual void FinishWindowFromLayout(UlxGeneratorContext& context) = 0;
    // Undoes whatever measuring did to the drawing state of the window's port.
    virtual void ResetPortState() = 0;
    virtual void ApplyPlacement() = 0;
};

}  // namespace Welkin

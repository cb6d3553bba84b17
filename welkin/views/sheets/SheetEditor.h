// The field in which a sheet lets the text of an item be edited in place. It is a control, which a higher layer makes.
#pragma once

#include "welkin/graphics/ports/TextOptions.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CFontState;
class CPane;
struct ViewSetup;

// Deleting the editor deletes its pane.
class SheetEditor {
public:
    // The room between the field's frame and its text, on each side.
    static constexpr CDoubleRect kMargins{1.0, 0.0, 1.0, 1.0};

    virtual ~SheetEditor() = default;

    [[nodiscard]] virtual CPane& GetEditorPane() = 0;
    [[nodiscard]] virtual CUtf8String GetEditedText() const = 0;
    virtual void SetEditedText(const CUtf8String& text) = 0;
    virtual void SelectEditedText() = 0;
};

// Makes an editor as a child of the sheet. Until there is a maker, sheets cannot edit.
using SheetEditorMaker = SheetEditor& (*)(CPane& sheet, const ViewSetup& setup, const CFontState& font,
                                          ETextAlign alignment);
void SetSheetEditorMaker(SheetEditorMaker maker);

}  // namespace Welkin

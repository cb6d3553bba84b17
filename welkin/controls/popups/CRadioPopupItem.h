// One entry of a radio popup, which draws itself in the list and in the closed control.
#pragma once

#include <cstdint>

#include "welkin/controls/lists/ChoiceItem.h"
#include "welkin/graphics/theme/CColor.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

class CRadioPopup;

struct RadioItemOptions {
    bool disabled = false;
    bool separator = false;   // Starts disabled too.
    int indent = 0;           // In the list only.
    std::uintptr_t data = 0;  // The application's.
};

class CRadioPopupItem : public ChoiceItem {
public:
    // Localizes the text. The item still has to be inserted into its owner.
    CRadioPopupItem(CRadioPopup& owner, const CUtf8String& text, const RadioItemOptions& options = {});

    // The room that the icon takes before the text.
    virtual void SetIconWidth(double width, bool redraw = false);
    virtual void SetIndent(double indent, bool redraw = false);

    // The port and the rectangle are in device pixels.
    virtual void Draw(CSystemPort& port, const CDoubleRect& rect, const DRAWITEMSTRUCT& request);

protected:
    // ChoiceItem
    void Changed(bool redraw) override;

private:
    struct Look;

    [[nodiscard]] CColor GetBackgroundColor(const Look& look) const;
    void DrawIconAndText(CSystemPort& port, const CDoubleRect& rect, const Look& look) const;

    CRadioPopup& owner_;
    double indent_;
};

}  // namespace Welkin

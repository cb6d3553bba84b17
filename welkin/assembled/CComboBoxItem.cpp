/*
 * Draws an entry for the open list or for the closed box, and reports changes of the entry to its
 * box. The place passed in decides the colours: a highlighted row uses the selection colours, and
 * any other entry takes the given background.
 */
#include "welkin/assembled/CComboBoxItem.h"

#include "welkin/assembled/CComboBox.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {

void CComboBoxItem::Changed(bool redraw) {
    // Before insertion the number is 0, which the box ignores.
    owner_.ItemChanged(owner_.ItemNumber(this), redraw);
}

void CComboBoxItem::Draw(CSystemPort& port, const ComboItemPlace& place) {
    CDrawTools& tools = *GetDrawTools();
    port.FillRect(place.rect, place.current ? CPaintState(tools.GetSelectionColor()) : place.background);
    if (IsSeparator()) {
        DrawSeparator(port, place.rect);
        return;
    }
    // The list is white at every brightness.
    const CColor plainColor = place.list != nullptr ? kBlackColor : tools.GetHighContrastTextColor();
    CFontState font = owner_.GetFont();
    font.SetColor(place.current ? tools.GetSelectedTextColor() : plainColor);
    label_.Draw(port, place.rect, font,
                {.enabled = IsEnabled() && owner_.IsEnabled(), .active = owner_.IsActive(), .pressed = place.current});
}

}  // namespace Welkin

// One entry of a combo box, which draws itself in the list and in the face of a box that is not editable.
#pragma once

#include "welkin/controls/lists/ChoiceItem.h"

namespace Welkin {

class CComboBox;
class CPaintState;
class CView;

struct ComboItemPlace {
    CDoubleRect rect;
    const CPaintState& background;
    const CView* list = nullptr;  // Null in the face.
    bool current = false;         // The highlighted row of the list.
};

class CComboBoxItem : public ChoiceItem {
public:
    using ChoiceItem::Options;

    // The item still has to be inserted into its owner.
    CComboBoxItem(CComboBox& owner, const CUtf8String& text, const Options& options = {})
        : ChoiceItem(text, options), owner_(owner) {}

    // Paints the whole rectangle.
    virtual void Draw(CSystemPort& port, const ComboItemPlace& place);

protected:
    // ChoiceItem
    void Changed(bool redraw) override;

private:
    CComboBox& owner_;
};

}  // namespace Welkin

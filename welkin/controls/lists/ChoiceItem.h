// What the entries of a radio popup and of a combo box have in common.
#pragma once

#include <cstdint>

#include "welkin/controls/lists/ItemLabel.h"

namespace Welkin {

class ChoiceItem {
public:
    virtual ~ChoiceItem() = default;
    ChoiceItem(const ChoiceItem&) = delete;
    ChoiceItem& operator=(const ChoiceItem&) = delete;

    [[nodiscard]] const ItemLabel& GetLabel() const { return label_; }
    [[nodiscard]] const CUtf8String& GetText() const { return label_.text; }
    [[nodiscard]] std::uintptr_t GetData() const { return data_; }
    [[nodiscard]] bool IsEnabled() const { return enabled_; }
    [[nodiscard]] bool IsSeparator() const { return separator_; }
    [[nodiscard]] bool IsSelectable() const { return enabled_ && !separator_; }

    // Localizes the text.
    virtual void SetText(const CUtf8String& text, bool redraw = false);
    virtual void SetEnabled(bool enabled, bool redraw = false);
    virtual void SetIcon(const CStateIconSet& icon, bool redraw = false);
    virtual void SetData(std::uintptr_t data) { data_ = data; }

protected:
    struct Options {
        bool disabled = false;
        bool separator = false;   // Starts disabled too.
        std::uintptr_t data = 0;  // The application's.
    };

    // Localizes the text.
    ChoiceItem(const CUtf8String& text, const Options& options);

    // Tells the control that the item looks different.
    virtual void Changed(bool redraw) = 0;
    // The line that stands for a separator.
    static void DrawSeparator(CSystemPort& port, const CDoubleRect& rect);

    ItemLabel label_;

private:
    std::uintptr_t data_;
    bool enabled_;
    bool separator_;
};

}  // namespace Welkin

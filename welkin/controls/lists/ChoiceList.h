// The items of a radio popup or a combo box, and which of them is current.
//
// Items are numbered from 1, and 0 is none. For a number that names no item, getters answer null, 0, false or the empty
// text, and setters do nothing.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "welkin/controls/lists/ChoiceItem.h"
#include "welkin/graphics/ports/CSystemPort.h"

namespace Welkin {

class CMessenger;

// What follows a change to the list of items.
struct ListUpdate {
    bool refresh = true;  // The control is brought to show the change.
    bool redraw = false;  // At once.
};

struct ChoiceChange {
    std::uint32_t start = 0;
    std::uint32_t previous = 0;
    std::uint32_t value = 0;
    bool interim = false;  // Reported as kTrackingMoved and not as kChanged.
    bool post = true;      // Through the event queue.
};

// Gives the control's supervisor a CValMsg<std::uint32_t>. A control without an ID sends none.
void ReportChoice(CMessenger& control, const ChoiceChange& change);

template <class Item>
class ChoiceList {
public:
    [[nodiscard]] std::uint32_t GetValue() const { return value_; }

    [[nodiscard]] bool IsItemEnabled(std::uint32_t number) const { return Ask(number, &Item::IsEnabled); }
    [[nodiscard]] bool IsItemSeparator(std::uint32_t number) const { return Ask(number, &Item::IsSeparator); }
    [[nodiscard]] bool IsItemSelectable(std::uint32_t number) const { return Ask(number, &Item::IsSelectable); }
    [[nodiscard]] CUtf8String GetItemText(std::uint32_t number) const { return Ask(number, &Item::GetText); }
    [[nodiscard]] std::uintptr_t GetItemData(std::uint32_t number) const { return Ask(number, &Item::GetData); }

    void SetItemText(std::uint32_t number, const CUtf8String& text, bool redraw = false) {
        Tell(number, &Item::SetText, text, redraw);
    }
    void SetItemEnabled(std::uint32_t number, bool enabled, bool redraw = false) {
        Tell(number, &Item::SetEnabled, enabled, redraw);
    }
    void SetItemData(std::uint32_t number, std::uintptr_t data) { Tell(number, &Item::SetData, data); }

protected:
    ~ChoiceList() = default;

    [[nodiscard]] std::uint32_t CountChoices() const { return static_cast<std::uint32_t>(items_.size()); }
    [[nodiscard]] Item* FindChoice(std::uint32_t number) const {
        return number >= 1 && number <= items_.size() ? items_[number - 1].get() : nullptr;
    }
    [[nodiscard]] std::uint32_t NumberOfChoice(const Item* item) const {
        const auto found = std::ranges::find(items_, item, &std::unique_ptr<Item>::get);
        return found != items_.end() ? static_cast<std::uint32_t>(found - items_.begin()) + 1 : 0;
    }
    [[nodiscard]] double MeasureWidestText(CSystemPort& port, const CFontState& font) const {
        double widest = 0.0;
        for (const auto& item : items_) {
            widest = std::max(widest, port.MeasureTextWithFont(item->GetText(), font));
        }
        return widest;
    }

    // A number past the end stands for the last item. Answers whether the value changed.
    bool SetValue(std::uint32_t number) {
        number = std::min(number, CountChoices());
        return std::exchange(value_, number) != number;
    }

    // Both clamp the number to the list, and answer what it came to. The current item stays current; when it is
    // removed, the one before it takes its place.
    std::uint32_t InsertChoice(std::unique_ptr<Item> item, std::uint32_t number) {
        number = std::clamp(number, 1U, CountChoices() + 1);
        items_.insert(items_.begin() + (number - 1), std::move(item));
        value_ += number <= value_ ? 1 : 0;
        return number;
    }
    std::uint32_t RemoveChoice(std::uint32_t number) {
        if (items_.empty()) {
            return 0;
        }
        number = std::clamp(number, 1U, CountChoices());
        items_.erase(items_.begin() + (number - 1));
        value_ -= number <= value_ ? 1 : 0;
        return number;
    }
    void ClearChoices() {
        items_.clear();
        value_ = 0;
    }

private:
    template <class Result>
    std::remove_cvref_t<Result> Ask(std::uint32_t number, Result (ChoiceItem::*get)() const) const {
        const Item* item = FindChoice(number);
        return item != nullptr ? (item->*get)() : std::remove_cvref_t<Result>();
    }

    template <class Setter, class... Arguments>
    void Tell(std::uint32_t number, Setter set, const Arguments&... arguments) {
        if (Item* item = FindChoice(number)) {
            (item->*set)(arguments...);
        }
    }

    std::vector<std::unique_ptr<Item>> items_;
    std::uint32_t value_ = 0;
};

}  // namespace Welkin

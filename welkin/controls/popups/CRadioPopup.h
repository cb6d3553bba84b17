// A drop-down list of exclusive choices: a native combo box whose face and entries we draw.
//
// Items are numbered from 1, and 0 is none. For a number that names no item, getters answer null, 0, false or the empty
// text, and setters do nothing. A choice by the user is posted to the supervisor as a CValMsg<std::uint32_t>.
#pragma once

#include <memory>
#include <vector>

#include "welkin/controls/native/CSystemControl.h"
#include "welkin/controls/popups/CRadioPopupItem.h"

namespace Welkin {

// What follows a change to the list of items.
struct ListUpdate {
    bool refresh = true;  // The closed control is brought to show the value.
    bool redraw = false;  // At once.
};

struct RadioChange {
    std::uint32_t start = 0;
    std::uint32_t previous = 0;
    std::uint32_t value = 0;
    bool interim = false;  // Reported as kTrackingMoved and not as kChanged.
    bool post = true;      // Through the event queue.
};

class CRadioPopup : public CSystemControl {
public:
    CRadioPopup(CView* parent, UlxGeneratorContext& context);
    ~CRadioPopup() override { CRadioPopup::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] std::uint32_t GetValue() const { return value_; }
    [[nodiscard]] CRadioPopupItem* GetCurrentItem() const { return GetItem(value_); }
    // A number past the end selects the last item. Sends no message.
    virtual void SelectItem(std::uint32_t number, bool redraw = false);

    [[nodiscard]] std::uint32_t GetItemCount() const { return static_cast<std::uint32_t>(items_.size()); }
    [[nodiscard]] CRadioPopupItem* GetItemAtIndex(std::uint32_t index) const;
    [[nodiscard]] CRadioPopupItem* GetItem(std::uint32_t number) const { return GetItemAtIndex(number - 1); }
    // 0 for the first item and also for an absent one.
    [[nodiscard]] std::uint32_t FindItemIndex(const CRadioPopupItem* item) const;
    [[nodiscard]] std::uint32_t FindItemNumber(const CRadioPopupItem* item) const;

    [[nodiscard]] bool IsItemEnabled(std::uint32_t number) const;
    [[nodiscard]] bool IsItemSeparator(std::uint32_t number) const;
    [[nodiscard]] bool IsItemSelectable(std::uint32_t number) const;
    [[nodiscard]] CUtf8String GetItemText(std::uint32_t number) const;
    [[nodiscard]] std::uintptr_t GetItemData(std::uint32_t number) const;
    void SetItemText(std::uint32_t number, const CUtf8String& text, bool redraw = false);
    void SetItemEnabled(std::uint32_t number, bool enabled, bool redraw = false);
    void SetItemData(std::uint32_t number, std::uintptr_t data);

    // Numbers are clamped to the list, and the current item stays current. Throws CSystemError, changing nothing.
    virtual void InsertItem(std::unique_ptr<CRadioPopupItem> item, std::uint32_t number, ListUpdate update = {});
    void AppendItem(std::unique_ptr<CRadioPopupItem> item, ListUpdate update = {});
    void PrependItem(std::unique_ptr<CRadioPopupItem> item, ListUpdate update = {});
    void InsertItemText(const CUtf8String& text, std::uint32_t number, ListUpdate update = {});
    void AppendItemText(const CUtf8String& text, ListUpdate update = {});
    // Removing the current item makes the one before it current, without a message.
    virtual void RemoveItem(std::uint32_t number, ListUpdate update = {});
    virtual void RemoveAllItems(ListUpdate update = {});
    // For an item that has changed.
    virtual void UpdateItem(std::uint32_t number, bool redraw);

    // While the list is dropped, the native selection runs ahead of the value.
    [[nodiscard]] std::uint32_t GetNativeSelection() const;
    void SetNativeSelection(std::uint32_t number, bool redraw);
    virtual void SyncNativeSelection(bool redraw) { SetNativeSelection(value_, redraw); }
    void SetMinDropdownWidth(double width);

    [[nodiscard]] bool IsDropped() const;
    // The left button is down over the closed part of the control.
    [[nodiscard]] bool IsHeld() const;

    // Sends nothing without an ID, nor for an unchanged value unless kRadio_ReportAll is set.
    virtual void NotifyValueChanged(const RadioChange& change);

    // CNativePane
    LRESULT HandleNativeMessage(const NativeMessage& message) override;

    // NativeControl
    bool HandleNotification(std::uint16_t code) override;
    LRESULT DrawItem(const DRAWITEMSTRUCT& request) override;

    // CPane
    void Dispose() override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    void UpdateScaleAll() override;
    void DrawContent(const CDrawArea& area) override;

protected:
    // CNativePane
    LRESULT HandleKeyMessage(const NativeMessage& message) override;
    LRESULT HandlePaint(const NativeMessage& message) override;

private:
    // What is known of the user's choice while the list is dropped.
    struct Choice {
        std::uint32_t valueWhenDropped = 0;
        std::uint32_t anchor = 0;  // The last acceptable selection.
        bool cancelled = false;
    };

    void CreateList(int maxItems);
    [[nodiscard]] double GetItemHeight() const;
    void SetNativeItemHeights() const;
    [[nodiscard]] bool InsertNativeEntry(std::uint32_t index, const CRadioPopupItem& item) const;
    void Apply(ListUpdate update);

    [[nodiscard]] bool IsRefused(std::uint32_t number) const;
    [[nodiscard]] std::uint32_t SkipToSelectable(std::uint32_t number, std::uint32_t from) const;
    void SelectionMoved();
    void SelectionConfirmed();
    void SelectionCancelled();
    void ListClosed();
    void Choose(std::uint32_t number);
    [[nodiscard]] bool IsWindowKey(const CKeyboardMessage& message) const;
    void KeepListOnMonitor(HWND list) const;
    void DrawClosed(CSystemPort& port, const CDoubleRect& face) const;

    std::vector<std::unique_ptr<CRadioPopupItem>> items_;
    std::uint32_t radioOptions_;  // kRadio_ bits.
    std::uint32_t value_ = 0;
    Choice choice_;
    bool droppedAtKeyDown_ = false;
};

}  // namespace Welkin

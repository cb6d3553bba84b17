// A drop-down list of exclusive choices: a native combo box whose face and entries we draw.
//
// Items are numbered as in ChoiceList. A choice by the user is posted to the supervisor as a CValMsg<std::uint32_t>.
#pragma once

#include <memory>

#include "welkin/controls/lists/ChoiceList.h"
#include "welkin/controls/native/CSystemControl.h"
#include "welkin/controls/popups/CRadioPopupItem.h"

namespace Welkin {

class CRadioPopup : public CSystemControl, public ChoiceList<CRadioPopupItem> {
public:
    CRadioPopup(CView* parent, UlxGeneratorContext& context);
    ~CRadioPopup() override { CRadioPopup::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] CRadioPopupItem* GetCurrentItem() const { return GetItem(GetValue()); }
    // A number past the end selects the last item. Sends no message.
    virtual void SelectItem(std::uint32_t number, bool redraw = false);

    [[nodiscard]] std::uint32_t GetItemCount() const { return CountChoices(); }
    [[nodiscard]] CRadioPopupItem* GetItemAtIndex(std::uint32_t index) const { return FindChoice(index + 1); }
    [[nodiscard]] CRadioPopupItem* GetItem(std::uint32_t number) const { return FindChoice(number); }
    // 0 for the first item and also for an absent one.
    [[nodiscard]] std::uint32_t FindItemIndex(const CRadioPopupItem* item) const;
    [[nodiscard]] std::uint32_t FindItemNumber(const CRadioPopupItem* item) const { return NumberOfChoice(item); }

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
    virtual void SyncNativeSelection(bool redraw) { SetNativeSelection(GetValue(), redraw); }
    void SetMinDropdownWidth(double width);

    [[nodiscard]] bool IsDropped() const;
    // The left button is down over the closed part of the control.
    [[nodiscard]] bool IsHeld() const;

    // Sends nothing without an ID, nor for an unchanged value unless kRadio_ReportAll is set.
    virtual void NotifyValueChanged(const ChoiceChange& change);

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

    std::uint32_t radioOptions_;  // kRadio_ bits.
    Choice choice_;
    bool droppedAtKeyDown_ = false;
};

}  // namespace Welkin

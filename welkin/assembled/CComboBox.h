// A drop-down list with a face and a popup list of our own. An editable one holds a text field, and typing into that
// selects the item whose text matches.
//
// Items are numbered as in ChoiceList. A box with an ID reports a new value as a CValMsg<std::uint32_t>: as
// kTrackingMoved while the open list moves it, and as kChanged once it is chosen. Typing is also reported as by a text
// field, with plain value messages of the kinds kEditingBegan, kChanged and kCommitted.
#pragma once

#include "welkin/assembled/CComboBoxItem.h"
#include "welkin/assembled/CComboEdit.h"
#include "welkin/controls/lists/ChoiceList.h"

namespace Welkin {

class CComboPopdown;

enum class SearchDirection { kForward, kBackward };

// Only the text field has a native window.
class CComboBox : public CSystemControl, public ChoiceList<CComboBoxItem> {
public:
    CComboBox(CView* parent, UlxGeneratorContext& context);
    ~CComboBox() override;

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // --- The value -----------------------------------------------------------------------------------------------

    [[nodiscard]] CComboBoxItem* GetSelectedItem() const { return FindChoice(GetValue()); }
    // A number past the end selects the last item. Sends no message.
    virtual void SelectItem(std::uint32_t number, bool redraw = false);
    // Without a current item, the text field keeps its text.
    virtual void ShowValue(bool redraw);
    // Answers whether the value changed.
    virtual bool UpdateValueFromText();
    // Sends nothing for an unchanged value.
    virtual void SendValueMessage(const ChoiceChange& change);

    // --- Items ---------------------------------------------------------------------------------------------------

    [[nodiscard]] std::uint32_t CountItems() const { return CountChoices(); }
    [[nodiscard]] CComboBoxItem* GetItem(std::uint32_t index) const { return FindChoice(index + 1); }
    [[nodiscard]] CComboBoxItem* GetItemByNumber(std::uint32_t number) const { return FindChoice(number); }
    // 0 for the first item and also for an absent one.
    [[nodiscard]] std::uint32_t IndexOfItem(const CComboBoxItem* item) const;
    [[nodiscard]] std::uint32_t ItemNumber(const CComboBoxItem* item) const { return NumberOfChoice(item); }
    [[nodiscard]] CUtf8String GetItemTextOrEditText(std::uint32_t number) const;

    // Both look at selectable items only, and answer 0 without one. An exact match beats one that differs in case.
    [[nodiscard]] virtual std::uint32_t FindItemByText(const CUtf8String& text) const;
    // Begins with `from`, clamped to the list.
    [[nodiscard]] std::uint32_t FindSelectableItem(std::uint32_t from, SearchDirection direction) const;
    // The nearest selectable item beyond `from`; at either end of the list, `from` itself or 0.
    [[nodiscard]] std::uint32_t FindNeighbour(std::uint32_t from, SearchDirection direction) const;

    // Numbers are clamped to the list, and the current item stays current.
    virtual void InsertItem(std::unique_ptr<CComboBoxItem> item, std::uint32_t number, ListUpdate update = {});
    void AppendItem(std::unique_ptr<CComboBoxItem> item, ListUpdate update = {});
    void PrependItem(std::unique_ptr<CComboBoxItem> item, ListUpdate update = {});
    // Removing the current item makes the one before it current, without a message.
    virtual void RemoveItem(std::uint32_t number, ListUpdate update = {});
    virtual void RemoveAllItems(ListUpdate update = {});
    virtual void ItemChanged(std::uint32_t number, bool redraw);

    // --- Geometry and the list -----------------------------------------------------------------------------------

    [[nodiscard]] CDoubleRect GetButtonRect() const;
    [[nodiscard]] CDoubleRect GetTextArea() const;
    [[nodiscard]] CDoubleRect GetEditRect() const;
    // Of the widest row that there has ever been.
    [[nodiscard]] double GetListWidth() const { return listWidth_; }
    // The list scrolls when it has more.
    [[nodiscard]] std::uint32_t GetMaxVisibleItems() const { return maxVisibleItems_; }
    // Null while the list is closed.
    [[nodiscard]] CComboPopdown* GetOpenList() const;

    // --- The text field: a box without one does nothing, and answers false, 0 or the empty text ------------------

    [[nodiscard]] bool IsEditable() const { return edit_ != nullptr; }
    [[nodiscard]] bool IsEditing() const { return IsEditable() && edit_->IsEditing(); }
    void SetEditing(bool editing) { TellEdit(&CEditString::SetEditing, editing); }
    [[nodiscard]] std::size_t GetTextLength() const { return GetText().Length(); }
    [[nodiscard]] bool HasRoom() const { return IsEditable() && edit_->HasRoom(); }
    [[nodiscard]] TextSelection GetSelection() const { return IsEditable() ? edit_->GetSelection() : TextSelection(); }
    void SetSelection(TextSelection selection) { TellEdit(&CEditString::SetSelection, selection); }
    void SelectAll() { TellEdit(&CEditString::SelectAll); }
    [[nodiscard]] bool CanPaste() const { return IsEditable() && edit_->CanPaste(); }
    void Cut() { TellEdit(&CEditString::Cut); }
    void Copy() { TellEdit(&CEditString::Copy); }
    void Paste() { TellEdit(&CEditString::Paste); }
    void Clear() { TellEdit(&CEditString::Clear); }

    // What the field tells and asks its box.
    virtual void EditingBegan() { Report(EChangeKind::kEditingBegan); }
    virtual void EditingEnded() {}
    virtual void EditTextChanged() { TakeOverText(EChangeKind::kChanged); }
    virtual bool EditCommitted();
    virtual bool SendCommand();
    [[nodiscard]] virtual bool AcceptsCharacter(const CKeyboardMessage& message) const;

    // For a subclass that routes keys itself: the field has its own forms of these two, and does not ask.
    [[nodiscard]] virtual bool IsWindowKey(const CKeyboardMessage& message) const;
    virtual CComboEdit::ShortcutResult HandleEditShortcut(const CKeyboardMessage& message);

    // CSystemControl
    [[nodiscard]] CUtf8String GetText() const override { return IsEditable() ? edit_->GetText() : CUtf8String(); }
    void SetText(const CUtf8String& text) override;
    void SetFont(const CFontState& font) override;

    // CPane
    void Dispose() override;

    // CView
    // A box whose field is taken away is no longer editable.
    void RemoveChild(CPane* child) override;
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    [[nodiscard]] CDoublePoint GetPreferredSize() const override;
    void DrawContent(const CDrawArea& area) override;
    void AdjustCursor(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;

    // CMessenger: the first two lead the keyboard target into the text field.
    [[nodiscard]] CMessenger* GetSelfIfReady() override;
    [[nodiscard]] CMessenger* FindReadyUpward() override;
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    // CMessenger
    void BecameTarget() override;
    void ResignedTarget() override;
    void AfterTakeTarget() override { SelectAll(); }

private:
    template <class Operation, class... Arguments>
    void TellEdit(Operation operation, Arguments... arguments) {
        if (IsEditable()) {
            (edit_->*operation)(arguments...);
        }
    }

    [[nodiscard]] bool IsLive() const { return IsActive() && IsEnabled(); }
    [[nodiscard]] CDoublePoint GetSizeAround(double textWidth) const;
    void WidenListFor(const CComboBoxItem& item);
    void Apply(ListUpdate update);
    void Report(EChangeKind kind);
    void ReportChangeFrom(std::uint32_t previous);
    void TakeOverText(EChangeKind kind);
    void OpenList(const CMouseEvent& press);
    void SetLook(bool& flag, bool on);
    void DrawValue(const CDrawArea& area);

    std::uint32_t maxVisibleItems_;
    double listWidth_ = 0.0;
    CComboEdit* edit_ = nullptr;              // A child.
    std::unique_ptr<CComboPopdown> popdown_;  // Made at the first opening.
    bool focused_ = false;                    // The box itself, not its field, is the keyboard target.
    bool pressed_ = false;                    // The list is open, or about to be.
};

}  // namespace Welkin

// The base of the scrolling sheets of items. It holds what they share: a context menu, one field for editing in
// place, and the route of messages through the items to the sheet.
#pragma once

#include "welkin/views/panes/CScrollPane.h"
#include "welkin/views/sheets/SheetEditor.h"

namespace Welkin {

class CMenu;

// A sheet, or one of its items, as a stop on the route of a message. Each answers whether it handled the message.
class SheetMessageHandler {
public:
    virtual ~SheetMessageHandler() = default;

    virtual bool HandleMenuMessage(const CMenuMessage&) { return false; }
    virtual bool HandleCommandMessage(const CCommandMessage&) { return false; }
    virtual bool HandleValueMessage(const CValueMessage&) { return false; }
    virtual bool HandleKeyMessage(const CKeyboardMessage&) { return false; }
};

// ReadViewSetup with the defaults of a sheet.
[[nodiscard]] ViewSetup ReadSheetSetup(const CView* parent, UlxGeneratorContext& context);

class CSheet : public CScrollPane, public SheetMessageHandler {
public:
    // Each sets kView_InvalidOnActivate and clears kView_DrawParts.
    CSheet(CView* parent, UlxGeneratorContext& context);
    CSheet(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup);
    CSheet(CView* parent, const ViewSetup& setup);
    ~CSheet() override;

    // Not owned; may be null.
    [[nodiscard]] virtual CMenu* GetContextMenu() const { return contextMenu_; }
    void SetContextMenu(CMenu* menu) { contextMenu_ = menu; }

    // Null unless an edit is going on.
    [[nodiscard]] SheetEditor* GetActiveEditor() const;
    [[nodiscard]] bool IsEditing() const { return GetActiveEditor() != nullptr; }
    // Lays a new editor over `rect`; null when none can be made. It lives until the next edit begins.
    virtual SheetEditor* BeginEditing(const CDoubleRect& rect, const CFontState& font, const CUtf8String& text,
                                      ETextAlign alignment, bool takeFocus);
    // Also runs when the sheet is resized, scrolled or deactivated, or loses the keyboard. The editor keeps its text.
    virtual void EndEditing();

    // SheetMessageHandler. Return ends an edit.
    bool HandleKeyMessage(const CKeyboardMessage& message) override;

    // CPane
    void Dispose() override;

    // CView
    void ResizeBy(const CDoubleRect& delta) override;

    // CMessenger
    bool HandleMenu(const CMenuMessage& message) override;
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleValue(const CValueMessage& message) override;
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    // A hidden and disabled child of the sheet, or null.
    virtual SheetEditor* CreateEditor(const CDoubleRect& rect, const CFontState& font, ETextAlign alignment);

    // The items that see a message before the sheet does, in this order: the one whose context menu is open, and, in
    // a sheet that has such a thing, the one current item.
    [[nodiscard]] virtual SheetMessageHandler* GetItemWithOpenMenu() const { return nullptr; }
    [[nodiscard]] virtual SheetMessageHandler* GetCurrentItem() const { return nullptr; }

    // CView
    void DidDeactivate() override;
    void WillScroll() override { EndEditing(); }

    // CMessenger
    void LeftTargetChain() override;

private:
    template <class Message>
    bool Offer(const Message& message, bool (SheetMessageHandler::*handle)(const Message&));
    void DeleteEditor();

    CMenu* contextMenu_ = nullptr;
    std::unique_ptr<SheetEditor> editor_;
};

}  // namespace Welkin

// The base of the native buttons. Focus, the space bar and clicks are the system's; the face is painted by us.
#pragma once

#include "welkin/controls/native/CSystemControl.h"
#include "welkin/views/core/CButtonControl.h"

namespace Welkin {

struct WidgetState;

class CSystemButton : public CSystemControl, public CButtonControl {
public:
    ~CSystemButton() override { CSystemButton::Dispose(); }

    // CButtonControl
    bool Click() override;

    // CSystemControl: the text's mnemonic becomes the shortcut key.
    void SetText(const CUtf8String& text) override;

    // NativeControl
    bool HandleNotification(std::uint16_t code) override;
    LRESULT DrawItem(const DRAWITEMSTRUCT& item) override;

    // CPane
    bool ShortcutKeyPressed(const CKeyboardMessage&) override { return Click(); }

    // CView: Tab skips a radio button that is not on.
    [[nodiscard]] CView* FindFirstTabTarget() override;
    [[nodiscard]] CView* FindLastTabTarget() override { return FindFirstTabTarget(); }

protected:
    CSystemButton(CView* parent, UlxGeneratorContext& context, const CFontState& font, EButtonKind kind,
                  const CDoubleRect& margins = {});
    CSystemButton(CView* parent, const ViewSetup& setup, const CFontState& font, EButtonKind kind,
                  const CDoubleRect& margins = {});

    // Does nothing outside a window. Throws CSystemError.
    void CreateButtonWindow(const CUtf8String& label);

    virtual void Clicked(CModifierKeys /*modifiers*/, double /*time*/) {}
    virtual void DrawFace(CSystemPort& port, const CDoubleRect& face) = 0;

    // Enabled, pressed and focused, as the native window has them.
    [[nodiscard]] WidgetState GetNativeState() const;
    // The label's mnemonic is underlined only while the window shows keyboard cues.
    [[nodiscard]] TextOptions GetLabelOptions() const;

    // CNativePane
    LRESULT HandleLeftDoubleClick(const NativeMessage& message) override;
    LRESULT HandleKeyMessage(const NativeMessage& message) override;
    LRESULT HandlePaint(const NativeMessage& message) override;
    LRESULT HandleOtherMessage(const NativeMessage& message) override;

private:
    void ClickNow();
};

}  // namespace Welkin

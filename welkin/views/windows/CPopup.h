// A frameless window for passing content, such as the list of a combo box. Open popups form one chain; a press
// elsewhere closes those above the pressed window. A popup that closes sends kMessagePopupClosed up.
#pragma once

#include "welkin/views/windows/CWindow.h"

namespace Welkin {

enum class Repaint { kLater, kNow };

class CPopup : public CWindow {
public:
    CPopup(CExecutable* owner, std::uint32_t features, const CWindowPlacement& placement, CObjID id = {});
    // The anchor, which must outlive the popup, becomes its supervisor; the anchor's window is its owner.
    // The popup can hold the keyboard target only while the anchor is targetable.
    CPopup(CView& anchor, std::uint32_t features, const CWindowPlacement& placement, CObjID id = {});
    CPopup(CExecutable* owner, UlxGeneratorContext& context);
    ~CPopup() override;

    // False: a press outside only closes this popup, and goes no further.
    [[nodiscard]] virtual bool LetsOutsideClickThrough() const { return true; }
    // True: no press closes it.
    [[nodiscard]] virtual bool SurvivesOutsideClick() const { return false; }
    // The view on which TrackFromEvent follows the opening press.
    [[nodiscard]] virtual CView* GetAnchorView() { return this; }
    [[nodiscard]] virtual CDoublePoint GetPopupSize() { return {100.0, 100.0}; }

    // Puts the point of the popup that lies at `fraction` of its size on the screen pixel. Nothing when it is open.
    virtual void OpenAt(CDoublePoint screenPoint, CDoublePoint fraction = {});
    // `press` is in screen pixels. True when it lasted longer than a double click, so that its release is a choice.
    virtual bool TrackFromEvent(const CMouseEvent& press);
    virtual bool PopUp(const CMouseEvent& press, CDoublePoint screenPoint, CDoublePoint fraction = {});

    // The chain. Each answers whether it found a popup to act on.
    [[nodiscard]] static bool AnyPopupOpen();
    static bool CloseAllPopups(Repaint repaint);
    static bool CloseAbove(const CPopup* popup, Repaint repaint);
    static bool CloseThrough(const CPopup* popup, Repaint repaint);
    static bool HideAllPopups();
    static bool ShowHiddenPopups();
    static bool RequestCloseAllPopups();
    // `pressed` is null for a foreign window. Answers whether the press still goes to its window.
    static bool ClosePopupsForPress(const CWindow* pressed, CDoublePoint screenPoint);

    // CWindow
    void ShowAndFocus() override;
    // CView
    void LeftMouseDown(const CMouseEvent& event) override;
    // CMessenger: Return and Escape set the close request.
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    // CExecutable
    void OnOpen() override;
    void OnClose() override;

private:
    CView* anchor_ = nullptr;
};

}  // namespace Welkin

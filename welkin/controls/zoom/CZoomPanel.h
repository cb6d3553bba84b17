// Shows a zoom factor as a percentage that opens a menu, beside a minus and a plus button.
//
// The panel only displays and routes: the buttons' commands (kZoomPanelDecButton, kZoomPanelIncButton) and the menu's
// go up to whoever owns the zoom, who then sets the value.
#pragma once

#include "welkin/controls/popups/MenuOpening.h"
#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

class CIconButton;

// In a scroller's gap; elsewhere the panel is one unit wider.
inline constexpr std::int32_t kZoomPanel_DefaultWidth = 112;

[[nodiscard]] bool ReadInScrollGap(const UlxGeneratorContext& context);

class CZoomPanel : public CPane {
public:
    CZoomPanel(CView* parent, UlxGeneratorContext& context);
    CZoomPanel(CView* parent, const ViewSetup& setup, bool inScrollGap);
    ~CZoomPanel() override { CZoomPanel::Dispose(); }

    static void DefineLayoutConstants(UlxGeneratorContext& context);
    static void MeasureLayout(CView& container, UlxGeneratorContext& context);
    [[nodiscard]] static CDoublePoint GetNaturalSize(bool inScrollGap);

    [[nodiscard]] virtual CIconButton* GetIncButton() const;
    [[nodiscard]] virtual CIconButton* GetDecButton() const;

    [[nodiscard]] virtual CDoubleRect GetPanelRect() const { return GetContentRect(); }
    [[nodiscard]] virtual CDoubleRect GetButtonsRect() const;
    // All that lies right of the buttons, the arrow included.
    [[nodiscard]] virtual CDoubleRect GetTextRect() const;
    [[nodiscard]] virtual CDoubleRect GetArrowRect() const;

    // 1 is 100 percent.
    [[nodiscard]] virtual double GetZoom() const { return zoom_; }
    virtual void SetZoom(double zoom);
    // As it is shown: to a tenth of a percent.
    [[nodiscard]] CUtf8String GetZoomText() const;

    // Not owned. It opens upward.
    [[nodiscard]] virtual CMenu* GetMenu() const { return menu_; }
    virtual void SetMenu(CMenu* menu);

    // For the owner's use; the panel only keeps it.
    [[nodiscard]] virtual bool GetFlag() const { return flag_; }
    virtual void SetFlag(bool flag) { flag_ = flag; }

    // Rollover means over the arrow. A change is drawn at once with `now`, else at the next update.
    [[nodiscard]] virtual MenuOpenerState GetState() const { return state_; }
    virtual void SetState(MenuOpenerState state, bool now);
    virtual void UpdateRollover(const CPointerEvent& event);

    // CView
    [[nodiscard]] bool IsIconContainer() const override { return true; }
    [[nodiscard]] CDoublePoint GetMinimumSize() const override { return GetNaturalSize(inScrollGap_); }
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void DrawContent(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent& event) override { UpdateRollover(event); }
    void MouseMove(const CPointerEvent& event) override { UpdateRollover(event); }
    void MouseInside(const CPointerEvent& event) override { UpdateRollover(event); }
    void MouseLeave() override { SetState({.pressed = state_.pressed}, true); }
    void LeftMouseDown(const CMouseEvent& event) override;

private:
    void MakeButtons();
    void DrawPercentage(const CDrawArea& area) const;

    double zoom_ = 1.0;
    CUtf8String format_ = Localized("$$$/Welkin/ZoomPanel/ZoomStr=^0%");
    CMenu* menu_ = nullptr;
    CStateIconSet background_ = CStateIconSet::CStateIconSetNamed("ZoomBack.png");  // The skin's face is drawn instead.
    MenuOpenerState state_;
    bool inScrollGap_;
    bool flag_ = false;
};

}  // namespace Welkin

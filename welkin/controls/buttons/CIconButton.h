// A drawn button whose label is a picture, centred on its face.
#pragma once

#include "welkin/controls/buttons/CButton.h"

namespace Welkin {

class CIconButton : public CButton {
public:
    CIconButton(CView* parent, UlxGeneratorContext& context);
    // The icon grows with the interface font only inside an icon container that does so itself.
    CIconButton(CView* parent, const ViewSetup& setup, const CStateIconSet& icons, CDoublePoint iconOffset,
                EButtonStyle style, EButtonKind kind = kPushButton, EButtonValue value = EButtonValue::kOff);
    ~CIconButton() override { CIconButton::Dispose(); }

    static void AdjustMeasuredLayout(UlxGeneratorContext& context);

    // A change is drawn at once with `redraw`, else at the next update.
    virtual void SetIcons(const CStateIconSet& icons, bool redraw = false);
    virtual void SetDarkIcons(const CStateIconSet& icons, bool redraw = false);
    virtual void SetIconOffset(CDoublePoint offset, bool redraw = false);
    // The set that suits the interface's lightness.
    [[nodiscard]] virtual const CStateIconSet& GetIcons() const { return ChooseForLightness(icons_, darkIcons_); }
    [[nodiscard]] CDoublePoint GetIconOffset() const { return iconOffset_; }

    // CView
    [[nodiscard]] bool IsIconContainer() const override { return true; }
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;

protected:
    // The dark set on a dark interface, unless it is empty.
    [[nodiscard]] static const CStateIconSet& ChooseForLightness(const CStateIconSet& normal,
                                                                 const CStateIconSet& dark);
    // The image for the button's present state. A button that is on shows the rollover image.
    [[nodiscard]] CPixmapPair ChooseImage(const CStateIconSet& icons) const;

    // CCustomButton
    void DrawLabel(const CDrawArea& area, const CDoubleRect& rect) override;

private:
    CStateIconSet icons_;
    CStateIconSet darkIcons_;
    CDoublePoint iconOffset_;
};

}  // namespace Welkin

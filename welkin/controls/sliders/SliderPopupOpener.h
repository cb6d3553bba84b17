// The base of the controls that hold a number and show a slider for it only in a popup. A press that is held drags the
// slider and closes the popup on release; a quick click leaves it open, and the next one closes it.
#pragma once

#include <memory>

#include "welkin/controls/popups/MenuOpening.h"
#include "welkin/controls/sliders/CSliderPopup.h"

namespace Welkin {

class SliderPopupOpener : public CPane, public CSliderControl {
public:
    // Null before the first press.
    [[nodiscard]] CSliderPopup* GetPopup() const { return popup_.get(); }

    // CSliderControl
    void SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) override;

    // CPane
    void Dispose() override;

    // CView
    void LeftMouseDown(const CMouseEvent& event) override;

    // CMessenger
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleValue(const CValueMessage& message) override;

protected:
    SliderPopupOpener(CView* parent, UlxGeneratorContext& context, CObjID popupId, const SliderShape& shape);

    [[nodiscard]] const SliderPopupSetup& GetPopupSetup() const { return setup_; }
    // Whether a press at the point would open or close the popup.
    [[nodiscard]] bool HitsOpener(CDoublePoint point) const;

    [[nodiscard]] virtual CDoubleRect GetOpenerRect() const = 0;
    [[nodiscard]] virtual MenuPlacement PlacePopup() const = 0;
    // Draws at once.
    virtual void ShowPopupOpen(bool open) = 0;
    // The control has the popup's new value, and is about to report it.
    virtual void PopupValueChanged() {}

private:
    SliderPopupOpener(CView* parent, UlxGeneratorContext& context, CObjID popupId, const SliderShape& shape,
                      const SliderRange& range);

    void OpenPopup(const CMouseEvent& press);

    CObjID popupId_;
    SliderPopupSetup setup_;
    std::unique_ptr<CSliderPopup> popup_;
};

}  // namespace Welkin

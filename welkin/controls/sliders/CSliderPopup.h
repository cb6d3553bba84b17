// A popup window with one slider, whose reports go to the popup's owner under the popup's ID.
#pragma once

#include "welkin/controls/sliders/CZanthSlider.h"
#include "welkin/views/windows/CPopup.h"

namespace Welkin {

struct SliderPopupSetup {
    std::int32_t positions = 101;  // One for each unit of the thumb's travel.
    SliderLook look{};
    CNumber minorIncrement = 1.0;
    CNumber majorIncrement = 10.0;  // While Shift is held.
};

[[nodiscard]] SliderPopupSetup ReadSliderPopupSetup(const UlxGeneratorContext& context, const SliderShape& shape);

class CSliderPopup : public CPopup, public CSliderControl {
public:
    // The owner must outlive the popup.
    CSliderPopup(CView& owner, CObjID id, const SliderPopupSetup& setup, const SliderRange& range);
    ~CSliderPopup() override;

    // Null while the popup is closed.
    [[nodiscard]] CZanthSlider* GetSlider() const { return slider_; }

    // CSliderControl
    void SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) override;

    // CPopup
    [[nodiscard]] CView* GetAnchorView() override { return slider_; }
    [[nodiscard]] CDoublePoint GetPopupSize() override;
    // The press takes hold of the thumb once it is dragged, so that merely opening the popup changes nothing.
    bool TrackFromEvent(const CMouseEvent& press) override;

    // CView
    void DrawContent(const CDrawArea& area) override;

    // CMessenger
    bool HandleValue(const CValueMessage& message) override;
    // The arrow keys move the thumb in their direction; across the track, Up and Right raise the value.
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    // CWindow
    void WindowCreated() override;
    void WindowClosing() override;

private:
    [[nodiscard]] SliderAxis GetAxis() const { return {IsVerticalOrient(setup_.look.shape.orient)}; }
    [[nodiscard]] double GetThickness() const;
    [[nodiscard]] CDoubleRect GetSliderFrame() const;

    SliderPopupSetup setup_;
    CZanthSlider* slider_ = nullptr;
};

}  // namespace Welkin

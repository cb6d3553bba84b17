// The standard drawn button: its face is a replaceable graphic, and the space bar clicks it while it is the target.
#pragma once

#include <memory>

#include "welkin/controls/buttons/CCustomButton.h"

namespace Welkin {

class CButtonGraphic;

class CButton : public CCustomButton {
public:
    // In every form the frame grows by the graphic's outsets.
    CButton(CView* parent, UlxGeneratorContext& context);
    CButton(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup);
    CButton(CView* parent, const ViewSetup& setup, EButtonStyle style, EButtonKind kind, EButtonValue value);
    ~CButton() override;

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] EButtonStyle GetStyle() const { return style_; }
    // Null once the button is disposed.
    [[nodiscard]] CButtonGraphic* GetGraphic() const { return graphic_.get(); }
    // Replaces the face; the frame stays as it is.
    void SetGraphic(std::unique_ptr<CButtonGraphic> graphic);

    // CPane
    void Dispose() override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    void UpdateScaleAll() override;
    void DrawContent(const CDrawArea& area) override;

    // CMessenger
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    // True when the message was the release of the space bar and clicked the button.
    bool ReceiveKeyUp(const CKeyboardMessage& message);

    // CCustomButton
    void DrawLabel(const CDrawArea&, const CDoubleRect&) override {}

    // CView
    void DidDeactivate() override;

    // CMessenger
    void BecameTarget() override;
    void ResignedTarget() override;

private:
    CButton(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup,
            std::unique_ptr<CButtonGraphic> graphic);
    CButton(CView* parent, const ViewSetup& setup, EButtonStyle style, EButtonKind kind, EButtonValue value,
            std::unique_ptr<CButtonGraphic> graphic);

    std::unique_ptr<CButtonGraphic> graphic_;
    EButtonStyle style_;
    bool armed_ = false;
    bool skipNextSpace_ = false;  // That release belongs to a press in whichever window took the activation.
};

}  // namespace Welkin

// A native scroll bar window that the framework paints and operates itself. Like a native bar it sends scroll codes to
// its parent window, which hands them back; they then become value messages, each step a whole gesture.
#pragma once

#include "welkin/controls/native/CSystemControl.h"
#include "welkin/controls/scrollbars/NativeBarLayout.h"
#include "welkin/controls/scrollbars/ScrollbarSetup.h"

namespace Welkin {

class CScrollBar : public CSystemControl, public CScrollbarControl {
public:
    // Both throw CSystemError.
    CScrollBar(CView* parent, UlxGeneratorContext& context);
    CScrollBar(CView* parent, const ViewSetup& setup, const ScrollbarSetup& bar);
    ~CScrollBar() override { CScrollBar::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] bool IsVertical() const { return axis_.vertical; }
    // In view units of the native window.
    [[nodiscard]] NativeBarLayout GetPartRects() const;

    // NativeControl
    bool HandleScrollCode(std::uint16_t code, std::uint16_t position) override;

    // CScrollbarControl
    void SetValueRangeAndPage(CNumber value, CNumber minimum, CNumber maximum, CNumber page) override;

    // CPane
    void Dispose() override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    void DrawContent(const CDrawArea& area) override;

protected:
    // CNativePane
    LRESULT HandleLeftButtonDown(const NativeMessage& message) override;
    LRESULT HandleLeftButtonUp(const NativeMessage& message) override;
    LRESULT HandleLeftDoubleClick(const NativeMessage&) override { return 0; }
    LRESULT HandleRightButtonUp(const NativeMessage& message) override;
    LRESULT HandlePaint(const NativeMessage& message) override;
    LRESULT HandleOtherMessage(const NativeMessage& message) override;

    // CView
    void DidEnable() override;
    void DidActivate() override;

private:
    // The first two are lengths along the bar.
    struct ThumbDrag {
        double grabOffset = 0.0;
        double startAtPress = 0.0;
        std::int32_t positionAtPress = 0;
    };

    CScrollBar(CView* parent, UlxGeneratorContext& context, const ScrollbarSetup& bar);

    void CreateNativeScrollBar();
    void SendScrollInfo();
    void SyncEnabled();
    [[nodiscard]] std::int32_t GetNativeSpan() const;
    [[nodiscard]] std::int32_t ToNativeLength(CNumber length) const;
    [[nodiscard]] std::optional<CNumber> GetValueForCode(std::uint16_t code, std::int16_t position) const;

    LRESULT StoreScrollInfo(const NativeMessage& message);
    LRESULT AnswerScrollInfo(SCROLLINFO* info) const;

    [[nodiscard]] CDoublePoint ToBarPoint(CIntPoint clientPixel) const;
    void SendScrollCode(std::uint16_t code, std::int32_t position = 0) const;
    static void CALLBACK RepeatTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);
    void RepeatStep();
    void DragThumb(CDoublePoint pointer);
    void EndPress();

    void DrawScrollBar(HDC dc);
    void InvalidateNative() const;

    SliderAxis axis_;
    NativeScrollState native_;  // What the native window was last told.
    std::int32_t trackPosition_ = 0;
    ScrollbarPart pressedPart_ = ScrollbarPart::kNone;
    ThumbDrag drag_;
    std::optional<CNumber> gestureStart_;  // Set from a gesture's first scroll code to its last.
};

}  // namespace Welkin

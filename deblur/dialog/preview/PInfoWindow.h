// The small translucent window that follows the pointer while a region is dragged, and reads out its size or centre.
#pragma once

#include <array>

#include "deblur/filter/Framework.h"
#include "welkin/views/windows/CWindow.h"

namespace Project {

enum class InfoMode { kSize, kCenter };

class PInfoWindow final : public CWindow {
public:
    // It opens hidden.
    explicit PInfoWindow(CExecutable* owner);
    ~PInfoWindow() override;

    void SetMode(InfoMode mode) { mode_ = mode; }
    // In image pixels.
    void SetRegion(const CIntRect& region);
    // Fits the open window to its two lines, or to those and a warning.
    void SetLargeEnough(bool on);

    // Puts its corner at a screen pixel. It never takes the activation, which would end the drag.
    void ShowAt(CDoublePoint screenPoint);
    // Without the warning.
    [[nodiscard]] std::array<CUtf8String, 2> GetLines() const;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override { return {}; }
    void DrawContent(const CDrawArea& area) override;

private:
    // CWindow
    void CreateNativeWindow(DWORD style, DWORD extendedStyle) override;
    void WindowCreated() override;

    void RoundCorners();

    CIntRect region_;
    InfoMode mode_ = InfoMode::kSize;
    std::optional<bool> largeEnough_;  // None until the window has been fitted.
};

}  // namespace Project

// The small translucent window that follows the pointer while a region is dragged, and reads out its size or centre.
#pragma once

#include <array>

#include "deblur/filter/Framework.h"
#include "welkin/views/windows/CWindow.h"

namespace Project {

enum class InfoMode { kSize, kCenter };

class PInfoWindow final : public CWindow {
public:
    // It opens off the screen, and stays there until it is moved.
    explicit PInfoWindow(CExecutable* owner);
    ~PInfoWindow() override;

    void SetMode(InfoMode mode) { mode_ = mode; }
    // In image pixels.
    void SetRegion(const CIntRect& region);
    // Fits the open window to its two lines, or to those and a warning.
    void SetLargeEnough(bool on);

    // CView
    void DrawContent(const CDrawArea& area) override;

private:
    // CWindow
    void WindowCreated() override;

    [[nodiscard]] std::array<CUtf8String, 2> GetLines() const;
    void RoundCorners();

    CIntRect region_;
    InfoMode mode_ = InfoMode::kSize;
    std::optional<bool> largeEnough_;  // None until the window has been fitted.
};

}  // namespace Project

// The about box: a picture with three texts over it. A click, Return or Escape closes it.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/graphics/theme/CPixmapPair.h"
#include "welkin/views/windows/CDialog.h"

namespace Project {

class PAboutBox final : public CDialog {
public:
    explicit PAboutBox(CExecutable& owner);
    ~PAboutBox() override { TearDown(); }

    // CView
    void DrawContent(const CDrawArea& area) override;
    void DispatchMouseDown(const CMouseEvent& event) override;

    // CMessenger
    bool HandleKey(const CKeyboardMessage& message) override;

private:
    // CWindow
    void WindowCreated() override;
    void WindowClosing() override { DeleteChildren(); }

    CPixmapPair picture_;
};

}  // namespace Project

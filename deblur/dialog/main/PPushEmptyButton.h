// The buttons under the kernel list: a bare icon, on a toolbar button's face while it is pressed. A cell of the list
// can be dropped on one, which it reports as a value message.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/controls/buttons/CIconButton.h"

namespace Project {

class PPushEmptyButton final : public CIconButton {
public:
    PPushEmptyButton(CView* parent, UlxGeneratorContext& context);

    // CView
    [[nodiscard]] CView* FindDropTarget(CDrop& drop) override;
    void DragEnter(CDrop&) override { SetPressed(true); }
    void DragLeave(CDrop&) override { SetPressed(false); }
    void Drop(CDrop& drop) override;

private:
    void SetPressed(bool pressed);
};

}  // namespace Project

// A container with a title, such as one page of a tabbed pane.
#pragma once

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

class CCasePane : public CPane {
public:
    // Both add kView_Target to the options, and localize the element's "title".
    CCasePane(CView* parent, UlxGeneratorContext& context);
    CCasePane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup);

    [[nodiscard]] virtual CUtf8String GetTitle() const { return title_; }
    [[nodiscard]] CUtf8String GetTitleString() const { return GetTitle(); }
    // Redrawing is up to whoever shows the title.
    virtual void SetTitle(const CUtf8String& title) { title_ = title; }

private:
    CUtf8String title_;
};

}  // namespace Welkin

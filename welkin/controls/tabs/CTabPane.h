// A numbered panel, which starts hidden and keeps to its parent's top-left corner. It is meant for a dock of panels;
// the framework has none, so it stays hidden until its owner shows it.
#pragma once

#include "welkin/views/core/CPane.h"

namespace Welkin {

inline constexpr std::int32_t kTab_DefaultPanelWidth = 206;
inline constexpr std::int32_t kTab_DefaultPanelHeight = 96;

class CTabPane : public CPane {
public:
    // Without an ID in the layout, the panel takes the one of kTabPaneIds that goes with its index.
    CTabPane(CView* parent, UlxGeneratorContext& context);
    ~CTabPane() override { CTabPane::Dispose(); }

    static void DefineLayoutConstants(UlxGeneratorContext& context);

    [[nodiscard]] std::uint32_t GetPanelIndex() const { return panelIndex_; }
    // An ID of kTabPaneIds follows the index.
    virtual void SetPanelIndex(std::uint32_t index);

private:
    std::uint32_t panelIndex_ = 0;
};

}  // namespace Welkin

// The dialog's tools, and the one place that learns of a change of the current tool.
#pragma once

#include <memory>

#include "deblur/dialog/preview/PTool.h"
#include "welkin/views/interaction/CToolSet.h"

namespace Project {

class PHandTool;
class PKernelRegionTool;
class PManualKernelTool;
class PZoomTool;

class PTools final : public CToolGroup {
public:
    explicit PTools(CToolSet* set);
    ~PTools() override;

private:
    friend class PToolSet;

    // In the group's order; the first is current until another is chosen.
    std::unique_ptr<PKernelRegionTool> region_;
    std::unique_ptr<PManualKernelTool> manual_;
    std::unique_ptr<PHandTool> hand_;
    std::unique_ptr<PZoomTool> zoom_;
};

class PToolSet final : public CToolSet {
public:
    PToolSet();

    [[nodiscard]] PTool& GetCurrentPTool() const { return static_cast<PTool&>(*GetCurrentTool()); }
    [[nodiscard]] PKernelRegionTool& GetRegionTool() const { return *tools_.region_; }
    [[nodiscard]] PManualKernelTool& GetManualKernelTool() const { return *tools_.manual_; }
    [[nodiscard]] PHandTool& GetHandTool() const { return *tools_.hand_; }
    [[nodiscard]] PZoomTool& GetZoomTool() const { return *tools_.zoom_; }

    // The region or the Blur Direction tool, whichever was current last. The latter needs the Advanced pane, so while
    // that is closed this is always the region tool.
    [[nodiscard]] CObjID GetKernelToolId() const;
    void SetKernelToolId(CObjID id) { kernelToolId_ = id; }

private:
    // CToolSet
    void CurrentToolChanged(CToolGroup* group, CTool* tool, CToolGroup* oldGroup, CTool* oldTool) override;

    PTools tools_;
    CObjID kernelToolId_;
};

}  // namespace Project

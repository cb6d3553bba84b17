// The model of a filter with a dialog in place, and the kernels that its tests work with.
#pragma once

#include <cstdint>
#include <vector>

#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/KernelTasks.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/model/PManualKernel.h"
#include "deblur/filter/model/PReadOnlyKernel.h"
#include "deblur/filter/model/ParameterSet.h"
#include "tests/support/FilterFixture.h"
#include "welkin/runtime/base/CContainer.h"

namespace Project {

using Bytes = std::vector<uint8_t>;

inline Bytes BytesOf(const CMemoryContainer& container) {
    return {container.Bytes().begin(), container.Bytes().end()};
}

template <class... Values>
void Put(CStream& stream, Values... values) {
    (stream.WriteValue(values), ...);
}

// What a kernel starts from before the analysis has found a size.
inline KernelSettings NewKernelSettings() {
    return KernelSettings(GetFilter()->GetKernelCollection()->GetDefaultKernelSize());
}

class ModelFixture : public Testing::FilterFixture {
protected:
    // The pointers below are valid inside the body.
    void WithImage(StandIn::Document document, const std::function<void()>& body) {
        RunInDialog(document, [&](PFilter& filter, Testing::FakeDialog& dialog) {
            dialog_ = &dialog;
            collection_ = filter.GetKernelCollection();
            parameters_ = filter.GetParameterSet();
            tasks_ = filter.GetTaskStack();
            body();
        });
    }

    void WithBlankImage(int width, int height, const std::function<void()>& body) {
        WithImage(StandIn::Document::Blank(StandIn::ImageMode::RGB8, width, height), body);
    }

    // These three append and apply a usable kernel, as one undo step.
    PEstimatedKernel& AddEstimated(const CIntRect& region = {10, 10, 110, 110}) {
        PEstimatedKernel kernel(region, NewKernelSettings());
        return AddShake(kernel, region);
    }

    PReadOnlyKernel& AddReadOnly() {
        PReadOnlyKernel kernel{NewKernelSettings()};
        return AddShake(kernel, {20, 20, 51, 51});
    }

    PManualKernel& AddManual() {
        PManualKernel kernel{NewKernelSettings()};
        kernel.SetFromPoints({60, 60}, {66, 57});
        return Add(kernel);
    }

    template <class Kernel>
    Kernel& Add(const Kernel& kernel) {
        tasks_->Do(std::make_unique<PAddKernelTask>(&kernel, kNoKernel));
        return dynamic_cast<Kernel&>(*collection_->GetKernel(collection_->GetKernelCount() - 1));
    }

    [[nodiscard]] Bytes Body() const {
        CMemoryContainer body;
        collection_->WriteBody(body);
        return BytesOf(body);
    }

    Testing::FakeDialog* dialog_ = nullptr;
    KernelCollection* collection_ = nullptr;
    ParameterSet* parameters_ = nullptr;
    PTaskStack* tasks_ = nullptr;

private:
    template <class Kernel>
    Kernel& AddShake(Kernel& kernel, const CIntRect& region) {
        kernel.GetSettings().kernelSize = Testing::kShakeSide;
        kernel.SetRegion(CFloatRect(region));
        kernel.SetEstimatedRegion(CFloatRect(region));
        kernel.SetKernelImage(Testing::ShakeKernel(Testing::kShakes[0]));
        return Add(kernel);
    }
};

}  // namespace Project

// Everything that one deconvolution needs, copied out of the model so that it can run on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "deblur/engine/deconvolve/kernelRecord.h"
#include "deblur/engine/deconvolve/latentEstimator.h"
#include "deblur/filter/model/ParameterSet.h"

namespace Project {

// Filled by KernelCollection::FillDeconvolutionSettings and then completed by UpdateLatentEstimator; not while a job
// uses it. The estimator refers to the collection's table cache.
struct DeconvolutionSettings {
    // What an estimator is made for.
    struct Method {
        DeconvolutionType type = DeconvolutionType::kWiener;
        bool option1 = false;
        bool option2 = false;

        bool operator==(const Method&) const = default;
    };

    Method method;
    float value = 0;
    uint32_t count = 0;
    float scale = 1;                // The size of the deconvolved image relative to the full one.
    std::vector<bool> channelMask;  // Per colour channel, whether it is deconvolved.
    std::vector<ZanthDeblur::kernelRecord> records;

    std::unique_ptr<ZanthDeblur::latentEstimator> estimator;
    Method estimatorMethod;
};

}  // namespace Project

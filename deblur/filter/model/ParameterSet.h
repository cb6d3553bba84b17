// The switches of a run, the user's last file choices, the defaults of new kernels and the developer parameters.
#pragma once

#include <cstdint>
#include <vector>

#include "deblur/engine/estimate/estimationOptions.h"
#include "deblur/filter/model/KernelSettings.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Project {

enum class DeconvolutionType : uint32_t { kWiener, kHyperLaplacianOld, kHyperLaplacian };

// What the defaults of a parameter set depend on.
struct ImageDefaults {
    int channelCount = 0;  // The image's colour channels, all of which are deconvolved at first.
    int kernelSize = 0;    // The size that new kernels start with.
};

// Copying and assigning each carry their own subset of the fields, and neither carries the default kernel settings
// or most developer parameters.
struct ParameterSet {
    static constexpr uint32_t kStreamVersion = 1;
    static constexpr int kDefaultTileSize = 512;

    explicit ParameterSet(const ImageDefaults& image);
    // Takes the switches, the file choices, the marking colour, the automatic count, the random kernel level and the
    // preview cap. The tile size, among others, starts afresh from the other's image defaults.
    ParameterSet(const ParameterSet& other);
    // Takes what is stored between runs, and the derivatives type.
    ParameterSet& operator=(const ParameterSet& other);

    // Reads the form that `version` names.
    void Read(CStream& stream);
    void Write(CStream& stream) const;

    [[nodiscard]] bool AreRegionsShown() const { return advancedOpen && showRegions; }

    // `channel` counts from 0; in the texts, such as "1,2,3", channels count from 1.
    [[nodiscard]] bool HasChannel(int channel) const;
    [[nodiscard]] CUtf8String FormatChannels() const;
    // Changes nothing and answers false unless every item begins with a number.
    bool ParseChannels(const CUtf8String& text);

    // "None", "Guassian" (so spelled) or "Bilateral" in any case; another name changes nothing.
    void SetPyramidSmoothingByName(const CUtf8String& name);

    uint32_t version = 0;
    bool preview = true;
    bool showRegions = true;
    bool artifactSuppression = true;  // Off: every deconvolution uses the Wiener estimator.
    CUtf8String lastFolder;
    CUtf8String lastWorkspaceName;
    CUtf8String lastKernelName;
    CUtf8String lastKernelExtension = ".knl";
    KernelSettings defaultSettings;
    uint32_t markingColor = 0xFFFF0000;  // 0xAARRGGBB
    uint32_t autoKernelCount = 1;
    bool advancedOpen = false;
    bool floatingLoupe = false;
    bool accuratePreview = true;

    // The developer parameters.
    bool showBehavioral = false;
    bool outputLog = false;
    ZanthDeblur::pyramidSmoothing pyramidSmoothing = ZanthDeblur::pyramidSmoothing::kGaussian;
    float smoothParameter1 = 1.0f;
    float smoothParameter2 = 0.0f;
    ZanthDeblur::denoiseKind predictorDenoise = ZanthDeblur::denoiseKind::kBilateral;
    int pyramidLevel = 0;
    std::vector<int> deconvolutionChannels;  // At first every channel of the image.
    int tileSize = kDefaultTileSize;         // One of kTileSizes.
    ZanthDeblur::derivativeOrder derivativesType = ZanthDeblur::derivativeOrder::kFirst;
    DeconvolutionType deconvolutionType = DeconvolutionType::kHyperLaplacian;
    int randomKernelLevel = 0;
    int previewCap = 1250;  // The rough preview's longer side, in pixels.

    ImageDefaults imageDefaults;  // What the defaults above were made from. Never stored.
};

inline constexpr int kTileSizes[] = {64, 128, 256, 512, 1024};

}  // namespace Project

// A process whose answers about the host's look a test can change.
#pragma once

#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/process/CProcess.h"

namespace Testing {

// The services start afresh with it and end with it.
class ThemedProcess : public Welkin::CProcess {
public:
    ThemedProcess() { Welkin::DestroyAllServices(); }
    ~ThemedProcess() override { Welkin::DestroyAllServices(); }

    uint32_t GetUiBrightness() const override { return brightness; }
    bool GetHostHLCR() const override { return blueHighlight; }
    uint32_t GetUiFontMode() const override { return fontMode; }
    Welkin::CUtf8String GetLanguage() override { return language; }

    uint32_t brightness = 2;
    bool blueHighlight = false;
    uint32_t fontMode = 1;
    Welkin::CUtf8String language = "en_US";
};

}  // namespace Testing

// Turns a dialog's Cancel button into Reset while the Alt key is held.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CObjID.h"

namespace Welkin {
class CView;
}

namespace Project {

// The labels are "$$$/" texts.
struct CancelButtonSetup {
    CObjID id;
    const char* cancelLabel;
    const char* resetLabel;
};

class ResetKeyWatcher {
public:
    // How often the owner is to call Poll, in seconds.
    static constexpr double kPollInterval = 1.0 / 15.0;

    ResetKeyWatcher(CView& dialog, const CancelButtonSetup& button) : dialog_(dialog), button_(button) {}

    void Poll();
    // Whether the button reads Reset.
    [[nodiscard]] bool IsReset() const { return reset_; }

private:
    CView& dialog_;
    CancelButtonSetup button_;
    bool reset_ = false;
};

}  // namespace Project

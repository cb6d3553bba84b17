// An application's main window, whose document windows lie inside it, in a CMDIPane.
#pragma once

#include "welkin/views/windows/CWindow.h"

namespace Welkin {

class CMDIPane;

class CMDIFrame : public CWindow {
public:
    // Takes the process's menu bar.
    CMDIFrame(CExecutable* owner, UlxGeneratorContext& context);
    ~CMDIFrame() override { TearDown(); }

    // The view that "mdi_id" names; null when that is missing or of another kind.
    [[nodiscard]] virtual CMDIPane* GetMDIPane() const;

    // CMessenger: the close box closes the application.
    bool HandleCommand(const CCommandMessage& message) override;

private:
    CObjID paneId_;
};

// The frame whose native window is the owner's; null for any other window, and without an owner.
[[nodiscard]] CMDIFrame* GetMDIFrame(const CExecutable* owner);

}  // namespace Welkin

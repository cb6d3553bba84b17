// The window of a document: a top-level window or, when its owner lives in an MDI frame, a child of that frame.
#pragma once

#include "welkin/views/windows/CWindow.h"

namespace Welkin {

class CDocumentWindow : public CWindow {
public:
    CDocumentWindow(CExecutable* owner, std::uint32_t features, const CWindowPlacement& placement, CObjID id = {});
    CDocumentWindow(CExecutable* owner, UlxGeneratorContext& context);
    ~CDocumentWindow() override { TearDown(); }

    // CMessenger: the close box and the Close command close the CDocument that owns the window, else the window.
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleMenu(const CMenuMessage& message) override;
};

}  // namespace Welkin

// Files that are dragged out of the shell. The drag has a thread of its own, so that it reaches the target as one from
// another program does. It follows the pointer without a button, from its construction until Drop or its end.
#pragma once

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "welkin/runtime/base/Win32.h"

namespace Testing {

class FileDrag {
public:
    // The files may be moved or copied.
    explicit FileDrag(std::vector<std::filesystem::path> files);
    // Cancels a drag that was not dropped, and waits until the target has dealt with one that was.
    ~FileDrag();

    // Waits until the target has answered for where the pointer is now: a DROPEFFECT_ value.
    DWORD AwaitEffect();
    // Returns at once, because the target may ask questions first.
    void Drop();
    [[nodiscard]] bool HasEnded() const { return ended_; }
    // What the shell is told has become of the files, once the drag has ended.
    [[nodiscard]] DWORD FinalEffect() const { return effect_; }

private:
    class Source;

    std::atomic<HRESULT> verdict_ = S_OK;
    std::atomic<DWORD> effect_ = 0;
    std::atomic<int> answers_ = 0;
    std::atomic<bool> ended_ = false;
    std::thread thread_;
};

}  // namespace Testing

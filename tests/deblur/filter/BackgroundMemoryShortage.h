// Makes background jobs run out of memory.
#pragma once

namespace Testing {

// While one exists, no engine image can be allocated on any thread but the one that made it. One at a time.
class BackgroundMemoryShortage {
public:
    BackgroundMemoryShortage();
    ~BackgroundMemoryShortage();
    BackgroundMemoryShortage(const BackgroundMemoryShortage&) = delete;
    BackgroundMemoryShortage& operator=(const BackgroundMemoryShortage&) = delete;
};

}  // namespace Testing

// What this process holds, counted item by item: Wine's GetGuiResources and GetProcessHandleCount always answer 0.
#pragma once

#include <cstdint>

namespace Testing {

struct ProcessUsage {
    int64_t heapBytes = 0;       // in blocks that are in use
    int64_t committedBytes = 0;  // private pages, those of the heaps and stacks among them
    int64_t threads = 0;
    int64_t kernelHandles = 0;
    int64_t gdiObjects = 0;
    int64_t userObjects = 0;  // windows, menus, icons and cursors
};

ProcessUsage MeasureProcessUsage();

// The most bytes of this whole process that were ever resident at once; ctest runs each test in a process of its own.
int64_t PeakResidentBytes();

}  // namespace Testing

// The framework's recursive lock, for the little data that worker threads share with the user-interface thread.
#pragma once

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

// Ready on construction. Between Delete and the next Initialize, entering and leaving do nothing.
class CCriticalSection {
public:
    CCriticalSection() { Initialize(); }
    ~CCriticalSection() { Delete(); }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Initialize();
    void Delete();
    void Enter();
    void Leave();

private:
    CRITICAL_SECTION section_{};
    bool initialized_ = false;
};

// Holds a critical section until the end of the scope.
class [[nodiscard]] CriticalSectionLock {
public:
    explicit CriticalSectionLock(CCriticalSection& section) : section_(section) { section_.Enter(); }
    ~CriticalSectionLock() { section_.Leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CCriticalSection& section_;
};

}  // namespace Welkin

/*
 * Turns the host's selector calls into method calls on one filter object and decides how long that
 * object lives. FilterEntryDispatch catches whatever is thrown and hands the selector to Serve,
 * whose helpers wrap the object in a FilterScope. Between the calls of a run the object is found
 * through GetKolvariumFilter(); a scope takes it over, and unless Keep lets go of it again, the
 * object is destroyed and FilterShutdown runs. A failing step therefore needs no clean-up of its
 * own.
 */
#include "welkin/host/FilterEntry.h"

#include "welkin/runtime/base/Win32.h"

#include <commctrl.h>

#include "welkin/assembled/ViewClassRegistrars.h"
#include "welkin/graphics/screen/DpiLibraries.h"
#include "welkin/host/CKolvariumFilter.h"
#include "welkin/pixels/tiles/CVirtualAllocator.h"
#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/views/windows/ViewWindowSystem.h"

namespace Welkin {

using Kolvarium::FilterRecord;
using Kolvarium::kSuccess;
using Kolvarium::Result;
using Kolvarium::Selector;

namespace {

constexpr DWORD kCommonControlClasses = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES;
static_assert(kCommonControlClasses == 0x7FF);

uint32_t userInterfaceThread = 0;

void DeclareDpiAware() {
    // The function may be absent from the loaded library, in which case nothing is declared.
    if (const User6Library user; user.setProcessDpiAware) {
        user.setProcessDpiAware();
    }
}

// Owns the filter object for one call. Unless it is kept, the object ends with the scope and the framework after it.
class FilterScope {
public:
    explicit FilterScope(CKolvariumFilter* kept) : filter_(kept) {}
    FilterScope(const FilterScope&) = delete;
    FilterScope& operator=(const FilterScope&) = delete;
    // The filter goes first, so its destructor runs while the services still exist. FilterShutdown
    // runs even if the scope never had an object.
    ~FilterScope() {
        if (!kept_) {
            filter_.reset();
            FilterShutdown();
        }
    }

    void Create(FilterFactory factory) {
        InitFrameworkOnce();
        filter_ = factory();
        ThrowOutOfMemoryIfNull(filter_.get());
    }

    // The next call finds it as GetKolvariumFilter().
    void Keep() { kept_ = filter_.release() != nullptr; }

    explicit operator bool() const { return filter_ != nullptr; }
    CKolvariumFilter* operator->() const { return filter_.get(); }

private:
    std::unique_ptr<CKolvariumFilter> filter_;
    bool kept_ = false;
};

using Handler = Result (CKolvariumFilter::*)(FilterRecord*, intptr_t*);

Result ServeAbout(const Kolvarium::AboutRecord* record, intptr_t* data, FilterFactory factory) {
    FilterScope filter(nullptr);
    filter.Create(factory);
    return filter->HandleAbout(record, data);
}

// Whichever of Parameters, Prepare and Start comes first begins the run.
Result ServeStep(Handler handler, FilterRecord* record, intptr_t* data, FilterFactory factory) {
    FilterScope filter(GetKolvariumFilter());
    if (!filter) {
        filter.Create(factory);
        filter->ReadHostHiDpiMode(record->propertyCallbacks);
        filter->ReadHostUiProperties(record->propertyCallbacks);
    }
    // The object is fetched through the accessor, so a factory must return one that
    // GetKolvariumFilter() already knows.
    const Result result = (GetKolvariumFilter()->*handler)(record, data);
    // Any other result ends the run here, and the next step makes a new object.
    if (result == kSuccess) {
        filter.Keep();
    }
    return result;
}

Result ServeContinue(FilterRecord* record, intptr_t* data) {
    if (!GetKolvariumFilter()) {
        return kSuccess;
    }
    FilterScope filter(GetKolvariumFilter());
    // If this throws, Keep is not reached: the object ends here, and a Finish that follows finds
    // none and reports success.
    const Result result = filter->HandleContinue(record, data);
    // Also after a failure: the host still owes a Finish.
    filter.Keep();
    return result;
}

Result ServeFinish(FilterRecord* record, intptr_t* data) {
    // Never kept, so the object and the framework end once the result is known.
    const FilterScope filter(GetKolvariumFilter());
    return filter ? filter->HandleFinish(record, data) : kSuccess;
}

Result Serve(Selector selector, void* record, intptr_t* data, FilterFactory factory) {
    auto* const filterRecord = static_cast<FilterRecord*>(record);
    switch (selector) {
        case Selector::About: return ServeAbout(static_cast<const Kolvarium::AboutRecord*>(record), data, factory);
        case Selector::Parameters: return ServeStep(&CKolvariumFilter::HandleParameters, filterRecord, data, factory);
        case Selector::Prepare: return ServeStep(&CKolvariumFilter::HandlePrepare, filterRecord, data, factory);
        case Selector::Start: return ServeStep(&CKolvariumFilter::HandleStart, filterRecord, data, factory);
        case Selector::Continue: return ServeContinue(filterRecord, data);
        case Selector::Finish: return ServeFinish(filterRecord, data);
    }
    return kSuccess;
}

}  // namespace

void FilterEntryDispatch(int16_t selector, void* record, intptr_t* data, int16_t* result,
                         FilterFactory factory) noexcept {
    // Declared outside the try, so the context is still active while the scopes unwind after an
    // exception.
    const ScopedActivationContext manifest;
    try {
        *result = Serve(static_cast<Selector>(selector), record, data, factory);
    } catch (...) {
        // The framework is gone by now, and with it the means to report.
        *result = Kolvarium::kFailureReported;
    }
}

// Runs for every new filter object, so whatever is added here has to bear being repeated.
void InitFrameworkOnce() {
    DeclareDpiAware();
    const INITCOMMONCONTROLSEX controls{sizeof controls, kCommonControlClasses};
    ::InitCommonControlsEx(&controls);
    userInterfaceThread = ::GetCurrentThreadId();
    ReferenceViewClassRegistrars();
    InstallViewWindowSystem();
}

void FilterShutdown() {
    // Services are destroyed while the heap's allocator is still set.
    DestroyAllServices();
    CVirtualHeap::SetAllocator(nullptr);
}

uint32_t GetUserInterfaceThreadId() {
    return userInterfaceThread;
}

}  // namespace Welkin

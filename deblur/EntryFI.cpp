// The module's only export: the entry point through which the host runs the filter.
#include "deblur/dialog/main/UserInterface.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/host/FilterEntry.h"

namespace Project {
namespace {

std::unique_ptr<CKolvariumFilter> CreateFilterObject() {
    return std::make_unique<PFilter>(GetUserInterface());
}

}  // namespace
}  // namespace Project

extern "C" void EntryFI(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    *result = Kolvarium::kSuccess;
    Welkin::FilterEntryDispatch(selector, record, data, result, Project::CreateFilterObject);
}

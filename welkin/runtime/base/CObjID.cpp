#include "welkin/runtime/base/CObjID.h"

#include "welkin/runtime/base/IdRegistry.h"

namespace Welkin {

CObjID::CObjID(const char* name, uint32_t count, uint32_t offset) : CObjID(MakeGeneralId(name, count, offset)) {}

CObjID MakeGeneralId(const char* name, uint32_t count, uint32_t offset) {
    return IdRegistry::Get().Make(IdSpace::General, name, count, offset);
}

CObjID MakeCommandId(const char* name, uint32_t count, uint32_t offset) {
    return IdRegistry::Get().Make(IdSpace::Command, name, count, offset);
}

CObjID MakeMenuId(const char* name, uint32_t count, uint32_t offset) {
    return IdRegistry::Get().Make(IdSpace::Menu, name, count, offset);
}

}  // namespace Welkin

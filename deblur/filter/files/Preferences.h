// What survives between runs, kept as one stream of chunks in the registry.
#pragma once

#include <cstdint>

#include "deblur/filter/model/ParameterSet.h"
#include "welkin/views/windows/CWindowPlacement.h"

namespace Welkin {
class CContainer;
class CMemoryContainer;
struct PreferencesLocation;
}  // namespace Welkin

namespace Project {

// Reading and writing need the filter object; making one does not.
struct Preferences {
    explicit Preferences(const ImageDefaults& image);

    [[nodiscard]] static PreferencesLocation GetStorageNames();

    // Absent or foreign data changes nothing. Damaged data throws, and may have changed some fields by then.
    void Read();
    void Write() const;

    // The same on the stored bytes, which may be in either byte order.
    void ReadFrom(CContainer& data);
    void WriteTo(CMemoryContainer& data) const;

    uint32_t flags = 1;
    CWindowPlacement dialogPlacement;
    ParameterSet parameters;
};

}  // namespace Project

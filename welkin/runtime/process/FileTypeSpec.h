// A kind of file, as the open and save dialogs list it.
#pragma once

#include <cstdint>
#include <vector>

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/FourCC.h"

namespace Welkin {

inline constexpr uint32_t kAnyFileType = FourCC("****");
inline constexpr uint32_t kUnknownFileType = 0x3F3F3F3F;  // Four question marks.

// An extension's code is its first four characters, padded with spaces: "jp" is FourCC("jp  ").
[[nodiscard]] uint32_t ExtensionToCode(const CUtf8String& extension);
[[nodiscard]] CUtf8String CodeToExtension(uint32_t code);

// All codes are four-character codes; 0 means none.
class FileTypeSpec {
public:
    // The description may be a "$$$/" text.
    FileTypeSpec(CUtf8String description, uint32_t type, uint32_t creator, uint32_t extension);

    void AddExtension(uint32_t extension) { extensions_.push_back(extension); }

    [[nodiscard]] const CUtf8String& GetDescription() const { return description_; }
    [[nodiscard]] uint32_t GetFirstType() const { return type_ != 0 ? type_ : kUnknownFileType; }
    [[nodiscard]] uint32_t GetCreator() const { return creator_; }
    [[nodiscard]] size_t GetExtensionCount() const { return extensions_.size(); }
    [[nodiscard]] uint32_t GetExtension(size_t index) const {
        return index < extensions_.size() ? extensions_[index] : 0;
    }
    [[nodiscard]] uint32_t GetFirstExtension() const { return GetExtension(0); }

    [[nodiscard]] bool MatchesType(uint32_t type) const;
    // Without regard to case.
    [[nodiscard]] bool HasExtension(uint32_t extension) const;

private:
    CUtf8String description_;
    uint32_t type_;
    uint32_t creator_;
    std::vector<uint32_t> extensions_;
};

}  // namespace Welkin

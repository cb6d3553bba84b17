// The dialog in which the plug-in asks where to save. It is the framework's, unchanged.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/process/CNavigator.h"

namespace Project {

class PCustomSaveFile final : public CSaveFile {
public:
    using CSaveFile::CSaveFile;
};

}  // namespace Project

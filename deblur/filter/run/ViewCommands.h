// The commands of the View menu, which the filter carries out for its dialog.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CObjID.h"

namespace Project {

inline const CObjID kItemZoomIn = MakeCommandId("Project/Item/ZoomIn");
inline const CObjID kItemZoomOut = MakeCommandId("Project/Item/ZoomOut");
inline const CObjID kItemFitOnScreen = MakeCommandId("Project/Item/FitOnScreen");
inline const CObjID kItemFitInView = MakeCommandId("Project/Item/FitInView");
inline const CObjID kItemActualPixels = MakeCommandId("Project/Item/ActualPixels");

}  // namespace Project

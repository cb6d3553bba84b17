// The commands of the View menu, which the filter carries out for its dialog.
#pragma once

#include "welkin/runtime/base/CObjID.h"

namespace Project {

inline const Welkin::CObjID kItemZoomIn = Welkin::MakeCommandId("Project/Item/ZoomIn");
inline const Welkin::CObjID kItemZoomOut = Welkin::MakeCommandId("Project/Item/ZoomOut");
inline const Welkin::CObjID kItemFitOnScreen = Welkin::MakeCommandId("Project/Item/FitOnScreen");
inline const Welkin::CObjID kItemFitInView = Welkin::MakeCommandId("Project/Item/FitInView");
inline const Welkin::CObjID kItemActualPixels = Welkin::MakeCommandId("Project/Item/ActualPixels");

}  // namespace Project

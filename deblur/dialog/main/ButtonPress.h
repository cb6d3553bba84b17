// Pressing a button that is only drawn, and is no view of its own.
#pragma once

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {
struct CMouseEvent;
class CView;
}  // namespace Welkin

namespace Project {

// Follows a press in the view to its end. True when it was released on `button`, edges included; a press that the
// system has cancelled is no click.
[[nodiscard]] bool TrackButtonPress(CView& view, const CMouseEvent& press, const CDoubleRect& button);

}  // namespace Project

// Makes the sample: what an unsteady hand would have made of a sharp photograph.
#pragma once

#include "standin/Document.h"

namespace StandIn {

[[nodiscard]] Document Shake(const Document& sharp);

}  // namespace StandIn

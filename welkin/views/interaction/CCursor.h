// Something that can be made the mouse cursor.
#pragma once

namespace Welkin {

class CCursor {
public:
    virtual ~CCursor() = default;

    virtual void Set() = 0;
    // Returns an animated cursor to its first frame.
    virtual void Reset() {}
};

}  // namespace Welkin

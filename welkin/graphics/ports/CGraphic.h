// A picture that knows its own place and how to draw itself, such as a frame or a button's face.
#pragma once

namespace Welkin {

class CSystemPort;

class CGraphic {
public:
    virtual ~CGraphic() = default;
    virtual void Draw(CSystemPort& port) = 0;
};

}  // namespace Welkin

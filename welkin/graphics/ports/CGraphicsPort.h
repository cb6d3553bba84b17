// The root of the family of drawing surfaces. CSystemPort adds the drawing operations.
#pragma once

namespace Welkin {

class CGraphicsPort {
public:
    virtual ~CGraphicsPort() = default;
    CGraphicsPort(const CGraphicsPort&) = delete;
    CGraphicsPort& operator=(const CGraphicsPort&) = delete;

protected:
    CGraphicsPort() = default;
};

}  // namespace Welkin

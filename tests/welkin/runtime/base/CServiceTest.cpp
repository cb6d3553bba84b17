#include "welkin/runtime/base/CService.h"

#include <gtest/gtest.h>

#include <utility>

#include "welkin/runtime/base/CException.h"

namespace Welkin {
namespace {

// Capitals for creations, small letters for destructions.
std::string history;

template <char letter>
struct Probe {
    Probe() { history += letter; }
    ~Probe() { history += static_cast<char>(letter - 'A' + 'a'); }
};

TEST(Services, DieNewestFirstAndComeBackOnRequest) {
    history.clear();
    CServiceT<Probe<'A'>> a;
    CServiceT<Probe<'B'>> b;
    CServiceT<Probe<'C'>> c;
    EXPECT_EQ(c.Get(false), nullptr);
    c.RecreateInstance();
    b.Get(true);
    a.Get(true);
    c.Get(true);
    b.Get(true);
    a.RecreateInstance();
    EXPECT_EQ(std::exchange(history, ""), "BACaA");

    DestroyAllServices();
    c.Get(true);
    b.Get(true);
    DestroyAllServices();
    EXPECT_EQ(history, "cabCBbc");
}

TEST(Services, FailedOrDepartedHoldersLeaveTheChainSound) {
    history.clear();
    CServiceT<Probe<'A'>> a;
    a.Get(true);
    CServiceT<int> failing([]() -> std::unique_ptr<int> { throw CError(); });
    EXPECT_THROW(failing.Get(true), CError);
    EXPECT_EQ(failing.Get(false), nullptr);
    std::make_unique<CServiceT<Probe<'B'>>>()->Get(true);

    DestroyAllServices();
    EXPECT_EQ(history, "ABba");
}

}  // namespace
}  // namespace Welkin

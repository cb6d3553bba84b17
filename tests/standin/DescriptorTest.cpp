#include "standin/Descriptor.h"

#include <gmock/gmock.h>

#include "standin/Text.h"
#include "welkin/host/KolvariumInterface.h"

namespace StandIn {
namespace {

using Kolvarium::FourCC;

TEST(Descriptor, TextKeepsOrderTypesAndValues) {
    const std::string text = "actV integer -5\nautK boolean false\nknlM data 01ff00\nsetS data \n";
    const Descriptor descriptor = Descriptor::FromText(text);
    EXPECT_THAT(descriptor.Find<int32_t>(FourCC("actV")), testing::Pointee(-5));
    EXPECT_THAT(descriptor.Find<Descriptor::Data>(FourCC("knlM")), testing::Pointee(Descriptor::Data{1, 255, 0}));
    EXPECT_EQ(descriptor.Find<bool>(FourCC("actV")), nullptr);
    EXPECT_EQ(descriptor.ToText(), text);
    EXPECT_EQ(Descriptor::FromText("\r\nautK boolean true\r\n"), Descriptor::Automatic());
}

TEST(Descriptor, AWrongLineIsNamed) {
    for (const std::string line : {"act integer 5", "actV integer 5x", "actV integer 2147483648", "actV integer 5 6",
                                   "autK boolean 1", "knlM data 123", "knlM data 0g", "knlM text hello"}) {
        EXPECT_THAT([&] { Descriptor::FromText("autK boolean true\n" + line); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("line 2")))
            << line;
    }
}

}  // namespace
}  // namespace StandIn

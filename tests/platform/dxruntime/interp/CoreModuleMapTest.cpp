#include "platform/dxruntime/interp/CoreModuleMap.hpp"

#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"

#include <gtest/gtest.h>

TEST(CoreModuleMapTest, AKeyRunsItsFactoryAndAnUnknownKeyGivesNull)
{
    static int made = 0;
    CoreModuleMap::registerFactory("test.CoreModuleMapTest", [] { return static_cast<void*>(&made); });
    const int before = CoreModuleMap::invocationCount("test.CoreModuleMapTest");
    EXPECT_EQ(CoreModuleMap::loadAndInvokeFactory("test.CoreModuleMapTest"), &made);
    EXPECT_EQ(CoreModuleMap::invocationCount("test.CoreModuleMapTest"), before + 1);
    CoreModuleMap::unregisterFactory("test.CoreModuleMapTest");
    EXPECT_EQ(CoreModuleMap::loadAndInvokeFactory("test.CoreModuleMapTest"), nullptr);
    EXPECT_EQ(CoreModuleMap::loadAndInvokeFactory("test.NoSuchKey"), nullptr);
}

TEST(vnsvFEVALNoThrowTest, AFailureIsAnsweredAndTheOutputsStayEmpty)
{
    dxArray* out = reinterpret_cast<dxArray*>(0x1);
    vnsvDiagnosticImpl* failure = vnsvFEVAL_NoThrow(1, &out, 0, nullptr, "test.vnsvFEVALNoThrow.missing");
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->items.at(0).identifier(), "Vantric:General:UndefinedFunction");
    EXPECT_EQ(out, nullptr);
    vnsvDiscardDiagnostic(failure);

    interp::ScopedFunction ok("test.vnsvFEVALNoThrow.ok",
                              [](int, dxArray** outputs, int, const dxArray* const*) { outputs[0] = dxCreateDoubleScalar(2); });
    EXPECT_EQ(vnsvFEVAL_NoThrow(1, &out, 0, nullptr, "test.vnsvFEVALNoThrow.ok"), nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dxGetScalar(out), 2.0);
    dxDestroyArray(out);
}

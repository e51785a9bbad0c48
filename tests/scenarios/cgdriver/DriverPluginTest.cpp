#include "tests/scenarios/cgdriver/CodeGeneratorHost.hpp"

#include "platform/codegen/pass/Driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using namespace cgscenario;
using VNCG::Pass::AbstractDriver;
using VNCG::Pass::Driver;

TEST(DriverPlugin, LoadsByNameAndRegistersItsFactoryOnce)
{
    VNCG::Pass::DriverLibrary& library = plugin();
    VNCG::Pass::AbstractDriverFactory* factory = VNCG::Pass::DriverLibrary::factory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(Driver::factoryRegistrations(), 1);
    library.callEntry();
    library.callEntry();
    EXPECT_EQ(VNCG::Pass::DriverLibrary::factory(), factory);
    EXPECT_EQ(Driver::factoryRegistrations(), 1);
    for (const char* name : {"cgdriver_version", "cgdriver_build_date", "cgdriver_relative_path"}) {
        EXPECT_NE(library.symbol(name), nullptr) << name;
    }
}

TEST(DriverPlugin, ALoadFailureIsReportedWithThePath)
{
    EXPECT_THROW(VNCG::Pass::DriverLibrary("/nonexistent/libcgdriver.so"), std::runtime_error);
}

struct ScriptedRun {
    bool codingPLC;
    bool xlate;
    std::vector<unsigned> bits;
    const char* driver;
};

TEST(DriverPlugin, EachRunGetsTheDriverOfItsTarget)
{
    const ScriptedRun runs[] = {
        {true, true, {16, 45, 36}, "VNCG::Pass::plcDriverImpl"},
        {false, true, {16, 45, 36}, "VNCG::Pass::vnprvDriverImpl"},
        {false, false, {16, 45, 36}, "VNCG::Pass::vnciDriverImpl"},
        {false, false, {45, 36}, "VNCG::Pass::llvmDriverImpl"},
        {false, false, {36}, "VNCG::Pass::accelDriverImpl"},
        {false, false, {}, "VNCG::Pass::dptDriverImpl"},
    };
    for (const ScriptedRun& r : runs) {
        auto env = makeEnv();
        env->setCodingPLCCodegen(r.codingPLC);
        env->setXlateMode(r.xlate);
        for (unsigned b : r.bits) {
            env->context().setOption(b, true);
        }
        std::unique_ptr<AbstractDriver> driver = createDriver(env);
        EXPECT_EQ(className(*driver), r.driver);
        EXPECT_EQ(env.use_count(), 2) << "the driver keeps the run's environment";
    }
}

TEST(DriverPlugin, FoldingFunctionsRunAtOnceOnTheRunsEnvironment)
{
    std::set<AbstractDriver::FoldingFunction> constantFolding;
    std::set<AbstractDriver::FoldingFunction> expressionFolding;
    for (int target = 0; target < 6; ++target) {
        auto env = makeEnv();
        env->setCodingPLCCodegen(target == 0);
        env->setXlateMode(target == 1);
        env->context().setOption(16, target == 2);
        env->context().setOption(45, target == 3);
        env->context().setOption(36, target == 4);
        std::unique_ptr<AbstractDriver> driver = createDriver(env);
        constantFolding.insert(driver->getConstantExprFolding());
        expressionFolding.insert(driver->getExpressionFolding());

        env->scriptChanges("VNCG.ConstantFold", {1, 1, 1, 1});
        driver->getConstantExprFolding()(env);
        const auto& log = env->runLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "run VNCG.ConstantFold util:130"), 3);

        env->clearRecords();
        driver->getExpressionFolding()(env);
        ASSERT_FALSE(env->runLog().empty());
        EXPECT_EQ(env->runLog().back(), "run VNCG.back_folding derived/macx64/src/vncg_driver/src/driver.txt:112");
    }
    EXPECT_EQ(constantFolding.size(), 1U);
    EXPECT_EQ(expressionFolding.size(), 6U);
}

} // namespace

#include "cgdriver/DriverImplFactory.hpp"

#include "cgdriver/accelDriverImpl.hpp"
#include "cgdriver/dptDriverImpl.hpp"
#include "cgdriver/llvmDriverImpl.hpp"
#include "cgdriver/plcDriverImpl.hpp"
#include "cgdriver/vnciDriverImpl.hpp"
#include "cgdriver/vnprvDriverImpl.hpp"
#include "tests/cgdriver/DriverTestSupport.hpp"

#include <gtest/gtest.h>

#include <typeindex>

namespace {

using namespace VNCG::Pass;
using namespace cgtest;

AbstractDriverFactory& registeredFactory()
{
    load_vncg_driver();
    AbstractDriverFactory* f = Driver::getFactory();
    if (f == nullptr) {
        throw std::logic_error("no factory registered");
    }
    return *f;
}

TEST(DriverEntry, RegistersTheFactoryOnceHoweverOftenItIsCalled)
{
    load_vncg_driver();
    AbstractDriverFactory* first = Driver::getFactory();
    ASSERT_NE(first, nullptr);
    load_vncg_driver();
    load_vncg_driver();
    EXPECT_EQ(Driver::getFactory(), first);
    EXPECT_EQ(Driver::factoryRegistrations(), 1);
    EXPECT_NE(dynamic_cast<DriverImplFactory*>(first), nullptr);
}

struct Choice {
    bool codingPLC;
    bool xlate;
    std::vector<Bit> bits;
    std::type_index expected;
    const char* why;
};

TEST(DriverEntry, FactoryChoosesTheTargetByFirstMatch)
{
    const Choice choices[] = {
        {true, false, {}, typeid(plcDriverImpl), "PLC code"},
        {true, true, {VnciMode, LlvmBackEnd, AccelTarget}, typeid(plcDriverImpl), "PLC wins over everything"},
        {false, true, {}, typeid(vnprvDriverImpl), "translation mode"},
        {false, true, {VnciMode, AccelTarget, LlvmBackEnd}, typeid(vnprvDriverImpl), "translation wins over bits"},
        {false, false, {VnciMode}, typeid(vnciDriverImpl), "bit 16"},
        {false, false, {VnciMode, LlvmBackEnd}, typeid(vnciDriverImpl), "bit 16 wins over 45"},
        {false, false, {VnciMode, AccelTarget}, typeid(vnciDriverImpl), "bit 16 wins over 36"},
        {false, false, {LlvmBackEnd}, typeid(llvmDriverImpl), "bit 45"},
        {false, false, {LlvmBackEnd, AccelTarget}, typeid(llvmDriverImpl), "bit 45 wins over 36"},
        {false, false, {AccelTarget}, typeid(accelDriverImpl), "bit 36"},
        {false, false, {}, typeid(dptDriverImpl), "nothing set"},
        {false, false, {ExpressionFolding, CommentGeneration, FileRepositoryEmitter}, typeid(dptDriverImpl),
         "other bits do not choose"},
    };
    AbstractDriverFactory& factory = registeredFactory();
    for (const Choice& c : choices) {
        auto env = makeEnv(c.bits);
        env->setCodingPLCCodegen(c.codingPLC);
        env->setXlateMode(c.xlate);
        std::unique_ptr<AbstractDriver> driver = factory.create(env);
        ASSERT_NE(driver, nullptr) << c.why;
        const AbstractDriver& made = *driver;
        EXPECT_EQ(std::type_index(typeid(made)), c.expected) << c.why;
    }
}

TEST(DriverEntry, CreateTakesOverTheArgumentsPointer)
{
    AbstractDriverFactory& factory = registeredFactory();
    auto env = makeEnv();
    boost::shared_ptr<Env> keep = env;
    std::unique_ptr<AbstractDriver> driver = factory.create(std::move(env));
    EXPECT_FALSE(env);
    EXPECT_EQ(keep.use_count(), 2); // ours and the driver's
    driver.reset();
    EXPECT_EQ(keep.use_count(), 1);
}

TEST(DriverEntry, CreateWithoutEnvironmentIsRejected)
{
    EXPECT_THROW(registeredFactory().create(boost::shared_ptr<Env>()), std::invalid_argument);
}

TEST(DriverEntry, FoldingFunctions)
{
    const std::map<TargetId, AbstractDriver::FoldingFunction> own = {
        {TargetId::dpt, &dptDriverImpl::runExpressionFolding},
        {TargetId::accel, &accelDriverImpl::runExpressionFolding},
        {TargetId::llvm, &llvmDriverImpl::runExpressionFolding},
        {TargetId::plc, &plcDriverImpl::runExpressionFolding},
        {TargetId::vnci, &vnciDriverImpl::runExpressionFolding},
        {TargetId::vnprv, &vnprvDriverImpl::runExpressionFolding},
    };
    auto env = makeEnv();
    for (TargetId t : allTargets) {
        auto driver = makeDriver(t, env);
        EXPECT_EQ(driver->getConstantExprFolding(), &AbstractDriverPartialImpl::runConstantExpressionFolding)
            << targetName(t);
        EXPECT_EQ(driver->getExpressionFolding(), own.at(t)) << targetName(t);
    }
}

} // namespace

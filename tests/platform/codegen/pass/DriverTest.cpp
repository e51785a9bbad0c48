#include "platform/codegen/pass/Driver.hpp"

#include "platform/codegen/cg/ScopeTransform.hpp"
#include "platform/codegen/pass/BooleanFlagConfig.hpp"
#include "platform/codegen/pass/ConstantFoldingConfig.hpp"
#include "platform/codegen/pass/Env.hpp"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using namespace VNCG::Pass;
using Strings = std::vector<std::string>;

TEST(PassDriver, ListsStepsCompositesMarksAndScopesWithTheirRecords)
{
    auto env = boost::make_shared<Env>();
    Driver inner(env, UseImmediate{2}, AddServices{1});
    inner.addTransform("B", {"util", 2});
    Driver outer(env, UseImmediate{2}, AddServices{1});
    outer.addTransform("A", boost::make_shared<BooleanFlagConfig>(true), {"f.txt", 1});
    outer.makeMark("M");
    outer.add(std::move(inner), "C", {"f.txt", 3});
    outer.addTransform(boost::make_shared<CG::ScopeTransform>("S", TransformTraceability{"f.txt", 4}), true);
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(outer.listing(), "A f.txt:1 {BooleanFlagConfig flag=1}\n"
                               "[mark] M\n"
                               "[composite] C f.txt:3\n"
                               "  B util:2\n"
                               "[scope] S f.txt:4\n");
    EXPECT_TRUE(env->runLog().empty()) << "a listed driver runs nothing while it is built";
}

TEST(PassDriver, ImmediateStepsRunWhenAddedAndCountScriptedChanges)
{
    auto env = boost::make_shared<Env>();
    env->scriptChanges("Fold", {4, 1});
    auto config = boost::make_shared<ConstantFoldingConfig>();
    Driver d(env, UseImmediate{1}, AddServices{1});
    d.addTransform("Fold", config, {"u", 1});
    d.addTransform("Fold", config, {"u", 2});
    d.addTransform("Fold", config, {"u", 3});
    EXPECT_EQ(config->getChangeCount(), 5);
    EXPECT_EQ(env->runLog(), (Strings{"run Fold u:1", "run Fold u:2", "run Fold u:3"}));
}

TEST(PassDriver, ExecuteAndFlushRunWhatIsListedOnce)
{
    auto env = boost::make_shared<Env>();
    Driver d(env, UseImmediate{2}, AddServices{1});
    d.addTransform("A", {"u", 1});
    d.execute("Now", {"u", 9});
    d.addTransform("B", {"u", 2});
    d.flush();
    EXPECT_EQ(env->runLog(), (Strings{"execute Now u:9", "run A u:1", "flush", "run B u:2"}));
}

TEST(PassDriver, PredicatesAnswerFromTheRunAndAreRecorded)
{
    auto env = boost::make_shared<Env>();
    env->setPredicate("P", true);
    Driver d(env, UseImmediate{2}, AddServices{1});
    boost::shared_ptr<Config> none;
    EXPECT_TRUE(d.evaluatePredicate("P", none));
    EXPECT_FALSE(d.evaluatePredicate("Q", none));
    EXPECT_EQ(env->predicateQueries(), (Strings{"P", "Q"}));
    EXPECT_FALSE(d.isUsingImmediateExecution());
    env->setImmediateExecutionForced(true);
    EXPECT_TRUE(d.isUsingImmediateExecution());
}

} // namespace

/*
 * Checks that a decorator which overrides only the two required methods gets neutral answers from
 * the base class for the rest.
 */
#include "langblocks/subsys/SubsystemDecorator.hpp"

#include <gtest/gtest.h>

namespace {

// Overrides only what every decorator must fill in, so each call reaches the base's answer.
class BareDecorator final : public SubsystemDecorator {
public:
    SubsystemDecoratorType getType() const override { return SUBSYSTEM_DECORATOR_FOR_ITERATOR; }
    void PostDrawIcon(SubsystemBlock*, WinRec_tag*, const krrect*, const krrect*) override {}
};

} // namespace

TEST(SubsystemDecorator, TheBaseAnswersHaveNoEffect)
{
    BareDecorator decorator;
    SubsystemDecorator& base = decorator;
    int zcCount = 5;
    auto* task = reinterpret_cast<SubsystemTask*>(&zcCount); // only compared, never used

    // Null subsystems are passed throughout, so the base versions must not touch the argument.
    base.DoPostAddOps(nullptr);
    base.DoPreDeleteOps(nullptr);
    EXPECT_FALSE(base.EvalSubsystemChildren(nullptr));
    EXPECT_FALSE(base.PostRegisterZcSignalInfo(nullptr, zcCount));
    // The counter is passed on from decorator to decorator, so one without signals must leave it
    // alone.
    EXPECT_EQ(zcCount, 5);
    EXPECT_FALSE(base.IsCondExecSubsystem(nullptr));
    EXPECT_EQ(base.DecorateOutputTask(task, nullptr, true), task);
    EXPECT_EQ(base.DecorateUpdateTask(task, nullptr, false), task);
    // 2 means inherit: the list skips this answer when it sets the states reset setting.
    EXPECT_EQ(base.GetStatesWhenEnablingIfExplicitlyEnabled(nullptr), 2);
}

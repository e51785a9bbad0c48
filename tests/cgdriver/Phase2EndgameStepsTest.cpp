/*
 * Pins the closing step list for each target under the bits that choose the way of emission. Each
 * non-empty list holds exactly one of 647, 650 and 652, and plc and vnprv list nothing at all.
 */
#include "tests/cgdriver/DriverTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

using namespace VNCG::Pass;
using namespace cgtest;

TEST(Phase2Endgame, OneEmissionStepPerEmittingDriver)
{
    struct Case {
        TargetId target;
        std::vector<Bit> bits;
        std::vector<int> lines;
    };
    const std::vector<int> templateFiles = {640, 642, 643, 645, 650, 656, 657};
    const std::vector<int> repository = {640, 642, 643, 645, 652, 656, 657};
    const std::vector<int> module = {640, 645, 647};
    // LlvmBackEnd moves vnci to the module list but leaves dpt where it was. FileRepositoryEmitter
    // swaps 650 for 652, yet changes nothing once the module list applies.
    const Case cases[] = {
        {TargetId::dpt, {}, templateFiles},
        {TargetId::accel, {}, templateFiles},
        {TargetId::vnci, {}, templateFiles},
        {TargetId::dpt, {FileRepositoryEmitter}, repository},
        {TargetId::accel, {FileRepositoryEmitter}, repository},
        {TargetId::vnci, {FileRepositoryEmitter}, repository},
        {TargetId::dpt, {LlvmBackEnd}, templateFiles},
        {TargetId::vnci, {LlvmBackEnd}, module},
        {TargetId::vnci, {LlvmBackEnd, FileRepositoryEmitter}, module},
        {TargetId::llvm, {}, module},
        {TargetId::llvm, {LlvmBackEnd, FileRepositoryEmitter}, module},
        {TargetId::plc, {LlvmBackEnd, FileRepositoryEmitter}, {}},
        {TargetId::vnprv, {}, {}},
    };
    for (const Case& c : cases) {
        Driver d = makeDriver(c.target, makeEnv(c.bits))->optimizeAndEmitCodePhase2Endgame();
        EXPECT_EQ(stepsOf(d), named(c.lines)) << targetName(c.target) << " with " << c.bits.size() << " bits";
        EXPECT_EQ(d.useImmediate(), 2);
        // A length of seven picks out the two file lists, where positions 5 and 6 are the rows 656
        // and 657. The three-step module list has neither.
        if (c.lines.size() == 7) {
            EXPECT_EQ(configOf(d, 5), "DesignInspectorConfig phase=6 mode=0 enabled=0");
            EXPECT_EQ(configOf(d, 6), "DesignInspectorConfig phase=0 mode=1 enabled=0");
        }
    }
}

} // namespace

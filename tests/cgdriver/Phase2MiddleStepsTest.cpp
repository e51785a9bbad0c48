/*
 * Pins the long middle step list of phase 2 for each target, and how bits, range analysis and
 * feature switches change it. The expected lists are built by set arithmetic: dptMiddle and
 * dptBackEnd are the base, and plus() and without() derive most other targets and settings from
 * them. SwitchValues compares a driver with its own all-off list instead of a fixed one, so it
 * relies on the first test to pin that baseline. The last test looks inside the steps, at
 * composites and configurations, and confirms that listing runs nothing.
 */
#include "tests/cgdriver/DriverTestSupport.hpp"

#include "platform/codegen/pass/VncgFeatures.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace VNCG::Pass;
using namespace cgtest;

// Merges two lists and sorts the result, which works because the expected steps stand in ascending
// order of their recorded line. Duplicates are kept, so adding a row that is already present makes
// the comparison fail instead of passing unnoticed. The first list is taken by value and the
// caller's constant stays unchanged.
std::vector<int> plus(std::vector<int> lines, const std::vector<int>& added)
{
    lines.insert(lines.end(), added.begin(), added.end());
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The 63 rows up to 540 that dpt lists with everything off. A change here also reaches the lists
// derived for accel and llvm.
const std::vector<int> dptMiddle = {
    397, 399, 400, 401, 402, 405, 407, 412, 430, 431, 433, 435, 437, 438, 439, 440, 442, 443, 452, 453, 454,
    459, 461, 463, 465, 466, 468, 472, 473, 475, 476, 481, 482, 484, 486, 487, 488, 489, 490, 492, 495, 497,
    498, 499, 501, 503, 506, 507, 509, 511, 512, 514, 516, 517, 530, 531, 532, 533, 534, 536, 537, 538, 540};
// The 48 rows from 549 on. plc has none of them, and the other non-empty lists take all or part.
const std::vector<int> dptBackEnd = {
    549, 551, 553, 555, 556, 558, 560, 563, 564, 566, 567, 568, 569, 571, 573, 574, 575, 576, 577, 581, 583, 584, 585, 586,
    587, 588, 589, 590, 592, 593, 595, 597, 602, 603, 605, 608, 610, 612, 614, 615, 620, 624, 626, 628, 629, 630, 632, 633};
// The eight back-end rows that vnci leaves out with or without LlvmBackEnd. dpt, accel and llvm
// all list them.
const std::vector<int> llvmOnlyBackEnd = {563, 564, 571, 595, 605, 612, 632, 633};
// The thirteen rows that fall away on the LLVM back end, for the llvm target and for vnci with the
// LlvmBackEnd bit. They share no row with the list above, so vnci on that back end keeps 48 - 8 -
// 13 = 27.
const std::vector<int> offTheLlvmBackEnd = {551, 555, 556, 560, 583, 584, 585, 586, 587, 588, 589, 590, 608};
// Written out in full because plc has rows of its own at the end, 542 to 546, that no other target
// lists.
const std::vector<int> plcMiddle = {
    397, 399, 400, 401, 402, 407, 430, 431, 433, 435, 437, 438, 439, 440, 443, 452, 453, 454, 459, 461, 463,
    465, 466, 468, 473, 475, 476, 481, 482, 484, 486, 487, 489, 490, 492, 495, 497, 498, 506, 507, 509, 511,
    512, 514, 516, 517, 530, 531, 532, 533, 534, 536, 542, 543, 544, 545, 546};
const std::vector<int> vnciMiddle = {397, 399, 400, 401, 402, 405, 407, 433, 437, 438, 439, 440, 459, 461, 465,
                                     466, 475, 476, 481, 482, 486, 487, 488, 489, 490, 492, 497, 498, 499, 501,
                                     503, 506, 507, 511, 512, 516, 517, 530, 531, 532, 533, 534, 540};

// accel has 395 in place of 397 and no 412, which gives 63 - 2 + 1 = 62 rows.
std::vector<int> accelMiddle()
{
    return plus(without(dptMiddle, {397, 412}), {395});
}

// The driver object is a temporary that is gone when this returns; callers work with the returned
// step list.
Driver middle(TargetId t, const boost::shared_ptr<Env>& env)
{
    return makeDriver(t, env)->optimizeAndEmitCodePhase2Middle();
}

struct Case {
    TargetId target;
    std::vector<Bit> bits;
    std::vector<int> lines;
};

TEST(Phase2Middle, EverySwitchAndSettingOff)
{
    const Case cases[] = {
        {TargetId::dpt, {}, plus(dptMiddle, dptBackEnd)},
        {TargetId::accel, {}, plus(accelMiddle(), dptBackEnd)},
        {TargetId::llvm, {}, plus(without(dptMiddle, {492, 503}), without(dptBackEnd, offTheLlvmBackEnd))},
        {TargetId::plc, {}, plcMiddle},
        {TargetId::vnci, {}, plus(vnciMiddle, without(dptBackEnd, llvmOnlyBackEnd))},
        {TargetId::vnprv, {}, {}},
    };
    // Matched to cases by position, so both arrays must change together. The totals guard the list
    // arithmetic as well: llvm is (63 - 2) + (48 - 13) = 96 and vnci is 43 + (48 - 8) = 83.
    const std::size_t totals[] = {111, 110, 96, 57, 83, 0};
    std::size_t i = 0;
    for (const Case& c : cases) {
        Driver d = middle(c.target, makeEnv());
        EXPECT_EQ(stepsOf(d), named(c.lines)) << targetName(c.target);
        EXPECT_EQ(d.steps().size(), totals[i++]) << targetName(c.target);
        EXPECT_EQ(d.useImmediate(), 2);
        // vnprv lists nothing, and at(4) would throw on its empty list. In the other lists the
        // fifth step is the common transforms composite, also where 395 replaces 397.
        if (!d.empty()) {
            EXPECT_EQ(stepsOf(d).at(4), "402 VNCG.CommonTransformsComposite");
        }
    }
}

TEST(Phase2Middle, AccelerationBackEndFoldingAndRangeAnalysis)
{
    // The rows that ExpressionFolding adds for dpt, accel, plc and vnci alike. Each case then adds
    // its own extras: 416, 422 and 425 for dpt and accel, 422 for plc, 425 for vnci.
    const std::vector<int> folding = {418, 419, 420, 427, 446};
    // AccelTarget swaps 397 for 395 in llvm and vnci, and takes 412 from llvm too, while dpt
    // ignores both AccelTarget and LlvmBackEnd. CommentGeneration adds 579 for dpt but nothing for
    // plc, which has no back-end rows.
    const Case cases[] = {
        {TargetId::llvm, {AccelTarget},
         plus(without(dptMiddle, {397, 412, 492, 503}), plus({395}, without(dptBackEnd, offTheLlvmBackEnd)))},
        {TargetId::vnci, {AccelTarget}, plus(plus(without(vnciMiddle, {397}), {395}), without(dptBackEnd, llvmOnlyBackEnd))},
        {TargetId::vnci, {LlvmBackEnd},
         plus(without(vnciMiddle, {492, 503}), without(dptBackEnd, plus(llvmOnlyBackEnd, offTheLlvmBackEnd)))},
        {TargetId::dpt, {LlvmBackEnd, AccelTarget}, plus(dptMiddle, dptBackEnd)},
        {TargetId::dpt, {ExpressionFolding}, plus(plus(dptMiddle, dptBackEnd), plus(folding, {416, 422, 425}))},
        {TargetId::accel, {ExpressionFolding}, plus(plus(accelMiddle(), dptBackEnd), plus(folding, {416, 422, 425}))},
        {TargetId::plc, {ExpressionFolding}, plus(plcMiddle, plus(folding, {422}))},
        {TargetId::vnci, {ExpressionFolding},
         plus(plus(vnciMiddle, without(dptBackEnd, llvmOnlyBackEnd)), plus(folding, {425}))},
        {TargetId::dpt, {CommentGeneration}, plus(plus(dptMiddle, dptBackEnd), {579})},
        {TargetId::plc, {CommentGeneration}, plcMiddle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepsOf(middle(c.target, makeEnv(c.bits))), named(c.lines))
            << targetName(c.target) << " with " << c.bits.size() << " bits";
    }

    // Range analysis, read once after the common transforms, also removes the rows of 405, 416,
    // 425 and, where the driver tests it, 626.
    const Case ranged[] = {
        {TargetId::dpt, {ExpressionFolding},
         without(plus(plus(dptMiddle, dptBackEnd), plus(folding, {422})), {405, 626})},
        {TargetId::llvm, {ExpressionFolding},
         without(plus(plus(without(dptMiddle, {492, 503}), without(dptBackEnd, offTheLlvmBackEnd)), plus(folding, {422})),
                 {405})},
        {TargetId::vnci, {}, without(plus(vnciMiddle, without(dptBackEnd, llvmOnlyBackEnd)), {405, 626})},
        {TargetId::vnci, {LlvmBackEnd},
         without(plus(without(vnciMiddle, {492, 503}), without(dptBackEnd, plus(llvmOnlyBackEnd, offTheLlvmBackEnd))),
                 {405})},
    };
    for (const Case& c : ranged) {
        // The drivers on the LLVM back end keep 626 under range analysis, so their rows remove 405
        // alone. With folding on, dpt and llvm are left with the five shared rows and 422.
        auto env = makeEnv(c.bits);
        env->context().setRangeAnalysisMode(true);
        EXPECT_EQ(stepsOf(middle(c.target, env)), named(c.lines)) << targetName(c.target) << " with range analysis";
        // Once by the common transforms (their line 118), once for the rest of the phase.
        EXPECT_EQ(env->context().rangeAnalysisReads(), 2) << targetName(c.target);
    }
}

TEST(Phase2Middle, SwitchValues)
{
    // The eight integers are positional and follow the order of the members, one per switch. The
    // -1 rows separate the kinds of test: memcpy and inter-procedural dead code act on any
    // non-zero value tried here, while return by value and prune ignore -1 and act on 1. Rows 521
    // and 528 come with either module switch and are not doubled when both are on.
    struct Setting {
        const char* why;
        TargetId target;
        std::vector<Bit> bits;
        int interProc, memcpy, returnByValue, size1, prune, useIR, modRef, globalReuse;
        std::vector<int> added, removed;
    } settings[] = {
        {"inter-procedural dead code at -1", TargetId::dpt, {}, -1, 0, 0, 0, 0, 0, 0, 0, {457}, {459}},
        {"memcpy at -1", TargetId::dpt, {}, 0, -1, 0, 0, 0, 0, 0, 0, {449}, {}},
        {"memcpy for vnci", TargetId::vnci, {}, 0, 1, 0, 0, 0, 0, 0, 0, {449}, {}},
        {"memcpy never for plc", TargetId::plc, {}, 0, 1, 0, 0, 0, 0, 0, 0, {}, {}},
        {"return by value at -1", TargetId::dpt, {}, 0, 0, -1, 0, 0, 0, 0, 0, {}, {}},
        {"return by value at 1", TargetId::llvm, {}, 0, 0, 1, 0, 0, 0, 0, 0, {409}, {}},
        {"prune at -1", TargetId::dpt, {}, 0, 0, 0, 0, -1, 0, 0, 0, {}, {}},
        {"size-1 types only", TargetId::dpt, {}, 0, 0, 0, 1, 0, 0, 0, 0, {521, 523, 528}, {}},
        {"module types only", TargetId::dpt, {}, 0, 0, 0, 0, 1, 0, 0, 0, {521, 526, 528}, {}},
        {"both module switches", TargetId::plc, {}, 0, 0, 0, 1, 1, 0, 0, 0, {521, 523, 526, 528}, {}},
        {"size-1 types mean nothing to llvm", TargetId::llvm, {}, 0, 0, 0, 1, 0, 0, 0, 0, {}, {}},
        {"vnci on the llvm back end", TargetId::vnci, {LlvmBackEnd}, 0, 0, 0, 1, 0, 0, 0, 0, {}, {}},
        {"vnci off it", TargetId::vnci, {}, 0, 0, 0, 1, 0, 0, 0, 0, {521, 523, 528}, {}},
        {"model init code in the IR", TargetId::accel, {}, 0, 0, 0, 0, 0, 1, 0, 0, {617, 618, 622}, {}},
        {"mod-ref for globals to locals", TargetId::vnci, {}, 0, 0, 0, 0, 0, 0, 1, 0, {478, 599}, {}},
        {"mod-ref, plc", TargetId::plc, {}, 0, 0, 0, 0, 0, 0, 1, 0, {478}, {}},
        {"global reuse", TargetId::plc, {}, 0, 0, 0, 0, 0, 0, 0, 1, {470}, {}},
        {"no global reuse for vnci", TargetId::vnci, {}, 0, 0, 0, 0, 0, 0, 0, 1, {}, {}},
    };
    for (const Setting& s : settings) {
        // These guards stay alive to the end of the iteration, because the driver with the
        // switches on is built last.
        vnfeature::ScopedValue a(*VNFEAT_vncgUseInterProcDeadCode, s.interProc);
        vnfeature::ScopedValue b(*VNFEAT_Memcpy, s.memcpy);
        vnfeature::ScopedValue c(*VNFEAT_XCGCGSubsysReturnByValue, s.returnByValue);
        vnfeature::ScopedValue d(*VNFEAT_RemoveSize1MatrixTypes, s.size1);
        vnfeature::ScopedValue e(*VNFEAT_XCGCGPruneModuleTypes, s.prune);
        vnfeature::ScopedValue f(*VNFEAT_UseIRModelInitCode, s.useIR);
        vnfeature::ScopedValue g(*VNFEAT_ModRefForGlobalsToLocals, s.modRef);
        vnfeature::ScopedValue h(*VNFEAT_VantricGlobalReuse, s.globalReuse);
        // Builds the baseline with the same target and bits but all eight switches at 0. The inner
        // guards end with the lambda, so the row's own values must be back in force before the
        // second driver is built.
        const auto offSteps = [&] {
            vnfeature::ScopedValue none[] = {
                {*VNFEAT_vncgUseInterProcDeadCode, 0}, {*VNFEAT_Memcpy, 0}, {*VNFEAT_XCGCGSubsysReturnByValue, 0},
                {*VNFEAT_RemoveSize1MatrixTypes, 0},   {*VNFEAT_XCGCGPruneModuleTypes, 0}, {*VNFEAT_UseIRModelInitCode, 0},
                {*VNFEAT_ModRefForGlobalsToLocals, 0}, {*VNFEAT_VantricGlobalReuse, 0}};
            std::vector<int> lines;
            const Driver off = middle(s.target, makeEnv(s.bits));
            for (const auto& step : off.steps()) {
                lines.push_back(step.record.line);
            }
            return lines;
        }();
        const Driver on = middle(s.target, makeEnv(s.bits));
        // Additions are merged before removals, so the row for inter-procedural dead code reads as
        // 457 in, 459 out.
        EXPECT_EQ(stepsOf(on), named(without(plus(offSteps, s.added), s.removed))) << s.why;
    }
}

TEST(Phase2Middle, CompositesHoldTheDriversOwnLists)
{
    vnfeature::ScopedValue memcpy(*VNFEAT_Memcpy, 1);
    auto env = makeEnv({ExpressionFolding});
    env->setFixptPrefix("m_");
    auto driver = makeDriver(TargetId::dpt, env);
    Driver d = driver->optimizeAndEmitCodePhase2Middle();
    // Holds pointers into the steps of d, so d has to stay alive and unchanged while the map is
    // used. at() throws for a row that is not listed, rather than inserting a null pointer.
    std::map<int, const Driver::Step*> byLine;
    for (const auto& s : d.steps()) {
        byLine[s.record.line] = &s;
    }
    // The composite must equal what the driver itself builds with the env's prefix, which shows
    // that "m_" is passed on and not replaced by a default.
    EXPECT_EQ(byLine.at(402)->composite->listing(), driver->commonTransformsToOptimizeAndEmitCode("m_").listing());
    EXPECT_EQ(byLine.at(449)->composite->listing(), memcpyMemsetOf(*driver).listing());
    EXPECT_EQ(stepsOf(*byLine.at(446)->composite).size(), 4U);
    EXPECT_EQ(byLine.at(419)->kind, Driver::Step::Kind::Scope);
    EXPECT_EQ(byLine.at(412)->config->describe(), "CacheGlobalRefsExprConfig");
    EXPECT_EQ(byLine.at(472)->config->describe(), "CacheGlobalRefsNormalConfig");
    EXPECT_EQ(byLine.at(608)->config->describe(), "DesignInspectorConfig phase=5 mode=0 enabled=0");
    EXPECT_EQ(byLine.at(633)->config->describe(), "FixptLoweringConfig prefix=m_");
    // Building the lists, nested ones included, must not run any step.
    EXPECT_TRUE(env->runLog().empty());

    Driver plc = makeDriver(TargetId::plc, env)->optimizeAndEmitCodePhase2Middle();
    // Counted from the end because folding adds rows further up: plc closes with 542 to 546, so
    // the fifth from last is 542.
    EXPECT_EQ(configOf(plc, plc.steps().size() - 5), "FixptLoweringConfig prefix=m_");
}

} // namespace

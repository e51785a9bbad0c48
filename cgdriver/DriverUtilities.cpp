/*
 * Wraps the adding of transforms to a driver, so that callers pass plain values and the matching
 * config object is built here. One group of functions adds a single transform to a driver supplied
 * by the caller and returns the resulting query. The other group builds a new driver holding a
 * short fixed sequence, which the caller adds to its own list as a composite. Sequences may nest,
 * as when RunFixptLowering takes in the one from CreateFixpt. CoreExprFolding is the exception
 * that can also execute its sequence, when the caller asks for a change count.
 */
#include "cgdriver/DriverUtilities.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "messages/FileStatics.hpp"
#include "platform/codegen/pass/BooleanFlagConfig.hpp"
#include "platform/codegen/pass/CacheGlobalRefsExprConfig.hpp"
#include "platform/codegen/pass/CacheGlobalRefsNormalConfig.hpp"
#include "platform/codegen/pass/DesignInspectorConfig.hpp"
#include "platform/codegen/pass/Env.hpp"
#include "platform/codegen/pass/FixptLoweringConfig.hpp"
#include "platform/codegen/pass/VncgFeatures.hpp"
#include "platform/codegen/pass/configXCGFoldExpression.hpp"

#include <boost/make_shared.hpp>

namespace VNCG::Pass {

namespace {

// Each call makes its own config, so two transforms added with the same flag share no state. The
// flag is passed on unchanged; a function that needs the opposite sense, such as
// AlgorithmLoweringInline, inverts it before calling.
DriverQuery addFlagged(Driver* driver, const char* name, bool flag, const TransformTraceability& record)
{
    return driver->addTransform(name, boost::make_shared<BooleanFlagConfig>(flag), record);
}

// Common start of the sequences below that are always given services. CoreExprFolding does not use
// it, because it asks doesDriverNeedServices instead.
Driver compositeDriver(const boost::shared_ptr<Env>& env)
{
    return Driver(env, UseImmediate{2}, AddServices{1});
}

} // namespace

// The file is fixed and only the line varies, even for callers in other source files:
// utilRecord(130) in the constant folding loop also refers to utilTraceFile. The number is a plain
// argument, so it does not follow when code moves.
TransformTraceability DriverUtilities::utilRecord(std::int32_t line)
{
    return TransformTraceability{utilTraceFile, line};
}

// The phase is set to id 0 here because the caller chooses only the mode and the switch.
// RunAnalysis is the counterpart: it takes the phase and fixes the mode at id 0 and the switch at
// false. Both fill the same config type, so the transform name tells the two requests apart.
DriverQuery DriverUtilities::SetEnabled(Driver* driver, Env*, const TransformTraceability& record,
                                        Config::TypeManager<bool> enable,
                                        Config::TypeManager<CG::analysis::DesignInspectorModeId> mode)
{
    auto config = boost::make_shared<DesignInspectorConfig>();
    config->phase = CG::analysis::InspectorPhaseId{0};
    config->mode = mode;
    config->enabled = enable.get();
    return driver->addTransform("VNCG.DesignInspector.enable", config, record);
}

DriverQuery DriverUtilities::RunAnalysis(Driver* driver, Env*, const TransformTraceability& record,
                                         Config::TypeManager<CG::analysis::InspectorPhaseId> phase)
{
    auto config = boost::make_shared<DesignInspectorConfig>();
    config->phase = phase;
    config->mode = CG::analysis::DesignInspectorModeId{0};
    config->enabled = false;
    return driver->addTransform("VNCG.DesignInspector.runAnalysis", config, record);
}

DriverQuery DriverUtilities::ConstantFoldUD(Driver* driver, Env*, const TransformTraceability& record, bool flag)
{
    return addFlagged(driver, "CGIR.ConstantFoldUD", flag, record);
}

DriverQuery DriverUtilities::CacheGlobalRefs(Driver* driver, Env* env, const TransformTraceability& record,
                                             CG::transform::CacheGlobalRefs::CachingMod mode)
{
    switch (mode) {
    case CG::transform::CacheGlobalRefs::Expr:
        return driver->addTransform("VNCG.CacheGlobalRefs", boost::make_shared<CacheGlobalRefsExprConfig>(env),
                                    record);
    case CG::transform::CacheGlobalRefs::Normal:
        return driver->addTransform("VNCG.CacheGlobalRefs", boost::make_shared<CacheGlobalRefsNormalConfig>(env),
                                    record);
    }
    // Reached when the mode matches neither case: no transform is added, and the caller gets a
    // default-built query.
    return DriverQuery{};
}

DriverQuery DriverUtilities::RaiseShiftOps(Driver* driver, Env*, const TransformTraceability& record,
                                           const std::string& fixptPrefix)
{
    return driver->addTransform("VNCG.RaiseShiftOps", boost::make_shared<FixptLoweringConfig>(fixptPrefix), record);
}

DriverQuery DriverUtilities::AlgorithmLoweringInline(Driver* driver, Env*, const TransformTraceability& record, bool a,
                                                     bool b)
{
    // The flag is true only when a and b are both false; either one being true turns it off.
    return addFlagged(driver, "VNCG.AlgorithmLoweringInline", !(a || b), record);
}

DriverQuery DriverUtilities::BackFolding(Driver* driver, Env*, const TransformTraceability& record, bool flag)
{
    return addFlagged(driver, "VNCG.back_folding", flag, record);
}

DriverQuery DriverUtilities::StructExplosion(Driver* driver, Env*, const TransformTraceability& record, bool flag)
{
    return addFlagged(driver, "VNCG.StructExplosion", flag, record);
}

DriverQuery DriverUtilities::Globals2Locals(Driver* driver, Env*, const TransformTraceability& record, bool flag)
{
    return addFlagged(driver, "VNCG.globals2locals", flag, record);
}

DriverQuery DriverUtilities::ConvertIfSameCondition(Driver* driver, Env*, const TransformTraceability& record,
                                                    bool flag)
{
    return addFlagged(driver, "CGIR.ConvertIfWithIdenticalCondition", flag, record);
}

// This overload leaves force and inlineConstMatrixAndFixpt as the config's constructor set them.
// The one with four options writes all of them.
DriverQuery DriverUtilities::InlineConst(Driver* driver, Env*, const TransformTraceability& record,
                                         InlineConstConfig::DevectorizeStepConst&& step,
                                         InlineConstConfig::DevectorizeUniformConst&& uniform)
{
    auto config = boost::make_shared<InlineConstConfig>();
    // Only the value 1 switches an option on; 0, 2 or -1 all give false. The other option wrappers
    // in these functions are read in the same way.
    config->devectorizeStepConst = step.value == 1;
    config->devectorizeUniformConst = uniform.value == 1;
    return driver->addTransform("VNCG.InlineConst", config, record);
}

DriverQuery DriverUtilities::InlineConst(Driver* driver, Env*, const TransformTraceability& record,
                                         InlineConstConfig::Force&& force,
                                         InlineConstConfig::InlineConstMatrixAndFixpt&& matrixAndFixpt,
                                         InlineConstConfig::DevectorizeStepConst&& step,
                                         InlineConstConfig::DevectorizeUniformConst&& uniform)
{
    auto config = boost::make_shared<InlineConstConfig>();
    config->force = force.value == 1;
    config->inlineConstMatrixAndFixpt = matrixAndFixpt.value == 1;
    config->devectorizeStepConst = step.value == 1;
    config->devectorizeUniformConst = uniform.value == 1;
    return driver->addTransform("VNCG.InlineConst", config, record);
}

DriverQuery DriverUtilities::AlgorithmLowering(Driver* driver, Env* env, const TransformTraceability& record,
                                               const std::string& fixptPrefix,
                                               AlgorithmLoweringConfig::IsLowerForPrv&& prv,
                                               AlgorithmLoweringConfig::LowerAlgIntrinsics&& intrinsics,
                                               AlgorithmLoweringConfig::CodingPLCCodegen&& plc)
{
    return driver->addTransform(
        "VNCG.AlgorithmLowering",
        generateConfig(env, fixptPrefix, std::move(prv), std::move(intrinsics), std::move(plc)), record);
}

// Without the intrinsics argument the shorter generateConfig is chosen, and lowerAlgIntrinsics
// keeps the config's initial value. That is not the same as passing 0, which would write false.
DriverQuery DriverUtilities::AlgorithmLowering(Driver* driver, Env* env, const TransformTraceability& record,
                                               const std::string& fixptPrefix,
                                               AlgorithmLoweringConfig::IsLowerForPrv&& prv,
                                               AlgorithmLoweringConfig::CodingPLCCodegen&& plc)
{
    return driver->addTransform("VNCG.AlgorithmLowering",
                                generateConfig(env, fixptPrefix, std::move(prv), std::move(plc)), record);
}

Driver DriverUtilities::CoreExprFolding(const boost::shared_ptr<Env>& env, std::int32_t* changeCount)
{
    Driver driver(env, UseImmediate{2}, AddServices{Driver::doesDriverNeedServices(env)});
    // Both folding steps share this config, so its change count covers the two together. The
    // peephole steps between and after them get no config, and their changes are not part of the
    // number.
    auto config = boost::make_shared<configXCGFoldExpression>(env);
    driver.addTransform("VNCG.ExpressionFolding1", config, utilRecord(107));
    driver.addTransform("VNCG.xcgcg_peephole", utilRecord(108));
    driver.addTransform("VNCG.ExpressionFolding2", config, utilRecord(109));
    driver.addTransform("VNCG.xcgcg_peephole", utilRecord(110));
    // The count is read only after execute and flush, since before them the steps may not have run
    // and the number would be too low. Without a counter the driver is returned with its steps
    // merely listed, for the caller to run.
    if (changeCount != nullptr) {
        driver.execute("Run Expression Folding", utilRecord(112));
        driver.flush();
        *changeCount = config->getChangeCount();
    }
    return driver;
}

Driver DriverUtilities::CreateFixpt(const boost::shared_ptr<Env>& env, const std::string& fixptPrefix)
{
    Driver driver = compositeDriver(env);
    // The flag is true only for a switch value above 0. The step itself is listed either way, and
    // so is its counterpart after VNCG.Fixpt, so the sequence has three steps whatever the switch
    // says.
    driver.addTransform("VNCG.AddRangeForSymbolicSizeExpr",
                        boost::make_shared<BooleanFlagConfig>(VNFEAT_ReplaceSymbDivByDummyCallExpr->value() > 0),
                        utilRecord(161));
    driver.addTransform("VNCG.Fixpt", boost::make_shared<FixptLoweringConfig>(fixptPrefix), utilRecord(163));
    driver.addTransform("VNCG.RemoveRangeForSymbolicSizeExpr", utilRecord(164));
    return driver;
}

// The order matters: the two EmulateLong steps enclose the rest, the conversion to classic form
// comes before its type check, and the fixpoint steps follow as a nested composite. The prefix is
// only handed through to CreateFixpt.
Driver DriverUtilities::RunFixptLowering(const boost::shared_ptr<Env>& env, const std::string& fixptPrefix)
{
    Driver driver = compositeDriver(env);
    driver.addTransform("VNCG.EmulateLongInit", utilRecord(171));
    driver.addTransform("VNCG.Core2Classic", utilRecord(172));
    driver.addTransform("VNCG.Core2ClassicTypeCheck", utilRecord(173));
    driver.add(CreateFixpt(env, fixptPrefix), "VNCG.CreateFixptComposite", utilRecord(174));
    driver.addTransform("VNCG.EmulateLongTerm", utilRecord(175));
    return driver;
}

Driver DriverUtilities::MatrixFlattening(const boost::shared_ptr<Env>& env, bool flatten)
{
    Driver driver = compositeDriver(env);
    // When flatten is false the caller gets a valid driver without steps and can add it like any
    // other. CommonTransformSteps relies on this to keep two places for the flattening and fill
    // one of them.
    if (flatten) {
        driver.addTransform("CGIR.MatrixFlattening", utilRecord(191));
        driver.addTransform("VNCG.xcgcg_peephole", utilRecord(200));
        driver.addTransform("CGIR.ConstantDevectorize", utilRecord(209));
    }
    return driver;
}

Driver DriverUtilities::NormalizeLoops(const boost::shared_ptr<Env>& env)
{
    Driver driver = compositeDriver(env);
    boost::shared_ptr<Config> none;
    // The predicate is asked while the sequence is being built, with a null config, so a setting
    // changed later does not alter the list. If it says no, the peephole step is dropped too, as
    // it is there to follow the normalization.
    if (driver.evaluatePredicate("CGIR.NormalizeLoops", none)) {
        driver.addTransform("CGIR.NormalizeLoops", utilRecord(220));
        driver.addTransform("CGIR.PeepholeCore", utilRecord(221));
    }
    return driver;
}

Driver DriverUtilities::RaiseForScope(const boost::shared_ptr<Env>& env)
{
    Driver driver = compositeDriver(env);
    // Raising comes first, so that loops left empty by it are still present for the removal step
    // to find.
    driver.addTransform("CGIR.RaiseForLoop", utilRecord(240));
    driver.addTransform("VNCG.XCGRemoveEmptyLoops", utilRecord(244));
    return driver;
}

// Builds a fresh config for each call, so what one AlgorithmLowering step does to its options
// cannot reach another. The prefix goes in through the constructor, the three options are written
// afterwards.
boost::shared_ptr<AlgorithmLoweringConfig> generateConfig(Env*, const std::string& fixptPrefix,
                                                          AlgorithmLoweringConfig::IsLowerForPrv&& prv,
                                                          AlgorithmLoweringConfig::LowerAlgIntrinsics&& intrinsics,
                                                          AlgorithmLoweringConfig::CodingPLCCodegen&& plc)
{
    auto config = boost::make_shared<AlgorithmLoweringConfig>(fixptPrefix);
    config->isLowerForPrv = prv.value == 1;
    config->lowerAlgIntrinsics = intrinsics.value == 1;
    config->codingPLCCodegen = plc.value == 1;
    return config;
}

boost::shared_ptr<AlgorithmLoweringConfig> generateConfig(Env*, const std::string& fixptPrefix,
                                                          AlgorithmLoweringConfig::IsLowerForPrv&& prv,
                                                          AlgorithmLoweringConfig::CodingPLCCodegen&& plc)
{
    auto config = boost::make_shared<AlgorithmLoweringConfig>(fixptPrefix);
    config->isLowerForPrv = prv.value == 1;
    config->codingPLCCodegen = plc.value == 1;
    return config;
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();

#pragma once
// Utilities shared by the target drivers. The single-step utilities build one transform's
// configuration and add the transform to the caller's driver with the caller's record; the
// composite builders return a small driver whose steps carry "util" records, which the caller
// appends as one named step.

#include "platform/codegen/cg/CacheGlobalRefs.hpp"
#include "platform/codegen/cg/DesignInspectorIds.hpp"
#include "platform/codegen/pass/AlgorithmLoweringConfig.hpp"
#include "platform/codegen/pass/Config.hpp"
#include "platform/codegen/pass/Driver.hpp"
#include "platform/codegen/pass/InlineConstConfig.hpp"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace VNCG::Pass {

class Env;

class DriverUtilities {
public:
    // The traceability file of the steps inside the composites built here.
    static constexpr const char* utilTraceFile = "util";
    static TransformTraceability utilRecord(std::int32_t line);

    static DriverQuery SetEnabled(Driver* driver, Env* env, const TransformTraceability& record,
                                  Config::TypeManager<bool> enable = false,
                                  Config::TypeManager<CG::analysis::DesignInspectorModeId> mode =
                                      CG::analysis::DesignInspectorModeId{0});
    static DriverQuery RunAnalysis(Driver* driver, Env* env, const TransformTraceability& record,
                                   Config::TypeManager<CG::analysis::InspectorPhaseId> phase =
                                       CG::analysis::InspectorPhaseId{0});
    static DriverQuery ConstantFoldUD(Driver* driver, Env* env, const TransformTraceability& record, bool flag);
    static DriverQuery CacheGlobalRefs(Driver* driver, Env* env, const TransformTraceability& record,
                                       CG::transform::CacheGlobalRefs::CachingMod mode);
    static DriverQuery RaiseShiftOps(Driver* driver, Env* env, const TransformTraceability& record,
                                     const std::string& fixptPrefix);
    static DriverQuery AlgorithmLoweringInline(Driver* driver, Env* env, const TransformTraceability& record, bool a,
                                               bool b);
    static DriverQuery BackFolding(Driver* driver, Env* env, const TransformTraceability& record, bool flag);
    static DriverQuery StructExplosion(Driver* driver, Env* env, const TransformTraceability& record, bool flag);
    static DriverQuery Globals2Locals(Driver* driver, Env* env, const TransformTraceability& record, bool flag);
    static DriverQuery ConvertIfSameCondition(Driver* driver, Env* env, const TransformTraceability& record,
                                              bool flag);
    static DriverQuery InlineConst(Driver* driver, Env* env, const TransformTraceability& record,
                                   InlineConstConfig::DevectorizeStepConst&& step,
                                   InlineConstConfig::DevectorizeUniformConst&& uniform);
    static DriverQuery InlineConst(Driver* driver, Env* env, const TransformTraceability& record,
                                   InlineConstConfig::Force&& force,
                                   InlineConstConfig::InlineConstMatrixAndFixpt&& matrixAndFixpt,
                                   InlineConstConfig::DevectorizeStepConst&& step,
                                   InlineConstConfig::DevectorizeUniformConst&& uniform);
    static DriverQuery AlgorithmLowering(Driver* driver, Env* env, const TransformTraceability& record,
                                         const std::string& fixptPrefix, AlgorithmLoweringConfig::IsLowerForPrv&& prv,
                                         AlgorithmLoweringConfig::LowerAlgIntrinsics&& intrinsics,
                                         AlgorithmLoweringConfig::CodingPLCCodegen&& plc);
    static DriverQuery AlgorithmLowering(Driver* driver, Env* env, const TransformTraceability& record,
                                         const std::string& fixptPrefix, AlgorithmLoweringConfig::IsLowerForPrv&& prv,
                                         AlgorithmLoweringConfig::CodingPLCCodegen&& plc);

    // Composites. CoreExprFolding with a count pointer also runs its folding at once and stores the
    // number of changes through the pointer.
    static Driver CoreExprFolding(const boost::shared_ptr<Env>& env, std::int32_t* changeCount = nullptr);
    static Driver CreateFixpt(const boost::shared_ptr<Env>& env, const std::string& fixptPrefix);
    static Driver RunFixptLowering(const boost::shared_ptr<Env>& env, const std::string& fixptPrefix);
    static Driver MatrixFlattening(const boost::shared_ptr<Env>& env, bool flatten);
    static Driver NormalizeLoops(const boost::shared_ptr<Env>& env);
    static Driver RaiseForScope(const boost::shared_ptr<Env>& env);
};

// The algorithm-lowering configuration: the prefix copied in, each given option's flag set to
// whether the option is 1, the rest at their creation values.
boost::shared_ptr<AlgorithmLoweringConfig> generateConfig(Env* env, const std::string& fixptPrefix,
                                                          AlgorithmLoweringConfig::IsLowerForPrv&& prv,
                                                          AlgorithmLoweringConfig::LowerAlgIntrinsics&& intrinsics,
                                                          AlgorithmLoweringConfig::CodingPLCCodegen&& plc);
boost::shared_ptr<AlgorithmLoweringConfig> generateConfig(Env* env, const std::string& fixptPrefix,
                                                          AlgorithmLoweringConfig::IsLowerForPrv&& prv,
                                                          AlgorithmLoweringConfig::CodingPLCCodegen&& plc);

} // namespace VNCG::Pass

/*
 * Wires a small diagram around one integrator in a constructor, then lets a test drive it hit by
 * hit and look inside. RunSetup carries the choices; DintgRun turns them into parameters,
 * evaluates them, connects and sizes the ports, compiles, propagates types under a recording
 * context and initialises a stepper. After that, step() writes the source outputs, runs one hit
 * and copies the result, while state(), dwork() and sat() read what that hit left behind. The
 * order matters: parameters come before evaluation, widths and types before compiling, and
 * post-propagation work before the execution blocks.
 */
#pragma once
// A compiled and stepped integrator: source (and reset source) -> DTI -> Out1 (and Out2 on the
// saturation port), set up after propagation, given execution blocks and a stepper, initialised.

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnElapsedTimeService.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace dintgtest {

// An elapsed-time service with a fixed answer.
class FixedElapsedTime final : public vnElapsedTimeService {
public:
    FixedElapsedTime(double time, int bits, std::uint32_t counter) : mTime(time), mBits(bits), mCounter(counter) {}
    // The bit count doubles as the switch: 0 bits reports no counter, and another width reports
    // one, whichever block asks.
    bool isElapsedTimeCounter(const VNBlock*) const override { return mBits != 0; }
    // Both results are written without a test, so the caller must pass valid pointers.
    void getElapsedTimeCounter(const VNBlock*, std::uint32_t* value, int* bits) const override
    {
        *value = mCounter;
        *bits = mBits;
    }
    double getElapsedTime(const VNBlock*) const override { return mTime; }

private:
    double mTime;
    int mBits;
    std::uint32_t mCounter;
};

// The choice fields hold stored values, so method 1 is Backward Euler and 0 is Forward Euler. The
// defaults describe a scalar double run with no reset, no limits and no extra ports.
struct RunSetup {
    int method = 1;             // "IntegratorMethod"
    int icSetting = 0;          // "InitialConditionSetting": 0 State, 1 Output
    int reset = 0;              // "ExternalReset"
    // This also selects how step() writes the reset values: 8 as 0/1 bytes, 2 as signed char,
    // other values as double.
    int resetType = 0;          // data type of the reset source
    bool limit = false;         // "LimitOutput"
    double upper = 0.5;
    double lower = -0.5;
    bool satPort = false;       // "ShowSaturationPort"
    std::vector<double> gain{2.0};
    double ic = 0.0;
    int width = 1;              // of the input and the state
    int inputWidth = 0;         // of the input when it differs (0: width)
    int resetWidth = 1;
    int type = 0;               // of the signal source: double or single
    double period = 0.1;
    bool externalIC = false;    // "InitialConditionSource" external, fed by IcSrc
    bool triggered = false;     // the block runs without a positive finite period (elapsed-time weighting)
    bool consistentInit = false; // the engine asks for consistent output-port initialisation
    VnCovMethod covMethod = nullptr; // instruments the block for coverage through this method
    int rndMeth = 3;            // "RndMeth" (stored value: 3 Floor)
    bool saturateOnOverflow = false; // "SaturateOnIntegerOverflow"
    const char* outType = nullptr;   // "OutDataTypeStr" (null: the internal rule)
};

class DintgRun {
public:
    explicit DintgRun(const RunSetup& setup)
        : mSetup(setup), contexts(), host(u"m"), b(host.builder()), src(b.block(CONSTANT_BLOCK, u"Src", 0, 1)),
          dti(dynamic_cast<DiscreteIntegratorBlock&>(b.add(DISCRETEINTEGRATOR_BLOCK, u"DTI", 1, 1)))
    {
        using Prm = DiscreteIntegratorBlockPrmDescs;
        // Scripted before the first parameter is set, so that queries made during evaluation,
        // compilation and initialisation get this answer. When the flag is off nothing is scripted
        // and the context's own answer stands.
        if (setup.consistentInit) {
            b.blockContext().rec.answer<bool>("getConsistentOutportInitialization", true);
        }
        dti.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, setup.method);
        dti.setGrEnumParamValue(Prm::INITIAL_CONDITION_SETTING, setup.icSetting);
        dti.setGrEnumParamValue(Prm::EXTERNAL_RESET, setup.reset);
        dti.setGrBooleanParamValue(Prm::LIMIT_OUTPUT, setup.limit);
        dti.setGrBooleanParamValue(Prm::SHOW_SATURATION_PORT, setup.satPort);
        dti.setGrEnumParamValue(Prm::INITIAL_CONDITION_SOURCE, setup.externalIC ? 1 : 0);
        dti.setGrEnumParamValue(Prm::RND_METH, setup.rndMeth);
        dti.setGrBooleanParamValue(Prm::SATURATE_ON_INTEGER_OVERFLOW, setup.saturateOnOverflow);
        // Values go in already evaluated, without passing through expression text: a gain of {1,
        // 2} becomes a 1-by-2 double row.
        dxArray* g = dxCreateDoubleMatrix(1, setup.gain.size());
        std::copy(setup.gain.begin(), setup.gain.end(), dxGetPr(g));
        dti.setEvaledDlgPrmValue("gainval", g);
        dti.setEvaledDlgPrmValue("InitialCondition", dxCreateDoubleScalar(setup.ic));
        dti.setEvaledDlgPrmValue("UpperSaturationLimit", dxCreateDoubleScalar(setup.upper));
        dti.setEvaledDlgPrmValue("LowerSaturationLimit", dxCreateDoubleScalar(setup.lower));
        if (setup.outType != nullptr) {
            dti.setGrPrmValue(Prm::OUT_DATA_TYPE_STR, setup.outType);
        }
        // Evaluation reads the choices and values set above, so they must all be in place by now.
        // Wiring follows, because the extra ports used below depend on those choices.
        dti.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
        dti.InitOrCheckPreCompileData();
        out = &b.add(OUTPORT_BLOCK, u"Out1", 1, 0);
        b.connect(src, 0, dti, 0);
        b.connect(dti, 0, *out, 0);
        // With width 3 and inputWidth 1, the source and input 0 are 1 wide while output 0 and Out1
        // are 3 wide; with inputWidth 0 all four are 3 wide.
        const int inputWidth = setup.inputWidth > 0 ? setup.inputWidth : setup.width;
        b.setWidth(src, false, 0, inputWidth);
        b.setWidth(dti, true, 0, inputWidth);
        b.setWidth(dti, false, 0, setup.width);
        b.setWidth(*out, true, 0, setup.width);
        if (setup.reset != 0) {
            rst = &b.block(CONSTANT_BLOCK, u"Rst", 0, 1);
            b.connect(*rst, 0, dti, 1);
            rst->setPreCompBlockRateSpec(setup.period, 0.0);
            rst->setPreCompOutputPortDataType(0, setup.resetType);
            b.setWidth(*rst, false, 0, setup.resetWidth);
            b.setWidth(dti, true, 1, setup.resetWidth);
        }
        if (setup.externalIC) {
            icSrc = &b.block(CONSTANT_BLOCK, u"IcSrc", 0, 1);
            // The reset port takes index 1 when present and pushes the initial condition to 2;
            // without it the initial condition is input 1.
            const int port = setup.reset != 0 ? 2 : 1;
            b.connect(*icSrc, 0, dti, port);
            icSrc->setPreCompBlockRateSpec(setup.period, 0.0);
            icSrc->setPreCompOutputPortDataType(0, setup.type);
            b.setWidth(*icSrc, false, 0, setup.width);
            b.setWidth(dti, true, port, setup.width);
        }
        if (setup.satPort) {
            satOut = &b.add(OUTPORT_BLOCK, u"Out2", 1, 0);
            b.connect(dti, 1, *satOut, 0);
            b.setWidth(dti, false, 1, setup.width);
            b.setWidth(*satOut, true, 0, setup.width);
        }
        src.setPreCompBlockRateSpec(setup.period, 0.0);
        src.setPreCompOutputPortDataType(0, setup.type);
        b.compile();
        // Done after compile() so that this rate, with its period of -1, is the last one the block
        // receives. The sources keep setup.period.
        if (setup.triggered) {
            dti.registerBlockRate(std::make_shared<const vnexec::execspec::sampletime::SampleTime>(7, -1.0, -1.0));
        }
        if (setup.covMethod != nullptr) {
            VNCompBlockPlatformInfo::setCompCoverageId(&dti, 1);
            VNCompBlockPlatformInfo::setCompIsModelCovReady(&dti, true);
            VNCompBlockPlatformInfo::setCompCovMethod(&dti, setup.covMethod);
            // The method may answer null for this block; the id, flag and method are then set but
            // nothing is marked as instrumented.
            if (VnModelCoverage* coverage = setup.covMethod(&dti)) {
                coverage->setBlockInstrumented(dti.getHandle(), true);
            }
        }
        // The current context is shared state outside this object, so the previous one is restored
        // on the normal and the throwing path alike. Leaving &hook installed would leave a
        // dangling pointer once this run is destroyed.
        const vn_propagation::PropCtx* previous = vn_propagation::getPropCtx();
        vn_propagation::setPropCtx(&hook);
        std::vector<VNBlock*> blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
        // Execute gets bare pointers and one count for both arrays, so the scratch array must be
        // as long as the block list.
        std::vector<VNBlock*> scratch(blocks.size());
        try {
            vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()),
                                                        scratch.data(), b.diagram());
        } catch (...) {
            vn_propagation::setPropCtx(previous);
            throw;
        }
        vn_propagation::setPropCtx(previous);
        dti.DoPostPropagationTasks();
        b.createExecutionBlocks();
        sim = std::make_unique<vntest::SimulationStepper>(b);
        sim->initialize();
    }

    VNExecBlock& exec() { return *b.executionBlockOf(dti); }
    vnSimBlock_tag& record() { return *sim->record(dti); }

    // One sample hit with the given input (and reset input); answers y.
    template <class T = double>
    std::vector<T> step(const std::vector<T>& u, const std::vector<double>& r = {})
    {
        // T must be the C++ type that matches setup.type: double for 0, float for single. The same
        // T is used to read the output back.
        sim->setOutput<T>(src, 0, u);
        // An empty r leaves the reset source unwritten for this hit.
        if (rst != nullptr && !r.empty()) {
            if (mSetup.resetType == 8) {
                std::vector<unsigned char> bytes;
                for (double v : r) {
                    // Any non-zero value counts as true, so {-2, 0} is written as the bytes 1 and
                    // 0.
                    bytes.push_back(v != 0.0 ? 1 : 0);
                }
                sim->setOutput<unsigned char>(*rst, 0, bytes);
            } else if (mSetup.resetType == 2) { // int8
                std::vector<signed char> values;
                for (double v : r) {
                    // Fractions are cut off, so -1.7 becomes -1; values must fit the range -128 to
                    // 127.
                    values.push_back(static_cast<signed char>(v));
                }
                sim->setOutput<signed char>(*rst, 0, values);
            } else {
                sim->setOutput<double>(*rst, 0, r);
            }
        }
        sim->step(mTime);
        // Time moves on after the hit, so with a period of 0.1 the first hits fall at 0, 0.1 and
        // 0.2.
        mTime += mSetup.period;
        const T* y = sim->output<T>(dti, 0);
        // The elements are copied out, so a test can keep one result and compare it with a later
        // one.
        return std::vector<T>(y, y + mSetup.width);
    }
    // Meant for runs with satPort on, since output 1 is connected and sized only then.
    double sat(int i = 0) const { return sim->output<double>(dti, 1)[i]; }
    template <class T = double>
    T* state()
    {
        return static_cast<T*>(record().getDWork(dti.mStateDWorkIdx));
    }
    template <class T>
    T* dwork(int index)
    {
        // A negative index stands for a work vector the block did not ask for and gives null,
        // which a test can check directly.
        return index < 0 ? nullptr : static_cast<T*>(record().getDWork(index));
    }

    RunSetup mSetup;
    vntest::ScopedEngineContexts contexts;
    vntest::RecordingPropCtx hook;
    // Members are constructed in declaration order: host must precede b, and b must precede src
    // and dti, because each is initialised from the one before. The stepper is declared after them
    // all and so is destroyed first, while the diagram still exists.
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b;
    VNBlock& src;
    VNBlock* rst = nullptr;
    VNBlock* icSrc = nullptr;
    DiscreteIntegratorBlock& dti;
    VNBlock* out = nullptr;
    VNBlock* satOut = nullptr;
    std::unique_ptr<vntest::SimulationStepper> sim;
    double mTime = 0.0;
};

} // namespace dintgtest

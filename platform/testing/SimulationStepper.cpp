#include "platform/testing/SimulationStepper.hpp"

#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <algorithm>
#include <stdexcept>

namespace vntest {

namespace {

int compiledWidth(const VNBlock& block, int port)
{
    const int width = block.getCompOutputPortWidth(port);
    return std::max(width, 1);
}

int compiledType(const VNBlock& block, int port)
{
    const int type = block.getCompOutputPortDataType(port);
    return type < 0 ? 0 : type;
}

} // namespace

SimulationStepper::SimulationStepper(DiagramBuilder& builder)
    : mModel(&builder.diagram()), mDiagram(&builder.diagram()), mBuilder(&builder),
      mGeneration(builder.executionGeneration())
{
    const VNExecBD& exec = builder.executionDiagram();
    std::vector<const std::vector<vnSimBlock_tag*>*> lists{&exec.getMainList()};
    for (int p = 0; p < exec.getNumPartitions(); ++p) {
        lists.push_back(&exec.getPartition(p));
    }
    for (const auto* list : lists) {
        for (vnSimBlock_tag* r : *list) {
            if (r == nullptr || r->block == nullptr) {
                continue;
            }
            mRecords.push_back(r);
            mByBlock[r->block] = r;
            if (r->execBlock != nullptr) {
                r->execBlock->setModel(&mModel);
            }
            const VNBlock& b = *r->block;
            const int n = b.getGrNumOutputPorts();
            Signals& signals = mSignals[r];
            signals.outputs.assign(static_cast<std::size_t>(n), vnSimPortSignal{});
            signals.outputDims.assign(static_cast<std::size_t>(n), 0);
            for (int o = 0; o < n; ++o) {
                const int width = compiledWidth(b, o);
                // A registered (fixed-point) type is stored in its container's size.
                const std::size_t elementSize = static_cast<std::size_t>(
                    fxpDataTypeProp_GetSize(fxpGetDataTypeProperties(&b, compiledType(b, o))));
                const std::size_t bytes = static_cast<std::size_t>(width) * elementSize;
                auto& buffer = mBuffers[{&b, o}];
                buffer.assign((bytes + sizeof(double) - 1) / sizeof(double), 0.0);
                const auto k = static_cast<std::size_t>(o);
                signals.outputDims[k] = width;
                vnSimPortSignal& out = signals.outputs[k];
                out.address = buffer.data();
                out.elementSize = elementSize;
                out.currentDims = &signals.outputDims[k];
                out.numCurrentDims = 1;
            }
            r->outputs = signals.outputs.data();
            r->numOutputs = n;
            // As the engine marks a record whose output signals are per-port arrays (flag 0x2).
            if (n >= 2) {
                r->flags |= 0x2U;
            }
            if (b.getBlockType() == INPORT_BLOCK && b.getGraph() == &builder.root() && n > 0) {
                mModel.allocRootInputBuffer(&b, static_cast<std::size_t>(compiledWidth(b, 0)) *
                                                    vnuDataTypeElementSize(compiledType(b, 0)));
            }
            if (b.getBlockType() == OUTPORT_BLOCK && b.getGraph() == &builder.root() && b.getGrNumInputPorts() > 0) {
                const int width = std::max(b.getCompInputPortWidth(0), 1);
                const int type = std::max(b.getCompInputPortDataType(0), 0);
                mModel.allocRootOutputBuffer(&b, static_cast<std::size_t>(width) * vnuDataTypeElementSize(type));
            }
        }
    }
    for (vnSimBlock_tag* r : mRecords) {
        const VNBlock& b = *r->block;
        const int n = b.getGrNumInputPorts();
        Signals& signals = mSignals[r];
        signals.inputs.assign(static_cast<std::size_t>(n), vnSimPortSignal{});
        const VneCompilerData* data = b.getCompilerData();
        for (int i = 0; data != nullptr && i < n; ++i) {
            VneBlockPort src = data->getSrc(i);
            if (src.block == nullptr) {
                continue;
            }
            // A virtual source has no record: the input reads the block that really produces the
            // signal (its first active source).
            if (mByBlock.find(src.block) == mByBlock.end() && !data->getActSrcs(i).empty()) {
                const VneActSrc& active = data->getActSrcs(i).front();
                src = VneBlockPort{active.getBlock(), active.getPort()};
            }
            // An input reads its source's output signal: the same buffer and current dimensions.
            const auto it = mByBlock.find(src.block);
            const vnSimBlock_tag* source = it == mByBlock.end() ? nullptr : it->second;
            if (const vnSimPortSignal* out = source == nullptr ? nullptr : source->getOutputSignal(src.port)) {
                signals.inputs[static_cast<std::size_t>(i)] = *out;
            }
        }
        r->inputs = signals.inputs.data();
        r->numInputs = n;
        // As the engine marks a record whose input signals are per-port arrays (flag 0x1).
        if (n >= 2) {
            r->flags |= 0x1U;
        }
        giveRunTimeData(r);
    }
}

void SimulationStepper::giveRunTimeData(vnSimBlock_tag* r)
{
    const VNBlock& b = *r->block;
    RunTimeData& data = mRunTime[r];
    if (r->dworks == nullptr && r->dwork == nullptr && b.getCompNumDWork() > 0) {
        const int n = b.getCompNumDWork();
        data.dworkBuffers.resize(static_cast<std::size_t>(n));
        data.dworkTable.assign(static_cast<std::size_t>(n), nullptr);
        for (int i = 0; i < n; ++i) {
            const int width = std::max(b.getCompDWorkWidth(i), 1);
            const int type = std::max(b.getCompDWork(i).dataType, 0);
            const std::size_t bytes = static_cast<std::size_t>(width) * vnuDataTypeElementSize(type);
            auto& buffer = data.dworkBuffers[static_cast<std::size_t>(i)];
            buffer.assign((bytes + sizeof(double) - 1) / sizeof(double), 0.0);
            data.dworkTable[static_cast<std::size_t>(i)] = buffer.data();
        }
        r->dworks = data.dworkTable.data();
        r->flags |= vnSimBlock_tag::FLAG_DWORK_ARRAY;
    }
    if (r->runTimePrms == nullptr && b.getCompNumRTPs() > 0) {
        const int n = b.getCompNumRTPs();
        data.prms.assign(static_cast<std::size_t>(n), vnRunTimePrmData{});
        data.prmBuffers.resize(static_cast<std::size_t>(n));
        for (int slot = 0; slot < n; ++slot) {
            const VNCompBlock::RunTimePrm& prm = b.getCompRTP(slot);
            vnRunTimePrmData& entry = data.prms[static_cast<std::size_t>(slot)];
            if (!prm.present) {
                continue;
            }
            entry.width = prm.width;
            entry.dataType = prm.dataType;
            if (prm.value != nullptr) {
                entry.data = prm.value.get();
                continue;
            }
            const VNPrmDesc* desc = prm.prmIndex < 0 ? nullptr : b.getGrPrmDesc(prm.prmIndex);
            const dxArray_tag* value = desc == nullptr ? nullptr : b.getEvaledDlgPrmValue(desc->getName());
            if (value == nullptr || !dxIsDouble(value)) {
                continue;
            }
            const std::size_t count = dxGetNumberOfElements(value);
            const double* values = dxGetPr(value);
            auto& buffer = data.prmBuffers[static_cast<std::size_t>(slot)];
            buffer.assign(count, 0.0);
            if (prm.dataType == 1) {
                auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
                for (std::size_t i = 0; i < count; ++i) {
                    const auto f = static_cast<float>(values[i]);
                    std::memcpy(bytes + i * sizeof f, &f, sizeof f);
                }
            } else if (prm.dataType > 1) {
                // Integer and fixed-point parameters are held as stored integers of their type.
                const fxpDataTypeProp type = fxpGetDataTypeProperties(&b, prm.dataType);
                const auto size = static_cast<std::size_t>(fxpDataTypeProp_GetSize(type));
                fxpBlockProperties props;
                auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
                for (std::size_t i = 0; i < count; ++i) {
                    vnsvDiagnosticImpl* failure = fxpScParameterCast(&b, bytes + i * size, type, values[i], &props);
                    if (failure != nullptr) {
                        vnsvDiscardDiagnostic(failure);
                    }
                }
            } else {
                std::copy_n(values, count, buffer.data());
            }
            entry.data = buffer.data();
            entry.width = static_cast<int>(count);
        }
        r->runTimePrms = data.prms.data();
        r->numRunTimePrms = n;
    }
}

void SimulationStepper::initialize()
{
    checkCurrent();
    for (vnSimBlock_tag* r : mRecords) {
        if (VNExecBlock* exec = r->execBlock) {
            exec->Initialize();
        }
    }
}

vnSimBlock_tag* SimulationStepper::record(const VNBlock& block) const
{
    checkCurrent();
    const auto it = mByBlock.find(&block);
    return it == mByBlock.end() ? nullptr : it->second;
}

void* SimulationStepper::outputBuffer(const VNBlock& block, int port) const
{
    checkCurrent();
    const auto it = mBuffers.find({&block, port});
    return it == mBuffers.end() ? nullptr : const_cast<double*>(it->second.data());
}

std::size_t SimulationStepper::bufferBytes(const VNBlock& block, int port) const
{
    checkCurrent();
    const auto it = mBuffers.find({&block, port});
    return it == mBuffers.end() ? 0 : it->second.size() * sizeof(double);
}

void SimulationStepper::step(double time, int timeStepKind)
{
    checkCurrent();
    for (vnSimBlock_tag* r : mRecords) {
        r->currentTime = time;
        r->timeStepKind = timeStepKind;
    }
    // The records are the execution blocks the builder put in place, or plain records.
    for (vnSimBlock_tag* r : mRecords) {
        if (VNExecBlock* exec = r->execBlock) {
            exec->Output(0);
        }
    }
    if (timeStepKind == vnSimBlock_tag::MAJOR_TIME_STEP) {
        for (vnSimBlock_tag* r : mRecords) {
            if (VNExecBlock* exec = r->execBlock) {
                exec->Update(0);
            }
        }
    }
    ++mSteps;
}

void SimulationStepper::checkCurrent() const
{
    if (mBuilder->executionGeneration() != mGeneration) {
        throw std::logic_error("the simulation stepper outlived its compilation: make a new one");
    }
}

void SimulationStepper::setFixedStepSize(double seconds)
{
    mDiagram->setSolverFixedStep(true);
    mDiagram->setFixedStepSize(seconds);
}

} // namespace vntest

/*
 * Lays out signal memory for a compiled diagram's execution records and then drives their
 * execution blocks one time step at a time. The constructor gives each record its output buffers
 * first, then points the inputs at those buffers, and finally groups the records into systems. A
 * step runs outputs through the root system, descending into a subsystem where its record stands,
 * and a major step follows with a separate update pass. Records hold raw pointers into containers
 * the stepper owns, so those containers must not be resized once wired. A generation number taken
 * from the builder guards the entry points that reach the records.
 */
#include "platform/testing/SimulationStepper.hpp"

#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "messages/Vantric/Engine.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace vntest {

namespace {

// An unset width (0 or below) counts as one element. Buffer sizes and the later width checks both
// come through here, so they agree on how much a source holds.
int compiledWidth(const VNBlock& block, int port)
{
    const int width = block.getCompOutputPortWidth(port);
    return std::max(width, 1);
}

// A negative type means unset and becomes 0, which is read as double.
int compiledType(const VNBlock& block, int port)
{
    const int type = block.getCompOutputPortDataType(port);
    return type < 0 ? 0 : type;
}

// Element 0 of a signal of a built-in type as a double (any other type reads as a double).
double firstElement(const vnSimPortSignal* signal, int dataType)
{
    // A missing signal reads as 0.0, so an unconnected enable input counts as off and an
    // unconnected trigger never shows an edge.
    if (signal == nullptr || signal->address == nullptr) {
        return 0.0;
    }
    const void* p = signal->element(0);
    // The argument only selects the type to read; its value is overwritten. Copying the bytes
    // avoids reading the buffer through a pointer of another type.
    const auto read = [p](auto v) {
        std::memcpy(&v, p, sizeof v);
        return static_cast<double>(v);
    };
    switch (dataType) {
    case 1:
        return read(float{});
    case 2:
        return read(std::int8_t{});
    case 3:
        return read(std::uint8_t{});
    case 4:
        return read(std::int16_t{});
    case 5:
        return read(std::uint16_t{});
    case 6:
        return read(std::int32_t{});
    case 7:
        return read(std::uint32_t{});
    case 8:
        // Any nonzero byte collapses to 1.0, so a stored 5 reads as 1.0.
        return read(std::uint8_t{}) != 0.0 ? 1.0 : 0.0;
    default:
        return read(double{});
    }
}

// The subsystem's input port of a kind (1 enable, 2 trigger), or -1.
int controlInput(const VNBlock& subsystem, int kind)
{
    // The first port of the kind wins when there are several.
    for (int i = 0; i < subsystem.getGrNumInputPorts(); ++i) {
        const vnPort* port = subsystem.getGrInputPort(i);
        if (port != nullptr && port->getKind() == kind) {
            return i;
        }
    }
    return -1;
}

SimulationStepper::RunTimeServices& services()
{
    // Built on first use and shared by all steppers in the process. Loop counts and disabled
    // outputs are looked up here while stepping, but trigger edges are read once when a stepper is
    // built.
    static SimulationStepper::RunTimeServices installed;
    return installed;
}

} // namespace

// Replaces the whole set: a member left empty in the new one is empty afterwards, even if an
// earlier set had it.
void SimulationStepper::setRunTimeServices(RunTimeServices installed)
{
    services() = std::move(installed);
}

const SimulationStepper::RunTimeServices& SimulationStepper::runTimeServices()
{
    return services();
}

// Works in two passes over the records because an input copies its source's output signal, and
// that source may stand later in the list or in another partition. Systems are built last, since
// they look records up by block.
SimulationStepper::SimulationStepper(DiagramBuilder& builder)
    : mModel(&builder.diagram()), mDiagram(&builder.diagram()), mBuilder(&builder),
      mGeneration(builder.executionGeneration())
{
    const VNExecBD& exec = builder.executionDiagram();
    // The main list comes first, then the partitions by index; initialize() later follows this
    // same order.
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
            // A std::map keeps its entries in place as others are added, so the pointers taken
            // into this one stay good while later records are laid out.
            Signals& signals = mSignals[r];
            // Both vectors get their final size before any address is taken; growing them later
            // would leave the record's output pointer and the dimension pointers dangling.
            signals.outputs.assign(static_cast<std::size_t>(n), vnSimPortSignal{});
            signals.outputDims.assign(static_cast<std::size_t>(n), 0);
            for (int o = 0; o < n; ++o) {
                const int width = compiledWidth(b, o);
                // A registered (fixed-point) type is stored in its container's size.
                const std::size_t elementSize = static_cast<std::size_t>(
                    fxpDataTypeProp_GetSize(fxpGetDataTypeProperties(&b, compiledType(b, o))));
                const std::size_t bytes = static_cast<std::size_t>(width) * elementSize;
                auto& buffer = mBuffers[{&b, o}];
                // Rounds up to whole doubles: three 2-byte elements need 6 bytes, and (6 + 7) / 8
                // gives one double; 9 bytes give two.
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
    // Second pass: every output signal now exists, so sources can be looked up in any order.
    for (vnSimBlock_tag* r : mRecords) {
        const VNBlock& b = *r->block;
        const int n = b.getGrNumInputPorts();
        Signals& signals = mSignals[r];
        signals.inputs.assign(static_cast<std::size_t>(n), vnSimPortSignal{});
        // Without compiler data the loop below does not run and all inputs stay empty signals.
        const VneCompilerData* data = b.getCompilerData();
        for (int i = 0; data != nullptr && i < n; ++i) {
            VneBlockPort src = data->getSrc(i);
            if (src.block == nullptr) {
                continue;
            }
            // A virtual source has no record: the input reads the block that really produces the
            // signal (its one active source), or, when several regions make it up (a virtual bus),
            // a buffer of its own that the regions are copied into before the block runs.
            if (mByBlock.find(src.block) == mByBlock.end() && !data->getActSrcs(i).empty()) {
                const VneActSrcs& actives = data->getActSrcs(i);
                const VneActSrc& active = actives.front();
                // One region starting at element 0 can be read in place. Several regions, or one
                // that starts at element 2, say, cannot be described by the source's own signal,
                // so they are gathered into a private buffer.
                if (actives.size() > 1 || active.getStart() != 0) {
                    gatherInput(r, i, actives);
                    continue;
                }
                src = VneBlockPort{active.getBlock(), active.getPort()};
            }
            // An input reads its source's output signal: the same buffer and current dimensions.
            const auto it = mByBlock.find(src.block);
            // A source without a record leaves the input as the empty signal assigned above.
            const vnSimBlock_tag* source = it == mByBlock.end() ? nullptr : it->second;
            if (const vnSimPortSignal* out = source == nullptr ? nullptr : source->getOutputSignal(src.port)) {
                // Reading more elements than the source's buffer holds would read past its end.
                const int reads = std::max(b.getCompInputPortWidth(i), 1);
                const int has = compiledWidth(*src.block, src.port);
                // For example, an input of width 4 on a source of width 3 stops the layout here,
                // before any block runs.
                if (reads > has) {
                    b.CreateDiagnosticAndThrow(Vantric::Engine::InputWiderThanSource(
                                                   i + 1, b.getFullPath(false), reads, src.block->getFullPath(false), has),
                                               "");
                }
                // Copies the signal description, not the data. What the source writes later is
                // visible here at once, and the dimension pointer is shared too.
                signals.inputs[static_cast<std::size_t>(i)] = *out;
            }
        }
        // Gathered inputs were written into this same vector by gatherInput, so one pointer covers
        // both kinds.
        r->inputs = signals.inputs.data();
        r->numInputs = n;
        // As the engine marks a record whose input signals are per-port arrays (flag 0x1).
        if (n >= 2) {
            r->flags |= 0x1U;
        }
        giveRunTimeData(r);
    }
    // The root system's inputs are the model's root input buffers, by port number.
    mRootRecord = builder.executionDiagram().getRootSystemRecord();
    if (mRootRecord != nullptr) {
        const GraphPortMap& ports = builder.root().getPortMap();
        mRootInputs.assign(static_cast<std::size_t>(ports.nInports()), vnSimPortSignal{});
        for (int i = 0; i < ports.nInports(); ++i) {
            const VNBlock* inport = ports.inport(i);
            if (inport == nullptr) {
                continue;
            }
            vnSimPortSignal& in = mRootInputs[static_cast<std::size_t>(i)];
            // The first pass allocated this buffer when it met the Inport's record, so this lookup
            // has to come after it.
            in.address = mModel.getRootInputBuffer(inport);
            in.elementSize = vnuDataTypeElementSize(compiledType(*inport, 0));
        }
        mRootRecord->inputs = mRootInputs.data();
        mRootRecord->numInputs = ports.nInports();
    }
    buildSystems(exec);
    checkLayout();
}

// Prepares one input made of several regions: a private buffer, plus a list of strided copies that
// gather() repeats before each run. It needs the sources' output addresses, so it can only be
// called once the first pass is complete.
void SimulationStepper::gatherInput(vnSimBlock_tag* r, int port, const VneActSrcs& regions)
{
    const VNBlock& b = *r->block;
    const int width = std::max(b.getCompInputPortWidth(port), 1);
    const std::size_t size = vnuDataTypeElementSize(std::max(b.getCompInputPortDataType(port), 0));
    std::vector<Gather>& copies = mGathers[r];
    auto& buffer = mGatherBuffers[{r, port}];
    // Starts zeroed, so elements that no region covers keep reading as 0.
    buffer.assign((static_cast<std::size_t>(width) * size + sizeof(double) - 1) / sizeof(double), 0.0);
    for (const VneActSrc& region : regions) {
        const auto it = mByBlock.find(region.getBlock());
        const vnSimPortSignal* out = it == mByBlock.end() ? nullptr : it->second->getOutputSignal(region.getPort());
        // A region whose source has no usable output is skipped, and its part of the buffer stays
        // zero.
        if (out == nullptr || out->address == nullptr || region.getWidth() <= 0) {
            continue;
        }
        // Neither end is read or written past its buffer.
        const int has = compiledWidth(*region.getBlock(), region.getPort());
        // With a source of width 3, a region starting at 2 with width 2 ends at 4 and is refused.
        // The second test does the same for the destination end.
        if (region.getStart() + region.getWidth() > has || region.getDstStart() + region.getWidth() > width) {
            b.CreateDiagnosticAndThrow(Vantric::Engine::InputWiderThanSource(port + 1, b.getFullPath(false),
                                                                             region.getDstStart() + region.getWidth(),
                                                                             region.getBlock()->getFullPath(false), has),
                                       "");
        }
        // Elements are copied as raw bytes. Taking the smaller of the two sizes keeps each copy
        // inside both its source element and its destination slot, while the strides keep each
        // side's own spacing.
        const std::size_t elementSize = std::min(out->elementSize, size);
        copies.push_back(Gather{static_cast<const char*>(out->address) + static_cast<std::size_t>(region.getStart()) * out->elementSize,
                                out->elementSize,
                                reinterpret_cast<char*>(buffer.data()) + static_cast<std::size_t>(region.getDstStart()) * size,
                                size, elementSize, region.getWidth()});
    }
    vnSimPortSignal& in = mSignals[r].inputs[static_cast<std::size_t>(port)];
    in.address = buffer.data();
    in.elementSize = size;
}

// Most inputs share their source's buffer and have no entry here. For the rest, the copy must be
// repeated at each run, because the private buffer does not follow the source by itself.
void SimulationStepper::gather(const vnSimBlock_tag* r) const
{
    const auto it = mGathers.find(r);
    if (it == mGathers.end()) {
        return;
    }
    for (const Gather& g : it->second) {
        for (int e = 0; e < g.count; ++e) {
            std::memcpy(g.to + static_cast<std::size_t>(e) * g.toStride, g.from + static_cast<std::size_t>(e) * g.fromStride,
                        g.bytes);
        }
    }
}

// Entry 0 is the root. Subsystems are referred to by index rather than by pointer, because the
// vector moves its elements as it grows.
void SimulationStepper::buildSystems(const VNExecBD& exec)
{
    mSystems.clear();
    mSystemOf.clear();
    mUnreached.clear();
    System root;
    root.records = exec.getMainList();
    mSystems.push_back(std::move(root));
    for (int i = 0; i < exec.getNumSystemExecInfos(); ++i) {
        const VNSysExecInfo* info = exec.getSystemExecInfo(i);
        // Without a partition there are no records to run, and without a block there is nothing to
        // find the system by.
        if (info == nullptr || info->partition < 0 || info->block == nullptr) {
            continue;
        }
        System system;
        system.block = info->block;
        system.records = exec.getPartition(info->partition);
        const auto it = mByBlock.find(info->block);
        // Stays null when the subsystem block has no record. Such a system lands in mUnreached
        // below and runs without enable or trigger tests, which need the record's input signals.
        system.record = it == mByBlock.end() ? nullptr : it->second;
        system.enableInput = controlInput(*info->block, 1);
        system.triggerInput = controlInput(*info->block, 2);
        const vnGraph* graph = info->block->getOwnedGraph();
        for (const VNBlock* inside : graph == nullptr ? std::vector<VNBlock*>{} : graph->getBlocks()) {
            if (inside->getBlockType() == FORITERATOR_BLOCK) {
                system.forIterator = inside;
            }
        }
        const VNBlock* trigger = graph == nullptr ? nullptr : graph->getControlPortBlock(CONTROLPORT_TRIGGER);
        // Asked once, here. Without the service the edge stays 0, rising.
        if (trigger != nullptr && services().triggerEdge) {
            system.triggerEdge = services().triggerEdge(*trigger);
        }
        mSystemOf[info->block] = mSystems.size();
        mSystems.push_back(std::move(system));
    }
    // A system whose subsystem has no record in a list that runs is run after the root's records.
    std::set<std::size_t> reached;
    // Being listed in any system is enough. A system nested in an unreached one is run by that
    // parent, so it must not be added to mUnreached as well, or it would run twice in a step.
    for (const System& system : mSystems) {
        for (const vnSimBlock_tag* r : system.records) {
            if (r == nullptr) {
                continue;
            }
            if (const auto it = mSystemOf.find(r->block); it != mSystemOf.end()) {
                reached.insert(it->second);
            }
        }
    }
    // Starts at 1 because the root is run directly by step().
    for (std::size_t s = 1; s < mSystems.size(); ++s) {
        if (reached.count(s) == 0 || mSystems[s].record == nullptr) {
            mUnreached.push_back(s);
        }
    }
}

void SimulationStepper::checkLayout() const
{
    // The engine connects state accessors before it runs: one whose owner gave no run-time access
    // object would step through nothing.
    for (const vnSimBlock_tag* r : mRecords) {
        if (r->execBlock == nullptr) {
            continue;
        }
        VNBlock* block = r->block;
        BlockAccess::AccessStateInterface* access = block->getAccessStateInterface(u"");
        // Blocks that access no state, and accessors already connected to their owner, need no
        // check.
        if (access == nullptr || access->getStateAccessExecInfo() != nullptr) {
            continue;
        }
        const VNBlock* owner = access->getStateOwnerBlock();
        const std::u16string ownerPath = owner == nullptr ? std::u16string() : owner->getFullPath(false);
        if (block->getBlockType() == STATEWRITER_BLOCK) {
            block->CreateDiagnosticAndThrow(
                Vantric::Engine::StateOwnerRequirementsForStateWriter(ownerPath, block->getFullPath(false)), "");
        }
        block->CreateDiagnosticAndThrow(
            Vantric::Engine::StateOwnerRequirementsForStateReader(ownerPath, block->getFullPath(false)), "");
    }
}

// Fills in only what the record lacks; work vectors or a parameter list already present are left
// alone. The storage belongs to mRunTime and lives as long as the stepper.
void SimulationStepper::giveRunTimeData(vnSimBlock_tag* r)
{
    const VNBlock& b = *r->block;
    RunTimeData& data = mRunTime[r];
    if (r->dworks == nullptr && r->dwork == nullptr && b.getCompNumDWork() > 0) {
        const int n = b.getCompNumDWork();
        // The outer vector is sized first, so the addresses put into the table are not invalidated
        // by a later reallocation.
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
            // The default entry stays in the list, so that later slots keep their compiled index.
            if (!prm.present) {
                continue;
            }
            entry.width = prm.width;
            entry.dataType = prm.dataType;
            // The entry points straight at the compiled slot's buffer without copying, so it is
            // good only as long as that slot exists.
            if (prm.value != nullptr) {
                entry.data = prm.value.get();
                continue;
            }
            const VNPrmDesc* desc = prm.prmIndex < 0 ? nullptr : b.getGrPrmDesc(prm.prmIndex);
            const dxArray_tag* value = desc == nullptr ? nullptr : b.getEvaledDlgPrmValue(desc->getName());
            // Only values that are real doubles in memory are converted; for others the entry
            // keeps its width and type, and no data is attached.
            if (value == nullptr || !dxIsDouble(value)) {
                continue;
            }
            const std::size_t count = dxGetNumberOfElements(value);
            const double* values = dxGetPr(value);
            auto& buffer = data.prmBuffers[static_cast<std::size_t>(slot)];
            // One double per element leaves room for narrower types packed from the start: three
            // singles use 12 of the 24 bytes.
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
                    // A diagnostic from the cast is dropped and the loop goes on, so one value
                    // that does not convert cleanly does not stop the layout.
                    vnsvDiagnosticImpl* failure = fxpScParameterCast(&b, bytes + i * size, type, values[i], &props);
                    if (failure != nullptr) {
                        vnsvDiscardDiagnostic(failure);
                    }
                }
            } else {
                std::copy_n(values, count, buffer.data());
            }
            entry.data = buffer.data();
            // The evaluated value's element count replaces the compiled width set above, so the
            // width matches the buffer.
            entry.width = static_cast<int>(count);
        }
        r->runTimePrms = data.prms.data();
        r->numRunTimePrms = n;
    }
}

// Touches only the execution blocks. The enabled flags, remembered trigger values and step count
// carry on from earlier steps.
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

// Gives null for a block without a record or a port it lacks. The pointer is writable even though
// the stepper is const here, which is what lets a test supply a source block's output.
void* SimulationStepper::outputBuffer(const VNBlock& block, int port) const
{
    checkCurrent();
    const auto it = mBuffers.find({&block, port});
    return it == mBuffers.end() ? nullptr : const_cast<double*>(it->second.data());
}

// Reports the rounded-up size: three 2-byte elements give 8 bytes, not 6.
std::size_t SimulationStepper::bufferBytes(const VNBlock& block, int port) const
{
    checkCurrent();
    const auto it = mBuffers.find({&block, port});
    return it == mBuffers.end() ? 0 : it->second.size() * sizeof(double);
}

// Outputs of all systems finish before the first update of the root pass, so a block updating its
// state sees this step's signals, whatever its place in the order.
void SimulationStepper::step(double time, int timeStepKind)
{
    checkCurrent();
    // Stamped on all records up front, including those of systems that turn out not to run.
    for (vnSimBlock_tag* r : mRecords) {
        r->currentTime = time;
        r->timeStepKind = timeStepKind;
    }
    // These two flags describe a single step; left over from the last one, they would make
    // runUpdates update systems that did not run, or skip ones that did.
    for (System& system : mSystems) {
        system.ran = false;
        system.updated = false;
    }
    runOutputs(mSystems.front());
    for (const std::size_t s : mUnreached) {
        runOutputs(mSystems[s]);
    }
    // A minor step stops after outputs and leaves discrete updates alone, yet it is still counted
    // in mSteps.
    if (timeStepKind == vnSimBlock_tag::MAJOR_TIME_STEP) {
        runUpdates(mSystems.front());
        for (const std::size_t s : mUnreached) {
            runUpdates(mSystems[s]);
        }
    }
    ++mSteps;
}

// Runs one system's records in order and calls runSubsystem for nested ones, which calls back here
// for their contents.
void SimulationStepper::runOutputs(System& system)
{
    system.ran = true;
    for (vnSimBlock_tag* r : system.records) {
        if (r == nullptr) {
            continue;
        }
        const auto child = mSystemOf.find(r->block);
        // Comes before the branch because a subsystem's enable or trigger signal may itself be
        // gathered.
        gather(r);
        // The record comparison makes sure a system is entered only from the record its control
        // inputs and outputs belong to.
        if (child != mSystemOf.end() && mSystems[child->second].record == r) {
            runSubsystem(mSystems[child->second]);
        } else if (VNExecBlock* exec = r->execBlock) {
            exec->Output(0);
        }
    }
}

// The enable test comes first, then the trigger, then the contents, and the results are carried
// out last. Either test can return early, which leaves ran false and the subsystem's outputs
// untouched apart from a reset on disabling.
void SimulationStepper::runSubsystem(System& system)
{
    const VNBlock& block = *system.block;
    if (system.enableInput >= 0) {
        const double enable = firstElement(system.record->getInputSignal(system.enableInput),
                                           block.getCompInputPortDataType(system.enableInput));
        const bool on = enable > 0.0;
        // The flag starts false, so the first positive signal counts as a change and enables the
        // system, while one that is off from the beginning gets no Disable call.
        if (on != system.enabled) {
            setEnabled(system, on);
        }
        // Returning before the trigger is sampled means lastTrigger keeps the value from the last
        // step in which the system was enabled.
        if (!on) {
            return;
        }
    }
    // A function-call system (edge 3) runs when it is called; calls are not stepped here, so it runs
    // in its parent's order as before.
    if (system.triggerInput >= 0 && system.triggerEdge < 3) {
        const double value = firstElement(system.record->getInputSignal(system.triggerInput),
                                          block.getCompInputPortDataType(system.triggerInput));
        const double last = system.lastTrigger;
        const bool seen = system.triggerSeen;
        // Stored before the decision, so a step that does not fire still becomes the reference for
        // the next.
        system.lastTrigger = value;
        system.triggerSeen = true;
        // Going from -1 to 0 or from 0 to 2 is rising, 1 to 0 or 0 to -3 is falling, and 0 to 0 is
        // neither.
        const bool rising = (last < 0.0 && value >= 0.0) || (last == 0.0 && value > 0.0);
        const bool falling = (last > 0.0 && value <= 0.0) || (last == 0.0 && value < 0.0);
        // The first sample has nothing to compare with, so it never fires, even if it is positive.
        const bool fires = seen && (system.triggerEdge == 0   ? rising
                                    : system.triggerEdge == 1 ? falling
                                                              : rising || falling);
        if (!fires) {
            return;
        }
    }
    if (system.forIterator != nullptr && services().forIterations) {
        runLoop(system);
    } else {
        runOutputs(system);
    }
    // The subsystem's own execution block runs after its contents and before the outputs are
    // copied.
    if (VNExecBlock* exec = system.record->execBlock) {
        exec->Output(0);
    }
    carryOut(system);
}

// Repeats the system's outputs within one step. In a major step each pass also updates, so the
// next iteration starts from the state the last one left.
void SimulationStepper::runLoop(System& system)
{
    const VNBlock& iterator = *system.forIterator;
    const int count = services().forIterations(iterator);
    // With an unknown count the system runs once like any other, and its update is left to the
    // regular update pass.
    if (count < 0) {
        runOutputs(system);
        return;
    }
    // Counting starts at 1 unless the service says otherwise: three iterations then put out 1, 2
    // and 3, or 0, 1 and 2 with a first index of 0.
    const int first = services().forFirstIndex ? services().forFirstIndex(iterator) : 1;
    const int major = system.record->timeStepKind == vnSimBlock_tag::MAJOR_TIME_STEP;
    void* index = iterator.getGrNumOutputPorts() > 0 ? outputBuffer(iterator, 0) : nullptr;
    for (int i = 0; i < count; ++i) {
        if (index != nullptr) {
            const int value = first + i;
            const int type = iterator.getCompOutputPortDataType(0);
            if (type == 6) {
                const auto v = static_cast<std::int32_t>(value);
                std::memcpy(index, &v, sizeof v);
            } else if (type <= 0) {
                const auto v = static_cast<double>(value);
                std::memcpy(index, &v, sizeof v);
            }
        }
        runOutputs(system);
        if (major) {
            runUpdates(system);
        }
    }
    // Zero iterations count as not having run. After three iterations in a major step, updated is
    // true, so the update pass does not add a fourth update.
    system.ran = count > 0;
    system.updated = major != 0;
}

// Mirrors runOutputs, but enters a nested system only if it ran in this step and its loop has not
// updated it already.
void SimulationStepper::runUpdates(System& system)
{
    for (vnSimBlock_tag* r : system.records) {
        if (r == nullptr) {
            continue;
        }
        const auto child = mSystemOf.find(r->block);
        if (child != mSystemOf.end() && mSystems[child->second].record == r) {
            if (mSystems[child->second].ran && !mSystems[child->second].updated) {
                runUpdates(mSystems[child->second]);
            }
        } else if (VNExecBlock* exec = r->execBlock) {
            exec->Update(0);
        }
    }
}

// Copies what arrives at the k-th Outport inside the system to output k of the subsystem's record.
// Blocks after the subsystem read that output, so this has to happen before the parent goes on to
// its next record.
void SimulationStepper::carryOut(const System& system)
{
    const vnGraph* graph = system.block->getOwnedGraph();
    if (graph == nullptr) {
        return;
    }
    const GraphPortMap& ports = graph->getPortMap();
    for (int k = 0; k < ports.nOutports() && k < system.record->numOutputs; ++k) {
        const VNBlock* outport = ports.outport(k);
        const auto it = outport == nullptr ? mByBlock.end() : mByBlock.find(outport);
        const vnSimPortSignal* in = it == mByBlock.end() ? nullptr : it->second->getInputSignal(0);
        const vnSimPortSignal& out = system.record->outputs[k];
        // Equal addresses mean the value is already in place.
        if (in == nullptr || in->address == nullptr || out.address == nullptr || in->address == out.address) {
            continue;
        }
        const std::size_t reads = static_cast<std::size_t>(std::max(outport->getCompInputPortWidth(0), 1)) * in->elementSize;
        // Limited by the smaller side: 24 bytes arriving at a 16-byte output copy 16. memmove also
        // allows the two ranges to overlap.
        std::memmove(out.address, in->address, std::min(bufferBytes(*system.block, k), reads));
    }
}
// Visits the contents of a nested system before that subsystem's own execution block, at any
// depth.
void SimulationStepper::forEachExecBlock(const System& system, const std::function<void(VNExecBlock&)>& fn)
{
    for (vnSimBlock_tag* r : system.records) {
        if (r == nullptr) {
            continue;
        }
        const auto child = mSystemOf.find(r->block);
        if (child != mSystemOf.end() && mSystems[child->second].record == r) {
            forEachExecBlock(mSystems[child->second], fn);
        }
        if (r->execBlock != nullptr) {
            fn(*r->execBlock);
        }
    }
}

// Climbs through enclosing systems while the setting is 2. An inner 2 inside an outer 1 gives
// true; a chain of 2s that reaches the root gives false, as does a block without an information
// record.
bool SimulationStepper::resetsOnEnable(const System& system) const
{
    // 1 reset, 2 as the enclosing enabled system does, anything else held.
    for (const VNBlock* block = system.block; block != nullptr;) {
        const SubsystemInfoRecord* info = block->getSubsystemInfoRecord();
        const int setting = info == nullptr ? 0 : info->statesReset;
        if (setting != 2) {
            return setting == 1;
        }
        const bdCompInfo* owner = block->getCompOwnerSystem();
        if (owner == nullptr || owner->isRoot()) {
            return false;
        }
        block = owner->getBlock();
    }
    return false;
}

// Called only when the enable signal changes. Nested systems' blocks are notified too, but those
// systems keep their own enabled flags.
void SimulationStepper::setEnabled(System& system, bool enabled)
{
    system.enabled = enabled;
    if (enabled) {
        // States of the system and of everything below it start again when it resets them.
        if (resetsOnEnable(system)) {
            // Must come before Enable, so that blocks are enabled with fresh states. The first
            // enabling after construction also passes here.
            forEachExecBlock(system, [](VNExecBlock& exec) { exec.Initialize(); });
        }
        forEachExecBlock(system, [](VNExecBlock& exec) { exec.Enable(); });
        system.record->Enable();
        return;
    }
    forEachExecBlock(system, [](VNExecBlock& exec) { exec.Disable(); });
    system.record->Disable();
    // Follows the Disable calls, so a reset value written to an output is not overwritten by what
    // a block does while being disabled.
    holdOrResetOutputs(system);
}

// Lets the service write each Outport's disabled value directly into the subsystem's output
// buffer. Its result is not needed here: when it writes nothing, the buffer still has the last
// value, which is what holding means.
void SimulationStepper::holdOrResetOutputs(const System& system)
{
    const vnGraph* graph = system.block->getOwnedGraph();
    if (graph == nullptr || !services().outputWhenDisabled) {
        return;
    }
    const GraphPortMap& ports = graph->getPortMap();
    for (int k = 0; k < ports.nOutports() && k < system.record->numOutputs; ++k) {
        const VNBlock* outport = ports.outport(k);
        void* out = system.record->outputs[k].address;
        if (outport != nullptr && out != nullptr) {
            services().outputWhenDisabled(*outport, out, bufferBytes(*system.block, k));
        }
    }
}

// Has to run before any stored record pointer is used, since a new generation means those records
// may be gone. It reads the builder itself, so the builder must still exist.
void SimulationStepper::checkCurrent() const
{
    if (mBuilder->executionGeneration() != mGeneration) {
        throw std::logic_error("the simulation stepper outlived its compilation: make a new one");
    }
}

// Changes only the diagram's settings; the time a step sees is still whatever the caller passes to
// step().
void SimulationStepper::setFixedStepSize(double seconds)
{
    mDiagram->setSolverFixedStep(true);
    mDiagram->setFixedStepSize(seconds);
}

} // namespace vntest

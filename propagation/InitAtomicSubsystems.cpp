#include "propagation/InitAtomicSubsystems.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VNPhysicalConverter.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/vnDescSysList.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "propagation/DstToSrcPortMap.hpp"
#include "propagation/IsVirtualBlock.hpp"
#include "propagation/OutwardsPropagationIssue.hpp"
#include "propagation/SpecSrcMgr.hpp"

#include <functional>

namespace vn_propagation {

namespace {

using PortType = vnTypeInfo::PortType;
constexpr PortType IN = vnTypeInfo::INPUT_PORT;
constexpr PortType OUT = vnTypeInfo::OUTPUT_PORT;

// The kinds whose ports the pre-pass settles and pushes units out of.
bool isUnitKind(const VNBlock* block)
{
    switch (block->getBlockType()) {
    case INPORT_BLOCK:
    case MODELREFERENCE_BLOCK:
    case OUTPORT_BLOCK:
    case SFUNCTION_BLOCK:
    case SIGNALSPECIFICATION_BLOCK:
    case SUBSYSTEM_BLOCK:
        return true;
    default:
        return false;
    }
}

int compiledUnit(const VNBlock* block, int port, PortType kind)
{
    return kind == IN ? block->getCompInputPortUnit(port) : block->getCompOutputPortUnit(port);
}

bool isStructure(const VNBlock* block, int dataType)
{
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    return dataType != -1 && table != nullptr && table->isDataTypeOfCategory(dataType, VNTypeSys::DT_CATEGORY_STRUCT);
}

// Whether units may go onto a source output: a plain signal (not a bus) without a structure type.
bool takesUnit(const VNBlock* block, int port)
{
    return block->getCompOutputPortRecord(port).busType == VNCompPortRecord::NOT_BUS &&
           !isStructure(block, block->getPreCompOutputPortDataType(port));
}

const GraphPortMap* portMapOf(const VNBlock* subsystem)
{
    const vnGraph* g = subsystem->getOwnedGraph();
    return g == nullptr ? nullptr : &g->getPortMap();
}

bool exempt(const VNBlock* block, int unit)
{
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr && context->isUnitCheckExempt(block, unit);
}

bool alwaysChecked(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr && context->isUnitAlwaysChecked(block);
}

bool needsCheck(const VNBlock* block, int port, int unit, bool isInput)
{
    if (unit == -1 || unit == 0) {
        return false;
    }
    auto pre = [&]() { return isInput ? block->getPreCompInputPortUnit(port) : block->getPreCompOutputPortUnit(port); };
    switch (block->getBlockType()) {
    case DIFFERENCE_BLOCK:
    case DYNAMIC_BLOCK:
    case INPORT_BLOCK:
    case OUTPORT_BLOCK:
        return (unit == pre() || alwaysChecked(block)) && !exempt(block, unit);
    case SIGNALSPECIFICATION_BLOCK:
        if (block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED)) {
            return false;
        }
        break;
    case SUBSYSTEM_BLOCK: {
        const auto& related = block->getCompRelatedBlocks();
        if (!vnIsPhysicalDomainConverter(block) && !related.empty() && vnIsPhysicalDomainConverter(related.front())) {
            return false;
        }
        const GraphPortMap* map = portMapOf(block);
        if (map == nullptr) {
            return false;
        }
        const VNBlock* inner = nullptr;
        int specified = -1;
        if (isInput) {
            if (port >= block->getGrNumDataInputPorts()) {
                return false;
            }
            inner = map->inport(port);
            specified = inner != nullptr && inner->getGrNumOutputPorts() > 0 ? inner->getPreCompOutputPortUnit(0) : -1;
        } else {
            inner = map->outport(port);
            specified = inner != nullptr && inner->getGrNumInputPorts() > 0 ? inner->getPreCompInputPortUnit(0) : -1;
        }
        if (inner == nullptr || (unit != specified && !alwaysChecked(inner))) {
            return false;
        }
        return !exempt(inner, unit) || !exempt(block, unit);
    }
    default:
        break;
    }
    return unit == pre() && !exempt(block, unit);
}

} // namespace

std::size_t InitAtomicSubsystems::RecordedPortHash::operator()(const RecordedPort& p) const noexcept
{
    return std::hash<const void*>()(p.block) ^ (static_cast<std::size_t>(p.port) << 1) ^ (p.isInput ? 1u : 0u);
}

InitAtomicSubsystems::InitAtomicSubsystems(VNUnitSys::UnitTable& units, DstToSrcPortMap& map, SpecSrcMgr& specSrcs)
    : mUnits(&units), mMap(&map), mSpecSrcs(&specSrcs)
{
}

void InitAtomicSubsystems::subSystemInternalInitialize(VNBlock* subsystem)
{
    const vnGraph* g = subsystem->getOwnedGraph();
    if (g == nullptr) {
        return;
    }
    // A copy: the steps below do not add or remove blocks, but the graph's list is not ours.
    const std::vector<VNBlock*> blocks = g->getBlocks();
    for (VNBlock* block : blocks) {
        if (block->getBlockType() == SUBSYSTEM_BLOCK) {
            propagateInnerSpecsToTop(block);
        } else {
            UnitPropagateOutwardIfNeeded(block);
        }
    }
}

void InitAtomicSubsystems::propagateInnerSpecsToTop(VNBlock* subsystem)
{
    if (mVisited.count(subsystem) != 0) {
        return;
    }
    subSystemInternalInitialize(subsystem);
    ensureSubsystemHasCorrectPortSettings(subsystem);
    UnitPropagateOutwardIfNeeded(subsystem);
    mVisited.insert(subsystem);
}

void InitAtomicSubsystems::ensureSubsystemHasCorrectPortSettings(VNBlock* subsystem)
{
    const GraphPortMap* map = portMapOf(subsystem);
    if (map == nullptr) {
        return;
    }
    for (int k = 0; k < map->nInports(); ++k) {
        const VNBlock* in = map->inport(k);
        if (in == nullptr || in->getGrNumOutputPorts() < 1 || in->getCompOutputPortUnit(0) == -1) {
            continue;
        }
        if (mMap->count({in, 0, OUT}) != 0 && mMap->count({subsystem, k, IN}) == 0) {
            addToSpecBlkToBlkGraph(subsystem, k, IN, in, 0, OUT);
        }
    }
    for (int k = 0; k < map->nOutports(); ++k) {
        const VNBlock* out = map->outport(k);
        if (out == nullptr || out->getGrNumInputPorts() < 1 || out->getCompInputPortUnit(0) == -1) {
            continue;
        }
        if (mMap->count({out, 0, IN}) != 0 && mMap->count({subsystem, k, OUT}) == 0) {
            addToSpecBlkToBlkGraph(subsystem, k, OUT, out, 0, IN);
        }
    }
}

void InitAtomicSubsystems::UnitPropagateOutwardIfNeeded(VNBlock* block)
{
    if (!isUnitKind(block)) {
        return;
    }
    const VneCompilerData* data = VNCompBlockPlatformInfo::getCompCompilerData(block);
    for (int i = 0; i < block->getGrNumDataInputPorts(); ++i) {
        setCompAttribIfNeededAtDst(block, i);
        const int unit = block->getCompInputPortUnit(i);
        struct Source {
            VNBlock* block;
            int port;
            int found;
        };
        std::vector<Source> sources;
        bool someUnknown = false;
        bool conflict = false;
        if (data != nullptr) {
            for (const VneActSrc& s : data->getBoundedSrcs(i)) {
                VNBlock* src = s.getBlock();
                const int p = s.getPort();
                if (src == nullptr || src == block || mCleared.count(src) != 0 || p < 0 ||
                    p >= src->getGrNumOutputPorts()) {
                    continue;
                }
                const int found = setCompAttribIfNeededAtSrc(src, p);
                const int have = src->getCompOutputPortUnit(p);
                sources.push_back({src, p, found});
                someUnknown = someUnknown || have == -1;
                conflict = conflict || (have != -1 && have != unit);
            }
        }
        if (conflict && someUnknown) {
            continue;
        }
        for (const Source& s : sources) {
            const InternalBlockTypeEnum type = s.block->getBlockType();
            if (!(type == INPORT_BLOCK || type == MODELREFERENCE_BLOCK || type == OUTPORT_BLOCK ||
                  type == SFUNCTION_BLOCK || type == SIGNALSPECIFICATION_BLOCK)) {
                continue;
            }
            if (unit == -1 || s.found != -1 || !takesUnit(s.block, s.port)) {
                continue;
            }
            const int current = s.block->getCompOutputPortUnit(s.port);
            if (current == -1 || current == unit) {
                setUnitOnPort(s.block, s.port, OUT, unit, block, i, IN);
            } else {
                setUnitOnPort(s.block, s.port, OUT, -1, nullptr, -1, IN);
                mCleared.insert(s.block);
            }
        }
    }
    for (int i = 0; i < block->getGrNumDataOutputPorts(); ++i) {
        const int pre = block->getPreCompOutputPortUnit(i);
        if (pre != -1) {
            setUnitOnPort(block, i, OUT, pre, block, i, OUT);
        }
    }
    UnitPropagateToDest(block);
}

int InitAtomicSubsystems::setCompAttribIfNeededAtDst(VNBlock* block, int port)
{
    int unit = block->getPreCompInputPortUnit(port);
    const VNBlock* specBlock = block;
    int specPort = port;
    PortType specKind = IN;
    if (block->getBlockType() == SUBSYSTEM_BLOCK && unit == -1) {
        const GraphPortMap* map = portMapOf(block);
        const VNBlock* in = map != nullptr && port < map->nInports() ? map->inport(port) : nullptr;
        if (in != nullptr && in->getGrNumOutputPorts() > 0) {
            unit = in->getPreCompOutputPortUnit(0);
            specBlock = in;
            specPort = 0;
            specKind = OUT;
        }
    }
    if (unit == -1) {
        return -1;
    }
    if (specBlock != block && mMap->count({specBlock, specPort, specKind}) == 0) {
        addToSpecBlkToBlkGraph(specBlock, specPort, specKind, specBlock, specPort, specKind);
    }
    setUnitOnPort(block, port, IN, unit, specBlock, specPort, specKind);
    return unit;
}

int InitAtomicSubsystems::setCompAttribIfNeededAtSrc(VNBlock* block, int port)
{
    int unit = block->getPreCompOutputPortUnit(port);
    const VNBlock* specBlock = block;
    int specPort = port;
    PortType specKind = OUT;
    if (block->getBlockType() == SUBSYSTEM_BLOCK && unit == -1) {
        const GraphPortMap* map = portMapOf(block);
        const VNBlock* out = map != nullptr && port < map->nOutports() ? map->outport(port) : nullptr;
        if (out != nullptr && out->getGrNumInputPorts() > 0) {
            unit = out->getPreCompInputPortUnit(0);
            specBlock = out;
            specPort = 0;
            specKind = IN;
        }
    }
    if (unit == -1) {
        return -1;
    }
    if (specBlock != block && mMap->count({specBlock, specPort, specKind}) == 0) {
        addToSpecBlkToBlkGraph(specBlock, specPort, specKind, specBlock, specPort, specKind);
    }
    setUnitOnPort(block, port, OUT, unit, specBlock, specPort, specKind);
    return unit;
}

void InitAtomicSubsystems::setUnitOnPort(VNBlock* block, int port, PortType kind, int unit, const VNBlock* specBlock,
                                         int specPort, PortType specKind)
{
    if (unit != compiledUnit(block, port, kind)) {
        if (kind == IN) {
            block->setCompInputPortUnitFcn(port, unit);
        } else {
            block->setCompOutputPortUnitFcn(port, unit);
        }
    }
    const RecordedPort key{block, port, kind == IN};
    if (unit == -1) {
        clearSpecBlkToBlkGraph(block, port, kind);
        if (mRecorded.erase(key) != 0) {
            std::erase(mRecordOrder, key);
        }
        return;
    }
    if (mMap->count({block, port, kind}) == 0) {
        addToSpecBlkToBlkGraph(block, port, kind, specBlock, specPort, specKind);
    }
    if (needsCheck(block, port, unit, kind == IN) && mRecorded.emplace(key, unit).second) {
        mRecordOrder.push_back(key);
    }
}

void InitAtomicSubsystems::UnitPropagateToDest(VNBlock* block)
{
    if (block->getBlockType() != SFUNCTION_BLOCK) {
        return;
    }
    for (int j = 0; j < block->getGrNumDataOutputPorts(); ++j) {
        const VneActDsts* dsts = vneGetActDsts(block, j);
        if (dsts == nullptr || dsts->size() != 1) {
            continue;
        }
        VNBlock* dst = dsts->front().getBlock();
        const int d = dsts->front().getPort();
        const int unit = block->getCompOutputPortUnit(j);
        if (unit == -1 || dst == nullptr || dst->getBlockType() != OUTPORT_BLOCK || d < 0 ||
            d >= dst->getGrNumInputPorts() || dst->getPreCompInputPortUnit(d) != -1 || !takesUnit(block, j)) {
            continue;
        }
        setUnitOnPort(dst, d, IN, unit, block, j, OUT);
    }
}

void InitAtomicSubsystems::addToSpecBlkToBlkGraph(const VNBlock* block, int port, PortType kind,
                                                  const VNBlock* specBlock, int specPort, PortType specKind)
{
    const vnTypeInfo::SpecSrc* a = mSpecSrcs->createManagedSpecSrc(block, port, kind);
    const vnTypeInfo::SpecSrc* b = mSpecSrcs->createManagedSpecSrc(specBlock, specPort, specKind);
    if (a == b) {
        (*mMap)[*a] = a;
        return;
    }
    const auto it = mMap->find(*b);
    if (it == mMap->end()) {
        throw OutwardsPropagationIssue();
    }
    (*mMap)[*a] = it->second;
}

void InitAtomicSubsystems::clearSpecBlkToBlkGraph(const VNBlock* block, int port, PortType kind)
{
    mMap->erase(vnTypeInfo::SpecSrc{block, port, kind});
}

void InitAtomicSubsystems::checkRecordedPorts()
{
    for (const RecordedPort& p : mRecordOrder) {
        if (VnBlockContext* context = p.block->getBlockContext()) {
            context->checkAndReportDisallowedUnitSystems(mUnits, p.block, p.port, mRecorded.at(p), p.isInput);
        }
    }
}

void PresetUnitsOnSS(VNRootBD& root, DstToSrcPortMap& map, SpecSrcMgr& specSrcs)
{
    InitAtomicSubsystems visitor(root.getUnitTable(), map, specSrcs);
    const VNCompBD* compiled = root.getCompBD();
    if (compiled != nullptr) {
        try {
            vnSysIterator it(compiled->getDescSysList());
            while (const vnSysEntry* e = it.next()) {
                if (e->flagged || e->block == nullptr || isVirtualBlock(e->block)) {
                    continue;
                }
                visitor.subSystemInternalInitialize(e->block);
                visitor.ensureSubsystemHasCorrectPortSettings(e->block);
            }
        } catch (const OutwardsPropagationIssue&) {
            // A port whose spec source cannot be traced: run without spec sources from here.
            map.clear();
        }
    }
    visitor.checkRecordedPorts();
}

bool CheckAndReportDisallowedUnitSystemsHelper(const VNUnitSys::UnitTable& units, VNBlock* block, int port, int unit,
                                               bool isInput)
{
    if (!needsCheck(block, port, unit, isInput)) {
        return false;
    }
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr && context->checkAndReportDisallowedUnitSystems(&units, block, port, unit, isInput);
}

} // namespace vn_propagation

VN_FILE_STATICS();

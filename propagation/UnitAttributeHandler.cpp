/*
 * Supplies the unit-specific decisions that attribute propagation asks for: reading and writing
 * the units of ports, comparing them, giving defaults and reporting problems. Unit 0 is the empty
 * unit and the default, -1 means unknown and -2 stands for a mix. Ports carry lists of records,
 * and the handler asks the root diagram's unit table whether two different ids are equivalent.
 * Blocks left with unknown units go through UnitsUnderSpecHandler, which fills in 0 and then calls
 * TypeMismatchError for connections that do not agree. Mismatches and undefined units are reported
 * through the block context, so those methods return null even after a report.
 */
#include "propagation/UnitAttributeHandler.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/Unit.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VNPhysicalConverter.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "propagation/HandlerDiagnostics.hpp"
#include "propagation/InitAtomicSubsystems.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <set>
#include <tuple>
#include <vector>

namespace vn_propagation {

namespace {

namespace locUtil {

using TypesProp = PropMgr::TypesProp;

// Lists the run may compare: the other end's list is fully known and the two do not match.
bool mismatched(const vnTypeInfo* from, const vnTypeInfo* to, PropMgr& run)
{
    // The result 1 is a real mismatch. CompareLists uses negative results for lists that differ
    // only in what is known, and those must not be reported here.
    return vnTypeInfo::GetRate(from) == vnTypeInfo::RATE_KNOWN && vnTypeInfo::Compare(from, to, run, true) == 1;
}

// Looks upstream: the source of this input comes from the compiler data. A source whose list still
// has unknown parts is passed over. If that source block is settled later, its own output check
// makes the comparison, so the order of the blocks does not decide whether a connection gets
// compared.
void UnitsUnderSpecInputMismatchCheck(VNBlock* block, int port, vnTypeInfo* list, PropMgr& run)
{
    const VneCompilerData* data = VNCompBlockPlatformInfo::getCompCompilerData(block);
    const VneBlockPort src = data != nullptr ? data->getSrc(port) : VneBlockPort{};
    // The end must exist and its port must be in range before its type list is asked for. An input
    // without a source block has nothing to disagree with.
    if (src.block == nullptr || src.port < 0 || src.port >= src.block->getGrNumOutputPorts()) {
        return;
    }
    if (mismatched(src.block->getCompOutputPortTypeInfo(src.port), list, run)) {
        vnsvDiagnosticImpl* d =
            activeHandler(run).TypeMismatchError(src.block, src.port, block, port, u"", u"", run, false);
        vnsvDiscardDiagnostic(d);
    }
}

// Looks downstream, where one output can feed several inputs, so a bad or still unknown
// destination skips only itself and the loop goes on.
void UnitsUnderSpecOutputMismatchCheck(VNBlock* block, int port, vnTypeInfo* list, PropMgr& run)
{
    const VneCompilerData* data = VNCompBlockPlatformInfo::getCompCompilerData(block);
    if (data == nullptr) {
        return;
    }
    for (const VneBlockPort& dst : data->getDsts(port)) {
        if (dst.block == nullptr || dst.port < 0 || dst.port >= dst.block->getGrNumInputPorts()) {
            continue;
        }
        const vnTypeInfo* other = dst.block->getCompInputPortTypeInfo(dst.port);
        // The known-list test is written out here instead of using mismatched(), because here the
        // other end is the second list of the comparison: the lists stay in source, destination
        // order.
        if (vnTypeInfo::GetRate(other) == vnTypeInfo::RATE_KNOWN && vnTypeInfo::Compare(list, other, run, true) == 1) {
            vnsvDiagnosticImpl* d =
                activeHandler(run).TypeMismatchError(block, port, dst.block, dst.port, u"", u"", run, true);
            vnsvDiscardDiagnostic(d);
        }
    }
}

// Gives the still unknown units of the block's ports the empty unit 0 and reports mismatches with
// the ports at their other ends.
void UnitsUnderSpecHandler(VNBlock* block, PropMgr& run)
{
    TypesProp::AttributeHandler& handler = activeHandler(run);
    // Fills the list first and reads the port's unit from it afterwards, so that the record and
    // its list agree. The fill value 0 is not negative, so SetUnknownValues uses it directly and
    // the handler's default does not come into play.
    auto settle = [&](VNCompPortRecord& record, vnTypeInfo* list) {
        vnTypeInfo::SetUnknownValues(list, 0, handler.GetDefaultTypeValue(run), run);
        int value = vnTypeInfo::GetValue(list, run);
        // A list with several units that are not equivalent has no single value. The port then
        // gets the empty unit, while the list keeps its separate records.
        if (value == -2) {
            value = 0;
        }
        record.storeUnit(value);
    };
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        VNCompPortRecord& record = block->getCompInputPortRecord(i);
        // Only ports whose unit is still unknown are settled. A port that already has a unit keeps
        // it and is not checked again here.
        if (record.unit != -1 || record.typeInfo == nullptr) {
            continue;
        }
        settle(record, record.typeInfo);
        UnitsUnderSpecInputMismatchCheck(block, i, record.typeInfo, run);
    }
    // Outputs come after inputs. When a block feeds itself, the input check may still find the
    // output unknown, and the output check then sees both ends filled.
    for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
        VNCompPortRecord& record = block->getCompOutputPortRecord(i);
        if (record.unit != -1 || record.typeInfo == nullptr) {
            continue;
        }
        settle(record, record.typeInfo);
        UnitsUnderSpecOutputMismatchCheck(block, i, record.typeInfo, run);
    }
}

} // namespace locUtil

using SpecSet = std::set<std::tuple<const VNBlock*, int, int>>;

// The set drops duplicates: when several records name the same block, port and kind, that place
// appears once in the report. Records without a specifying source add nothing.
void addSpec(SpecSet& set, const vnTypeInfo::SpecSrc* source)
{
    if (source != nullptr) {
        set.emplace(source->block, source->port, static_cast<int>(source->kind));
    }
}

// The references come out in the order of the set, which sorts by block pointer and then by port
// and kind, not by position in the diagram.
std::vector<VnPortRef> portRefs(const SpecSet& set)
{
    std::vector<VnPortRef> out;
    for (const auto& [block, port, kind] : set) {
        out.push_back(VnPortRef{block, port, kind});
    }
    return out;
}

// The table answers 0 for equivalent units and a nonzero code for the others, so the test is
// against 0 and not for truth.
bool equivalentWithin(const VNUnitSys::UnitTable& units, int a, int b)
{
    return units.equivalentUnits(a, b) == 0;
}

// The unit specified for the port by the block itself (for a subsystem, by the port block inside).
int specifiedUnit(VNBlock* block, int port, bool isInput, PropMgr::TypesProp::AttributeHandler& handler, bool& known)
{
    // The flag goes false in one case only: a subsystem input beyond the data inputs, for which no
    // inner port block is looked up. A missing inner block leaves it true and gives -1 instead.
    known = true;
    if (block->getBlockType() != SUBSYSTEM_BLOCK) {
        return isInput ? handler.GetPreCompInputPortTypeValue(block, port)
                       : handler.GetPreCompOutputPortTypeValue(block, port);
    }
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    if (isInput) {
        if (port >= block->getGrNumDataInputPorts()) {
            known = false;
            return -1;
        }
        const VNBlock* in = context.getSubsystemInportBlock(block, port);
        // Inside the subsystem the signal leaves the inner input block through its output 0, so
        // the unit is read there. For a subsystem output it is the reverse: input 0 of the inner
        // output block.
        return in != nullptr && in->getGrNumOutputPorts() > 0 ? in->getPreCompOutputPortUnit(0) : -1;
    }
    const VNBlock* out = context.getSubsystemOutportBlock(block, port);
    return out != nullptr && out->getGrNumInputPorts() > 0 ? out->getPreCompInputPortUnit(0) : -1;
}

} // namespace

vnsvDiagnosticImpl* UnitAttributeHandler::InitTypeError()
{
    return vnsvCreateDiagnostic(Vantric::Unit::InitUnitError(), "");
}

// Compares the two ends of a connection element by element and reports at most once. The two texts
// and the last flag are not used. Callers get null whether or not something was reported, so the
// return value says nothing about a mismatch.
vnsvDiagnosticImpl* UnitAttributeHandler::TypeMismatchError(VNBlock* src, int srcPort, VNBlock* dst, int dstPort,
                                                            const std::u16string&, const std::u16string&, PropMgr& run,
                                                            bool)
{
    const vnTypeInfo* srcList = src->getCompOutputPortTypeInfo(srcPort);
    const vnTypeInfo* dstList = dst->getCompInputPortTypeInfo(dstPort);
    // Both lists must be fully known. Past this point no record holds -1, and each id given to the
    // unit table is a known one.
    if (vnTypeInfo::GetRate(srcList) != vnTypeInfo::RATE_KNOWN ||
        vnTypeInfo::GetRate(dstList) != vnTypeInfo::RATE_KNOWN) {
        return nullptr;
    }
    const VNUnitSys::UnitTable& units = run.getRootBD().getUnitTable();
    const int srcValue = vnTypeInfo::GetValue(srcList, run);
    const int dstValue = vnTypeInfo::GetValue(dstList, run);
    int differing = 0;
    int srcUnit = -1;
    int dstUnit = -1;
    int code = 0;
    bool conversionPossible = true;
    bool emptyInvolved = false;
    SpecSet srcSpecs;
    SpecSet dstSpecs;
    int remS = srcList->count;
    int remD = dstList->count;
    // Walks both lists over overlapping stretches. With 4 elements of unit 5 against 2 of unit 5
    // and 2 of unit 8, the first step covers 2 equal elements, then the destination moves on and
    // the second step compares 5 with 8.
    for (const vnTypeInfo *s = srcList, *d = dstList; s != nullptr && d != nullptr;) {
        // A used-up record is replaced before comparing. This also passes over records with a
        // count of 0, and it ends the loop once either list runs out.
        if (remS <= 0 || remD <= 0) {
            if (remS <= 0) {
                s = s->next;
                remS = s != nullptr ? s->count : 0;
            }
            if (remD <= 0) {
                d = d->next;
                remD = d != nullptr ? d->count : 0;
            }
            continue;
        }
        const int step = std::min(remS, remD);
        if (s->value != d->value) {
            const int e = units.equivalentUnits(s->value, d->value);
            if (e != 0 && differing == 1) {
                // A second differing pair: one automatic conversion cannot serve both.
                differing = 2;
                code = 9;
                // The report falls back to the values of the whole lists. With unit 5 against 8
                // and then 9, none of them equivalent, the source is reported as 5 and the
                // destination as -2, with code 9.
                srcUnit = srcValue;
                dstUnit = dstValue;
                conversionPossible = false;
                break;
            }
            if (e != 0) {
                srcUnit = s->value;
                dstUnit = d->value;
                code = e;
                differing = 1;
            } else if (s->value == 0 || d->value == 0) {
                emptyInvolved = true;
            }
            // Reached for the first differing pair and also for pairs with different ids that are
            // equivalent, so the report can name the sources of both kinds.
            addSpec(srcSpecs, s->specSrc);
            addSpec(dstSpecs, d->specSrc);
            const int again = units.equivalentUnits(s->value, d->value);
            // Only the codes 7, 4 and 6 leave an automatic conversion open. A pair of different
            // but equivalent ids gives 0 and rules it out too, so one such pair anywhere before
            // the end of the walk is enough to get a report instead of a conversion.
            if (again != 7 && again != 4 && again != 6) {
                conversionPossible = false;
            }
            if (emptyInvolved) {
                conversionPossible = false;
            }
        }
        remS -= step;
        remD -= step;
    }
    // Lists that differ only by equivalent units end here without any report, even when the empty
    // unit took part.
    if (differing == 0) {
        return nullptr;
    }
    VnBlockContext* context = dst->getBlockContext();
    if (context == nullptr) {
        return nullptr;
    }
    // The order of the cases matters. A conversion needs both a suitable pair and the diagram's
    // setting. Otherwise, if the empty unit took part, the whole-list values go out with code 9,
    // and only then come the units and code found during the walk.
    if (conversionPossible && VNRootBDAPI::getAllowAutomaticUnitConversions(&run.getRootBD()) == 1) {
        context->notifyAutomaticUnitConversion(&units, src, srcPort, dst, dstPort);
    } else if (emptyInvolved) {
        context->reportUnitMismatch(&units, src, srcPort, srcValue, portRefs(srcSpecs), dst, dstPort, dstValue,
                                    portRefs(dstSpecs), 9);
    } else {
        context->reportUnitMismatch(&units, src, srcPort, srcUnit, portRefs(srcSpecs), dst, dstPort, dstUnit,
                                    portRefs(dstSpecs), code);
    }
    return nullptr;
}

// Unlike the mismatch report, this one creates the diagnostic and hands it back to the caller. The
// direction of propagation picks the message, and both messages carry the same value text, port
// number and block path.
vnsvDiagnosticImpl* UnitAttributeHandler::TypePropError(VNBlock* block, int port, const std::u16string& valueText,
                                                        bool forward)
{
    const int number = handlerdiag::portNumber(block, port);
    if (forward) {
        return block->CreateDiagnostic(
            Vantric::Unit::PropForwardUnitError(valueText, number, block->getFullPath(false)), "");
    }
    return block->CreateDiagnostic(Vantric::Unit::PropBackwardUnitError(valueText, number, block->getFullPath(false)),
                                   "");
}

vnsvDiagnosticImpl* UnitAttributeHandler::HandleMixedTypeValueOnPort(VNBlock* block, int port, bool isOutput,
                                                                     vnTypeInfo* list, PropMgr::BlocksQ* queue,
                                                                     PropMgr& run)
{
    // Mixed units are not an error: the port gets the empty unit.
    for (vnTypeInfo* r = list; r != nullptr; r = r->next) {
        r->value = 0;
    }
    // Joins the records that are now all 0. In the unit mode neighbours with different specifying
    // sources stay apart, so more than one record may remain.
    vnTypeInfo::Reduce(list, run, false);
    if (isOutput) {
        SetCompOutputPortTypeValueHelper(block, port, 0, run, queue, false);
    } else {
        SetCompInputPortTypeValueHelper(block, port, 0, run, queue, false);
    }
    // The port's unit was just set to 0, so the type lists of the block are brought in line with
    // the port values last.
    PropMgr::TypesProp::UpdatePortTypeInfoUsingPortTypeValue(block, run.getTypesProp()->getMode(), run);
    return nullptr;
}

vnsvDiagnosticImpl* UnitAttributeHandler::TypesHaveInvalidAttributesError(VNBlock* block, int port, int value,
                                                                          PropMgr& run, bool isInput)
{
    // Neither check below reports anything for the unknown or the empty unit (unitCheckApplies).
    const VNUnitSys::UnitTable& units = run.getRootBD().getUnitTable();
    // The output record is read only for outputs, since the port number of an input need not exist
    // there. An output resolved to a signal object skips both checks.
    const bool signalObject = !isInput && block->getCompOutputPortRecord(port).resolvedSignalObject != nullptr;
    if (!signalObject) {
        CheckAndReportDisallowedUnitSystemsHelper(units, block, port, value, isInput);
    }
    // The undefined-unit check.
    if (value == -1 || value == 0 || signalObject || !units.isUndefinedUnit(value)) {
        return nullptr;
    }
    // Kinds named by code only (10), among the kinds whose units are checked elsewhere.
    switch (static_cast<int>(block->getBlockType())) {
    case 10:
    case DIFFERENCE_BLOCK:
    case DYNAMIC_BLOCK:
    case INPORTSUBREF_BLOCK:
    case OUTPORTSUBREF_BLOCK:
    case SIGNALSPECIFICATION_BLOCK:
        return nullptr;
    case SUBSYSTEM_BLOCK:
        // A subsystem that lies directly inside a physical domain converter, and is not one
        // itself, gets no undefined-unit report.
        if (!vnIsPhysicalDomainConverter(block) &&
            vnIsPhysicalDomainConverter(VNRootBlockPlatformInfo::getParentOfOwnerGraph(block))) {
            return nullptr;
        }
        break;
    default:
        break;
    }
    bool known = true;
    const int specified = specifiedUnit(block, port, isInput, *this, known);
    // Reports only where the unit was specified. If an undefined unit 12 is set on the output of
    // one block and reaches the input of the next, whose own specification is -1, only the first
    // block reports it.
    if (known && specified == value) {
        if (VnBlockContext* context = block->getBlockContext()) {
            context->reportUndefinedUnit(&units, block, port, value, isInput);
        }
    }
    return nullptr;
}

void UnitAttributeHandler::SetShowAttributeForUserOnError(VNBlock* block, PropMgr& run, bool flag)
{
    handlerdiag::showPortAttributesOnError(block, run.getRootBD(), flag, true);
}

int UnitAttributeHandler::GetPreCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompInputPortUnit(port);
}

int UnitAttributeHandler::GetPreCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompOutputPortUnit(port);
}

int UnitAttributeHandler::GetCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompInputPortUnit(port);
}

int UnitAttributeHandler::GetCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompOutputPortUnit(port);
}

int UnitAttributeHandler::GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompInputPortTypeValue(block, port);
}

int UnitAttributeHandler::GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompOutputPortTypeValue(block, port);
}

// The parameter is not needed: the default is the empty unit in every run.
int UnitAttributeHandler::GetDefaultTypeValue(PropMgr&)
{
    return 0;
}

void UnitAttributeHandler::SetCompDefaultPortTypeValue(VNBlock* block)
{
    VNBlock::SetCompDefaultPortUnitGateway(block);
}

void UnitAttributeHandler::SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                           PropMgr::BlocksQ* queue, bool direct)
{
    SetCompInputPortTypeValue(block, port, value, PropMgr::TypesProp::UNIT, queue, &run.getRootBD(),
                              run.getDataTypeTable(), direct);
}

void UnitAttributeHandler::SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                            PropMgr::BlocksQ* queue, bool direct)
{
    SetCompOutputPortTypeValue(block, port, value, PropMgr::TypesProp::UNIT, queue, &run.getRootBD(),
                               run.getDataTypeTable(), direct);
}

// Settles the blocks in array order. Setting n to 0 is part of the contract with the caller, which
// then finds no blocks left to treat.
vnsvDiagnosticImpl* UnitAttributeHandler::CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock** blocks, int& n,
                                                                                         PropMgr::BlocksQ*,
                                                                                         PropMgr& run)
{
    for (int i = 0; i < n; ++i) {
        locUtil::UnitsUnderSpecHandler(blocks[i], run);
    }
    n = 0; // the unit mode gives its defaults here: no default loop follows
    return nullptr;
}

void UnitAttributeHandler::ResetPropStatesForConstrainedBlocks(VNBlock* block, PropMgr::BlocksQ* queue, PropMgr& run)
{
    PropMgr::TypesProp::ResetFwdPropState(block, queue, run, -1);
    PropMgr::TypesProp::ResetBwdPropState(block, queue, run, -1);
}

void UnitAttributeHandler::attributeSpecificPresetCompValues(VNRootBD& root, DstToSrcPortMap& map, SpecSrcMgr& specSrcs)
{
    PresetUnitsOnSS(root, map, specSrcs);
}

// Either condition is enough: a table with nothing but built-in units, or one that is not in use,
// leaves no unit worth propagating.
bool UnitAttributeHandler::propagateOnlyDefaultValues(const VNRootBD& root) const
{
    const VNUnitSys::UnitTable& units = root.getUnitTable();
    return units.isOnlyBuiltIn() || !units.isInUse();
}

// Gives 0 for equivalent units and 1 for the rest, with no negative results. Both records must
// exist. CompareLists calls this only when both values are known and different.
int UnitAttributeHandler::compare(const vnTypeInfo* first, const vnTypeInfo* second, PropMgr& run, int, bool) const
{
    return equivalentWithin(run.getRootBD().getUnitTable(), first->value, second->value) ? 0 : 1;
}

bool UnitAttributeHandler::QueryAndResolveBlockPairInCompatibilityForTypeProp(VNBlock*, int, const vnTypeInfo* list,
                                                                              VNBlock*, int, vnTypeInfo*&,
                                                                              PropMgr::BlocksQ*, PropMgr& run, bool)
{
    // The empty unit is never propagated.
    return vnTypeInfo::GetValue(list, run) != 0;
}

} // namespace vn_propagation

VN_FILE_STATICS();

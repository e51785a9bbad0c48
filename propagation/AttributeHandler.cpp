/*
 * Supplies what a propagation mode gets when it overrides nothing, together with the steps that
 * are shared by all modes. The defaults do nothing or return a fixed answer, so a mode overrides
 * just the steps it needs. The bus-flag update sweeps the ports and comes back to the mode through
 * a virtual helper, while the two static setters pass their values on to the port store.
 */
#include "propagation/AttributeHandler.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PortAttribute.hpp"
#include "propagation/PortSweep.hpp"
#include "propagation/PortValueStore.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation {

PropMgr::TypesProp::AttributeHandler::~AttributeHandler() = default;

// updateBusFlagsOfPort calls this for ports with a mixed list. Without an override the sweep still
// runs but changes no flag.
void PropMgr::TypesProp::AttributeHandler::UpdateTypePropRelatedPortBusFlagsHelper(VNBlock*, int, bool, bool, int) {}

vnsvDiagnosticImpl* PropMgr::TypesProp::AttributeHandler::CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock**,
                                                                                                         int&, BlocksQ*,
                                                                                                         PropMgr&)
{
    // Null reports no diagnostic, and the block count passed by reference stays as it was.
    return nullptr;
}

void PropMgr::TypesProp::AttributeHandler::SetComplexityOfBoolOpaqueStructTypesToReal(VNBlock**, int, PropMgr&) {}

void PropMgr::TypesProp::AttributeHandler::InitFcnCallPortCompTypeValues(VNBlock**, int) {}

void PropMgr::TypesProp::AttributeHandler::ResetPropStatesForConstrainedBlocks(VNBlock*, BlocksQ*, PropMgr&) {}

void PropMgr::TypesProp::AttributeHandler::RemapCompPortBuiltInDataTypeValuesToAliases(VNBlock*, PropMgr&) {}

void PropMgr::TypesProp::AttributeHandler::PropagateOrSetPrmPortAttribute(VNBlock*) {}

void PropMgr::TypesProp::AttributeHandler::initStateAccessorCompTypeValues(VNRootBD&) {}

void PropMgr::TypesProp::AttributeHandler::attributeSpecificPresetCompValues(VNRootBD&, DstToSrcPortMap&, SpecSrcMgr&)
{
}

void PropMgr::TypesProp::AttributeHandler::propagateStateTypeValueToAllBlocks(VNBlock*, BlocksQ*, PropMgr&) {}

void PropMgr::TypesProp::AttributeHandler::cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD&) {}

bool PropMgr::TypesProp::AttributeHandler::propagateOnlyDefaultValues(const VNRootBD&) const
{
    return false;
}

int PropMgr::TypesProp::AttributeHandler::compare(const vnTypeInfo*, const vnTypeInfo*, PropMgr&, int, bool) const
{
    // Neither list is looked at, so even a list compared with itself gives 1; a mode in which the
    // values matter has to override this.
    return 1;
}

bool PropMgr::TypesProp::AttributeHandler::QueryAndResolveBlockPairInCompatibilityForTypeProp(
    VNBlock*, int, const vnTypeInfo*, VNBlock*, int, vnTypeInfo*&, BlocksQ*, PropMgr&, bool)
{
    // The answer is true for any pair, and otherList is left untouched, so callers get no
    // replacement list from this default.
    return true;
}

void PropMgr::TypesProp::AttributeHandler::UpdateTypePropRelatedBusFlags(VNBlock** blocks, int n, PropMgr& run)
{
    const PortSweep sweep(run, blocks, n);
    for (int b = 0; b < n; ++b) {
        VNBlock* block = blocks[b];
        sweep.fetchAhead(b, false);
        // The first callback serves outputs and the second inputs, and the bool must match the
        // side. updateBusFlagsOfPort does the filtering: for three ports with values 8, -2 and 4,
        // just the second reaches the helper, with its list's length. A null list is skipped.
        sweep.visit(
            b, [&](vnPort& port, int i) { updateBusFlagsOfPort(block, i, true, port.comp().typeInfo, run); },
            [&](vnPort& port, int i) { updateBusFlagsOfPort(block, i, false, port.comp().typeInfo, run); });
    }
}

void PropMgr::TypesProp::AttributeHandler::SetCompInputPortTypeValue(VNBlock* block, int port, int value,
                                                                     vnPropSignal mode, BlocksQ* queue, const VNRootBD*,
                                                                     const VNTypeSys::DataTypeTable* table, bool direct)
{
    // As a static function this has no handler to ask for the attribute, so mode must name the one
    // that value belongs to. The root argument has no effect here, and false selects the input
    // side.
    portstore::storeValue(block, port, false, value, mode, queue, table, direct);
}

void PropMgr::TypesProp::AttributeHandler::SetCompOutputPortTypeValue(VNBlock* block, int port, int value,
                                                                      vnPropSignal mode, BlocksQ* queue,
                                                                      const VNRootBD*,
                                                                      const VNTypeSys::DataTypeTable* table,
                                                                      bool direct)
{
    // Same path with true for the output side. Ports are numbered per side, so port 0 here is not
    // the port 0 of the input setter.
    portstore::storeValue(block, port, true, value, mode, queue, table, direct);
}

} // namespace vn_propagation

VN_FILE_STATICS();

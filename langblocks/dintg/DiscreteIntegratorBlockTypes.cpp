// The Discrete-Time Integrator's data types: output, state port and external initial-condition port
// share one type, the saturation port is double, single or int8, the reset port is free; the
// internal rule scales an integer or fixed-point input by the largest weighted sample time. Also
// the block's initial-condition mode queries and the state-only check of its set-up.

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"

#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/UnifiedBlockDataTypeChecks.hpp"

// Types spread from port to port: one set on an output or on the initial-condition port goes
// through a guarded setter to the ports tied to it, and the first disagreement is thrown after all
// have been visited. The type of input 0 travels on only under the internal rule, which derives a
// new type and feeds it into the same path. Ports still at -1 get a default later. The remaining
// methods read settings and flags and touch no port.
int DintgDataTypeSize(const VNBlock* block, int dataType); // DiscreteIntegratorBlockEval.cpp

namespace {

using Prm = DiscreteIntegratorBlockPrmDescs;

// Negative codes are markers, not table entries, and pass unchanged; other types are followed
// through their aliases so that two names of one type compare equal.
int resolvedType(const VNBlock* block, int type)
{
    if (type == -10 || type < 0) {
        return type;
    }
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    return table != nullptr ? table->getDataTypeAliasedThruTo(type) : type;
}

void throwIf(const VNBlock* block, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        block->ThrowException(diagnostic);
    }
}

// The guarded setter of the tied ports: an unresolved port takes the type, a resolved one must
// already have it.
vnsvDiagnosticImpl* DintgSetCompPortDataType(DiscreteIntegratorBlock* block, int port, int type, bool input)
{
    const int r = resolvedType(block, type);
    const int current =
        input ? block->getCompInputPortAliasedThruDataType(port) : block->getCompOutputPortAliasedThruDataType(port);
    if (current == -1) {
        if (input) {
            block->setCompInputPortDataType(port, type);
        } else {
            block->setCompOutputPortDataType(port, type);
        }
        return nullptr;
    }
    if (current != r) {
        return block->CreateDiagnostic(Vantric::blocks::DiscInvDisagreeInternalRuleDType(block->getFullPath()), "");
    }
    return nullptr;
}

// Takes over the diagnostic it is given: the first is kept for the caller to throw, later ones are
// discarded, so a conflict on several ports yields one error.
void keepFirst(vnsvDiagnosticImpl*& first, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic == nullptr) {
        return;
    }
    if (first == nullptr) {
        first = diagnostic;
    } else {
        VNBlock::DiscardDiagnostic(diagnostic);
    }
}

} // namespace

void DiscreteIntegratorBlock::setCompOutputPortDataTypeFcn(int port, int dataType)
{
    const int r = resolvedType(this, dataType);
    throwIf(this, UnifiedBlockCheckNonBoolDataType(this, dataType, getGrDataTypeTable(), -1));
    if (port == mSatPortIdx && port > 0) {
        if (r != 0 && r != 1 && r != 2) {
            CreateDiagnosticAndThrow(Vantric::blocks::DiscNonSupportSaturPortType(getFullPath()), "");
        }
        // An int8 saturation port binds no other port. Double or single restarts at port 0, whose
        // loop also offers the type to the saturation port; the recursion ends there because this
        // branch needs port > 0.
        if (r == 2) {
            setCompOutputPortDataType(port, dataType);
            return;
        }
        setCompOutputPortDataTypeFcn(0, dataType);
        return;
    }
    vnsvDiagnosticImpl* first = nullptr;
    // Nothing is thrown until every port has been offered its type. For an int16 output the
    // saturation port is offered 2 (int8), for single it is offered single like the rest.
    for (int p = 0; p < getGrNumOutputPorts(); ++p) {
        const int offered = (p == mSatPortIdx && r != 0 && r != 1) ? 2 : dataType;
        keepFirst(first, DintgSetCompPortDataType(this, p, offered, false));
    }
    // Index 0 is the integrated input, so a real initial-condition port lies above it. It is set
    // directly, because setCompInputPortDataTypeFcn would call back into this method.
    if (mICPortIdx > 0) {
        keepFirst(first, DintgSetCompPortDataType(this, mICPortIdx, dataType, true));
    }
    throwIf(this, first);
}

void DiscreteIntegratorBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    setCompInputPortDataType(port, dataType);
    if (port == mICPortIdx && port > 0) {
        throwIf(this, UnifiedBlockCheckNonBoolDataType(this, dataType, getGrDataTypeTable(), -1));
        setCompOutputPortDataTypeFcn(0, dataType);
        return;
    }
    throwIf(this, UnifiedBlockCheckDataType(this, dataType, getGrDataTypeTable(), -1));
    if (port == 0) {
        const auto* unified = static_cast<const VNUnifiedDataTypePrmDesc*>(getGrPrmDesc(Prm::OUT_DATA_TYPE_STR));
        if (unified != nullptr &&
            unified->getRegisteredInheritRule(this) == VNUnifiedDataTypePrmDesc::kInheritInternalRule) {
            inheritInputPortDataType();
        }
    }
}

void DiscreteIntegratorBlock::inheritInputPortDataType()
{
    const int u = getCompInputPortAliasedThruDataType(0);
    if (u == -1) {
        return;
    }
    const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
    const VNTypeSys::DataType* entry = table != nullptr ? table->getDataType(u) : nullptr;
    const bool integer = (entry != nullptr && entry->isDataTypeIntDT()) || (u >= VN_DTYPE_INT8 && u <= VN_DTYPE_UINT32);
    const bool fixpt = table != nullptr && table->isDataTypeOfCategory(u, VNTypeSys::DT_CATEGORY_FIXPT);
    int newType = getCompInputPortDataType(0);
    if (integer || u == VN_DTYPE_BOOLEAN || fixpt) {
        // Slope and bias are scaled by the same weight, so a stored integer that meant u now means
        // weight times u. With slope 1, bias 10 and weight 0.5, stored 5 changes from 15 to 7.5,
        // which is 0.5 * 5 + 5. Boolean borrows the properties of uint8. Other inputs, such as
        // double, skip this and keep their own type.
        fxpDataTypeProp prop = fxpGetDataTypeProperties(this, u == VN_DTYPE_BOOLEAN ? VN_DTYPE_UINT8 : u);
        double maxWeight = 0.0;
        getMaximalWeightedTsamp(&maxWeight);
        prop.fracSlope *= maxWeight;
        prop.bias *= maxWeight;
        fxpSlopeNormalize(&prop);
        // The data-type override of the compiled block would adjust the type here; the engine
        // here applies none.
        throwIf(this, fxpDataTypeRegisterWithCheck(this, prop, &newType));
    }
    // With an initial-condition port the type enters there, since that setter stores it and then
    // passes it on to the outputs.
    if (mICPortIdx <= 0) {
        setCompOutputPortDataTypeFcn(0, newType);
    } else {
        setCompInputPortDataTypeFcn(mICPortIdx, newType);
    }
}

void DiscreteIntegratorBlock::setDefaultCompiledPortDataTypeFcn()
{
    VnBlockContext* context = getBlockContext();
    const int contextDefault = context != nullptr ? context->getDefaultDataType(this) : 0;
    int candidate = -1;
    int candidateSize = 0;
    const auto consider = [&](int type) {
        if (type < 0) {
            return;
        }
        const int size = DintgDataTypeSize(this, type);
        // Strictly greater, so among equal sizes the first port wins, inputs before outputs.
        if (candidate == -1 || size > candidateSize) {
            candidate = type;
            candidateSize = size;
        }
    };
    for (int p = 0; p < getGrNumInputPorts(); ++p) {
        consider(getCompInputPortAliasedThruDataType(p));
    }
    for (int p = 0; p < getGrNumOutputPorts(); ++p) {
        consider(getCompOutputPortAliasedThruDataType(p));
    }
    // The widest type becomes the default only if it is double or single. A single input beside an
    // int8 port gives single; a lone int32 port gives the context's default, or double without a
    // context.
    const int def = (candidate == 0 || candidate == 1) ? candidate : contextDefault;
    for (int p = 0; p < getGrNumInputPorts(); ++p) {
        if (getCompInputPortAliasedThruDataType(p) == -1) {
            setCompInputPortDataType(p, def);
        }
    }
    for (int p = 0; p < getGrNumOutputPorts(); ++p) {
        if (getCompOutputPortAliasedThruDataType(p) == -1) {
            setCompOutputPortDataType(p, def);
        }
    }
}

// ---- initial-condition modes and the state-only check ----------------------------------------------

bool DiscreteIntegratorBlock::useStateInitialConditionMode() const
{
    const int setting = dialogEnum(Prm::INITIAL_CONDITION_SETTING);
    // Setting 0 selects state mode outright, setting 2 only while the consistent-initialization
    // query is false, and other settings never do.
    return setting == 0 || (setting == 2 && !getConsistentOutportInitializationWithDIntStateOnlyICMode());
}

bool DiscreteIntegratorBlock::useStateInitialConditionModeSimplified() const
{
    return getConsistentOutportInitializationWithDIntStateOnlyICMode() &&
           dialogEnum(Prm::INITIAL_CONDITION_SETTING) == 0;
}

void DiscreteIntegratorBlock::setResetOutputFlag()
{
    // The method, mConsistentOutportInit and mHasTrigTs must be set before this runs. Method 0
    // ignores the IC mode value, and unlisted methods, 3 among them, clear the flag.
    switch (mIntegratorMethod) {
    case 1:
    case 2:
    case 4:
    case 5:
        mResetOutputFlag = getICModeValue() == 1;
        break;
    case 0:
        mResetOutputFlag = mConsistentOutportInit && mHasTrigTs;
        break;
    default:
        mResetOutputFlag = false;
        break;
    }
}

void DiscreteIntegratorBlock::verifyStateOnlyICCleanupWithExplicitSampleTime(const VNRootBD* diagram) const
{
    const int method = dialogEnum(Prm::INTEGRATOR_METHOD);
    // The error remains only for methods 0 to 2 with IC mode value 0, mHasTrigTs set and the
    // state-only mode on. A null diagram gets the general message at the end.
    if (!mHasTrigTs || !getConsistentOutportInitializationWithDIntStateOnlyICMode() || getICModeValue() != 0 ||
        method < 0 || method > 2) {
        return;
    }
    if (diagram != nullptr && diagram->isExportFunctionModel()) {
        CreateDiagnosticAndThrow(Vantric::blocks::DIntInvStateInitTrigTsInExpFcnMdl(getFullPath()), "");
    }
    CreateDiagnosticAndThrow(Vantric::blocks::DIntInvStateInitTrigTs(getFullPath()), "");
}

/*
 * Turns a request to store the value 2 into one of three results: 2 is stored, 0 or 1 is stored in
 * its place, or a diagnostic is returned. Other values, and objects that are not blocks, go
 * straight to the enum base class. The context is asked before the value already held, and nothing
 * is written until the case is settled.
 */
#include "langblocks/dintg/DIntegrtInitialConditionModePrmDesc.hpp"

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Parameters.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"

namespace {
constexpr int kCompatibility = 2;
}

DIntegrtInitialConditionModePrmDesc::~DIntegrtInitialConditionModePrmDesc() = default;

vnsvDiagnosticImpl* DIntegrtInitialConditionModePrmDesc::setEnumValue(VNSVKRObjectBase* object, int index, int value,
                                                                      bool flag) const
{
    using Base = VNEnumPrmDesc<VNBlock, int, VNBlock>;
    auto* block = dynamic_cast<VNBlock*>(object);
    if (value != kCompatibility || block == nullptr) {
        return Base::setEnumValue(object, index, value, flag);
    }
    VnBlockContext* context = block->getBlockContext();
    if (context != nullptr && context->keepsCompatibilityICSetting(block)) {
        return Base::setEnumValue(object, index, value, flag);
    }
    // Without a context nothing converts here, but a block already holding 2 still enters this
    // branch through its stored value.
    const bool converts = context != nullptr && context->convertsCompatibilityICSetting(block);
    if (converts || Base::getEnumValue(object, index, flag) == kCompatibility) {
        const auto* integrator = dynamic_cast<const DiscreteIntegratorBlock*>(block);
        const bool output = integrator != nullptr
                                ? integrator->getConsistentOutportInitializationWithDIntStateOnlyICMode()
                                : context != nullptr && context->getConsistentOutportInitialization(block);
        // The equivalent setting is 1 when outport initialization is consistent and 0 when it is
        // not.
        return Base::setEnumValue(object, index, output ? 1 : 0, flag);
    }
    return block->CreateDiagnostic(
        Vantric::Parameters::InvParamSettingForDiscreteIntegrator(
            block->getFullPath(),
            BlockUtilities::DialogInfoUtilities::gdi_param_name(block->getDialogInfo(),
                                                                DiscreteIntegratorBlockPrmDescs::INITIAL_CONDITION_SETTING)),
        "");
}

VN_FILE_STATICS();

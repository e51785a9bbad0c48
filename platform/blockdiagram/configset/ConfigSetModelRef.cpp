#include "platform/blockdiagram/configset/ConfigSetModelRef.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

ConfigSetModelRefComponent& ConfigSetModelRefComponent::of(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<ConfigSetModelRefComponent>(VNRootBD::SLOT_CONFIGSET_MODEL_REF);
}

int get_configset_modelRef_NumInstances(const VNRootBD* diagram)
{
    return diagram == nullptr ? -2 : ConfigSetModelRefComponent::of(*diagram).numInstances;
}

/*
 * Fills two tables of creators once, when the single factory is first needed, and then answers
 * each request by looking up the port kind and running the creator found there. The data-model
 * table covers six kinds; the legacy table covers four, without the two composite ones. The static
 * createModifier fetches the instance itself, so callers need no set-up call before it.
 */
#include "langblocks/interface/PortInterfaceModifierFactory.hpp"

#include "langblocks/interface/LegacyPortInterfaceModifierImpl.hpp"
#include "langblocks/interface/PortInterfaceModifierImpl.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"

namespace vn::interfaceModel {

// The pointer handed out by createModifier deletes through this base type. The destructor is
// virtual, so the derived one runs first; in the data-model form that is where the edit's
// transaction is committed.
PortInterfaceModifierImplBase::~PortInterfaceModifierImplBase() = default;

PortInterfaceModifierFactory::PortInterfaceModifierFactory()
{
    registerModifier(mDataModelModifiers, INTERFACE_ELEMENT_INPORT,
                     &PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_INPORT>>::create);
    registerModifier(mDataModelModifiers, INTERFACE_ELEMENT_OUTPORT,
                     &PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_OUTPORT>>::create);
    registerModifier(mDataModelModifiers, INTERFACE_ELEMENT_COMPOSITE_INPORT,
                     &PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>::create);
    registerModifier(mDataModelModifiers, INTERFACE_ELEMENT_COMPOSITE_OUTPORT,
                     &PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>::create);
    registerModifier(mDataModelModifiers, INTERFACE_ELEMENT_ARG_IN,
                     &PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_ARG_IN>>::create);
    registerModifier(mDataModelModifiers, INTERFACE_ELEMENT_ARG_OUT,
                     &PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>::create);
    // The legacy keys come from the traits' kKind, while createModifier looks up the kind its
    // caller passes, so the two must agree for an entry to be found.
    registerModifier(mLegacyModifiers, LegacyPortTraits<INTERFACE_ELEMENT_INPORT>::kKind,
                     &LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_INPORT>>::create);
    registerModifier(mLegacyModifiers, LegacyPortTraits<INTERFACE_ELEMENT_OUTPORT>::kKind,
                     &LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_OUTPORT>>::create);
    registerModifier(mLegacyModifiers, LegacyPortTraits<INTERFACE_ELEMENT_ARG_IN>::kKind,
                     &LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_ARG_IN>>::create);
    registerModifier(mLegacyModifiers, LegacyPortTraits<INTERFACE_ELEMENT_ARG_OUT>::kKind,
                     &LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_ARG_OUT>>::create);
}

PortInterfaceModifierFactory& PortInterfaceModifierFactory::getInstance()
{
    // Built on the first call; the language guarantees a single construction even when several
    // threads arrive together.
    static PortInterfaceModifierFactory factory;
    return factory;
}

std::unique_ptr<PortInterfaceModifierImplBase> PortInterfaceModifierFactory::createModifier(vnGraph* graph,
                                                                                           BlockInterfaceElementType kind)
{
    PortInterfaceModifierFactory& factory = getInstance();
    // Reading the switch here fixes the form for the new modifier only; one made earlier keeps the
    // form it has.
    CreatorMap& map = vn::sysarch::dataModelFeatIsOn() ? factory.mDataModelModifiers : factory.mLegacyModifiers;
    // An empty creator throws std::bad_function_call.
    return std::unique_ptr<PortInterfaceModifierImplBase>(map[kind](graph));
}

void PortInterfaceModifierFactory::registerModifier(CreatorMap& map, BlockInterfaceElementType kind, Creator creator)
{
    map[kind] = std::move(creator);
}

} // namespace vn::interfaceModel

VN_FILE_STATICS();

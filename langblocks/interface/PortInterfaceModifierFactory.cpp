#include "langblocks/interface/PortInterfaceModifierFactory.hpp"

#include "langblocks/interface/PortInterfaceModifierImpl.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"

namespace vn::interfaceModel {

namespace detail {
// The form of the graph's own port lists that serves while the data-model switch is off, for kinds
// 1, 2, 5 and 6 (PortInterfaceModifier.cpp).
PortInterfaceModifierImplBase* createListModifier(vnGraph* graph, BlockInterfaceElementType kind);
} // namespace detail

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
    for (const BlockInterfaceElementType kind :
         {INTERFACE_ELEMENT_INPORT, INTERFACE_ELEMENT_OUTPORT, INTERFACE_ELEMENT_ARG_IN, INTERFACE_ELEMENT_ARG_OUT}) {
        registerModifier(mLegacyModifiers, kind,
                         [kind](vnGraph* graph) { return detail::createListModifier(graph, kind); });
    }
}

PortInterfaceModifierFactory& PortInterfaceModifierFactory::getInstance()
{
    static PortInterfaceModifierFactory factory;
    return factory;
}

std::unique_ptr<PortInterfaceModifierImplBase> PortInterfaceModifierFactory::createModifier(vnGraph* graph,
                                                                                           BlockInterfaceElementType kind)
{
    PortInterfaceModifierFactory& factory = getInstance();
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

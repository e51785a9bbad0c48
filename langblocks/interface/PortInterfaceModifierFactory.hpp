#pragma once
// The process-wide maker of port interface modifiers: one map of creators for the data-model form,
// one for the legacy form, the map chosen at every call by the data-model switch.

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/PortInterfaceModifierImplBase.hpp"
#include "langblocks/interface/PortInterfaceOpValidator.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <functional>
#include <memory>
#include <unordered_map>

class vnGraph;

namespace vn::interfaceModel {

class VN_EXPORT PortInterfaceModifierFactory {
public:
    using Creator = std::function<PortInterfaceModifierImplBase*(vnGraph*)>;
    using CreatorMap = std::unordered_map<BlockInterfaceElementType, Creator, EnumClassHash>;

    static PortInterfaceModifierFactory& getInstance();

    // A new modifier of the graph for the kind, from the map the switch chooses. A kind without a
    // creator there (the composite kinds in the legacy map, any value outside 1 to 6) raises
    // std::bad_function_call and leaves an empty entry for the kind in the map.
    static std::unique_ptr<PortInterfaceModifierImplBase> createModifier(vnGraph* graph, BlockInterfaceElementType kind);
    // Stores the creator for the kind in the map, replacing any earlier one.
    static void registerModifier(CreatorMap& map, BlockInterfaceElementType kind, Creator creator);

    PortInterfaceModifierFactory(const PortInterfaceModifierFactory&) = delete;
    PortInterfaceModifierFactory& operator=(const PortInterfaceModifierFactory&) = delete;

private:
    PortInterfaceModifierFactory();

    CreatorMap mDataModelModifiers;
    CreatorMap mLegacyModifiers;
};

} // namespace vn::interfaceModel

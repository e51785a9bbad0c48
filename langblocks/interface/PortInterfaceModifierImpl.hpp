#pragma once
// The data-model form of a port interface edit: changes the graph's interface component through the
// kind's data-model helper and brings the diagram up to date through the kind's block-diagram
// helper. All changes of one instance happen in one transaction of the component's model, opened
// when the instance is made and committed when it is deleted. An operation that throws is undone
// before the exception passes on (PortEditScope), unless it had already reached the parent
// subsystem; so the commit keeps only whole edits and the interface stays sorted.
//
// Instantiated for PortTraits of kinds 1 to 6 in PortInterfaceModifierImpl.cpp; the members for the
// composite kinds 3 and 4 (element handling, bus-element order of port blocks, unique default names)
// do nothing for the other kinds.

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/PortInterfaceDataModelHelper.hpp"
#include "langblocks/interface/PortInterfaceModifierImplBase.hpp"
#include "langblocks/interface/PortInterfaceVantricHelper.hpp"
#include "langblocks/interface/PortTraits.hpp"
#include "platform/modeling/mdf/Transaction.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vn::interfaceModel {

template <class Traits>
class VN_EXPORT PortInterfaceModifierImpl final : public PortInterfaceModifierImplBase {
public:
    // A new instance for the graph; the caller owns it.
    static PortInterfaceModifierImplBase* create(vnGraph* graph);

    explicit PortInterfaceModifierImpl(vnGraph* graph);
    // Commits the transaction; lets no exception escape.
    ~PortInterfaceModifierImpl() override;

    void addPart(VNBlock* block, bool flag) override;
    void addPart(VNBlock* block, const std::u16string& name, const std::u16string& element) override;
    void addPart(const SavedInterfaceData& data) override;
    RemoveResult removePart(VNBlock* block, bool flag) override;
    void renumberPort(int from, int to, bool flag) override;
    void renumberPortDuringLoad(int from, int to) override;
    void renamePort(int number, const std::u16string& newName) override;
    void changeElementTo(VNBlock* block, const std::u16string& element) override;
    void transferMastershipTo(VNBlock* oldBlock, VNBlock* newBlock) override;
    void insertRawSynthesizedBlockAt(VNBlock* block, int number) override;
    void removeRawSynthesizedBlock(VNBlock* block) override;
    void setPortBlockOrder(int number, const std::vector<std::u16string>& elements) override;

    // The number of the port of that name, else the first gap in the numbering, else one past the
    // last port.
    int getPortNumberForAdd(const std::u16string& name) const;
    // Empty for a numbered port block, "a" for a subsystem-reference port block.
    std::u16string getElementForAdd(const VNBlock* block) const;
    // 1 for the simple kinds; the bus-element position for the composite kinds.
    int getPortBlockIndexForAdd(int number, const std::u16string& element) const;

    // ---- composite kinds only -------------------------------------------------------------------
    // The kind's default name (In/Out for a subsystem-reference block), made unique in the graph.
    std::u16string getPortNameForAdd(const VNBlock* block) const;
    // The index at which a block with the element joins composite port number so that the port's
    // blocks follow the order of its bus-element tree.
    int getPortBlockIndexForAddImpl(int number, const std::u16string& element) const;
    void changeElementToImpl(VNBlock* block, const std::u16string& element);
    void insertRawSynthesizedBlockAtImpl(VNBlock* block, int number);

private:
    using Definition = typename Traits::Definition;
    using Element = typename Traits::Element;
    static constexpr bool kComposite = Traits::mElementType == INTERFACE_ELEMENT_COMPOSITE_INPORT ||
                                       Traits::mElementType == INTERFACE_ELEMENT_COMPOSITE_OUTPORT;

    // The common core of the three adds.
    void addPart(VNBlock* block, const std::u16string& name, const std::u16string& element, int number, int index);
    // The index of the port's port block with the highest key; 0 without port blocks.
    static int lastIndexOf(const mdfcore::interfaceModel::PortDefinition& port);
    [[noreturn]] void refuse(const char* what) const;
    // Runs one operation's body; a throw rolls its changes back and passes on.
    template <class Op>
    decltype(auto) guarded(Op&& op);

    mdfcore::interfaceModel::Component mComponent;
    vnGraph* mGraph;
    PortInterfaceDataModelHelper<Traits> mDataModelHelper;
    PortInterfaceVantricHelper<Traits> mVantricHelper;
    std::optional<mdf::core::Transaction> mTransaction;
};

extern template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_INPORT>>;
extern template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
extern template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
extern template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
extern template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
extern template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

} // namespace vn::interfaceModel

#pragma once
// The editing interface of an architecture data model: a system model with its root graph and six
// catalogues, all in one model of the model framework, to which components, ports and connections
// are added under names made unique among their siblings.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/PortAction.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <string>
#include <vector>

namespace vn::sysarchModel::arch {
class Block;
class Component;
class Connection;
class Port;
} // namespace vn::sysarchModel::arch

namespace vn::sysarch {

class VN_EXPORT Architecture {
public:
    // Sets up an empty architecture in the model (init).
    explicit Architecture(const mdf::core::Model& rootModel);
    Architecture(const Architecture&) = delete;
    Architecture& operator=(const Architecture&) = delete;
    ~Architecture();

    // Builds the empty skeleton: a system model and its root graph pointing at each other, and the
    // catalogues. A failure leaves the architecture without model, data model and root graph.
    void init();
    // The model catalogue with its six empty catalogues, as the data model's owned catalogue.
    void setupCatalogs();

    const mdf::core::Model& getRootModel() const noexcept { return mRootModel; }
    const sysarchModel::arch::SystemModel& getDataModel() const noexcept { return mDataModel; }
    // Replaces the data model; the root graph becomes the new model's root graph. The root model
    // stays, and the new model's catalogues are used as they are.
    void setDataModel(const sysarchModel::arch::SystemModel& dataModel);

    // A new composite component in the root graph, its sub-graph and its design interface all named
    // with the requested name made unique among the root graph's blocks.
    sysarchModel::arch::Component addComponent(const std::u16string& name);
    // addComponent, then a plain port (name and block only) for each name, in order.
    sysarchModel::arch::Component addComponentWithPorts(const std::u16string& name,
                                                         const std::vector<std::u16string>& portNames);
    // A new atomic port of the block, in the block's own model, named uniquely among its ports.
    static sysarchModel::arch::Port createAtomicPort(const sysarchModel::arch::Block& block, const std::u16string& name);
    // A new port of the component with its design port (output for action 1, else input) and the
    // signal interface that types it, all three with the same unique name.
    sysarchModel::arch::Port addPort(const sysarchModel::arch::Component& component, const std::u16string& name,
                                     const sysarchModel::arch::PortAction& action);
    // A new signal connection in the source block's parent graph, named as asked (connection
    // names are not made unique). Nothing checks the ends.
    sysarchModel::arch::Connection connectPorts(const sysarchModel::arch::Port& source,
                                                const sysarchModel::arch::Port& destination,
                                                const std::u16string& name);

private:
    mdf::core::Model mRootModel;
    sysarchModel::arch::SystemModel mDataModel;
    sysarchModel::arch::BlockConnectorGraph mRootGraph;
};

} // namespace vn::sysarch

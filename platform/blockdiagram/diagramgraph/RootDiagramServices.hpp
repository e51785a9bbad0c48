#pragma once
// The service object a root diagram carries for the component-interface code of the
// system-architecture app: which blocks are components, their three checksums, how components
// nest, and hooks around building and installing the interfaces.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/checksums/vnChecksumValue.hpp"

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class VNBlock;
class VNRootBD;
class ut_md5ChecksumRec;
class vnPort;
namespace mdf::core {
class Model;
}
namespace vn::sysarchModel::design {
class ComponentInterface;
class ControlPort;
} // namespace vn::sysarchModel::design

// The checksums recorded for a component block: content, interface, parameter.
struct ComponentChecksums {
    vnChecksumValue content;
    vnChecksumValue interface;
    vnChecksumValue parameter;

    friend bool operator==(const ComponentChecksums& a, const ComponentChecksums& b) noexcept = default;
};
// Blocks whose interface waits to be (re)built, with their checksums.
using PendingChecksumMap = std::map<const VNBlock*, ComponentChecksums>;
// The pending blocks the next collection builds.
using ComponentCollectSet = std::unordered_set<const VNBlock*>;
// Where a component sits among the components: its enclosing component and the ones directly in it.
struct ComponentRelation {
    const VNBlock* parent = nullptr;
    std::vector<const VNBlock*> children;
};
using ComponentRelationMap = std::unordered_map<const VNBlock*, ComponentRelation>;

class VN_EXPORT RootDiagramServices {
public:
    virtual ~RootDiagramServices() = default;

    // Whether the block is a component that gets an interface.
    virtual bool isComponentEligibleForInterface(const VNBlock* block) = 0;
    // Fills the content, interface and parameter checksum records of the block, in this order.
    virtual void computeComponentChecksums(const VNRootBD* root, const VNBlock* block, ut_md5ChecksumRec* content,
                                           ut_md5ChecksumRec* interface, ut_md5ChecksumRec* parameter) = 0;
    // Fills, for every block of the collect set, its enclosing component block (or none) and its
    // child component blocks.
    virtual void getComponentHierarchy(const VNRootBD* root, const ComponentCollectSet& collect,
                                       const PendingChecksumMap& pending, ComponentRelationMap& relations) = 0;
    // Collects the diagram's functions into the model after the interfaces are built.
    virtual void collectFunctions(const VNRootBD* root, const mdf::core::Model& model) = 0;
    // Told after the diagram's block-diagram part was marked dirty by a changed interface set.
    virtual void interfacesChanged(const VNRootBD* root) = 0;
    // Whether the component block is a callable-function component.
    virtual bool isCallableFunctionComponent(const VNBlock* block) = 0;
    // Fills the trigger attributes of the interface's trigger port.
    virtual void completeTriggerPort(const VNRootBD* root, const mdf::core::Model& model,
                                     const vn::sysarchModel::design::ControlPort& controlPort, const VNBlock* block,
                                     const vnPort* port) = 0;
    // Completes the interface of a callable-function component (function descriptions).
    virtual void completeFunctionInterface(const VNRootBD* root, const mdf::core::Model& model,
                                           const vn::sysarchModel::design::ComponentInterface& componentInterface,
                                           const VNBlock* block) = 0;
    // Completes any component interface after its ports are built.
    virtual void completeInterface(const VNRootBD* root, const mdf::core::Model& model,
                                   const vn::sysarchModel::design::ComponentInterface& componentInterface,
                                   const VNBlock* block) = 0;
    // Gives the root diagram a new application manager built on the model (a loaded cache).
    virtual void installApplicationManager(VNRootBD* root, const mdf::core::Model& model) = 0;
};

#pragma once
// The component-interface manager of one root diagram: a cache of one interface element per
// eligible component block (its ports, their signal descriptors and three checksums of the
// block), kept in the architecture data model of the diagram's application manager and keyed by
// the block's full path.
//
// One maintenance cycle: init empties the pending blocks; the per-block check
// (UpdateAndFetchInterface, run from every subsystem block's pre-compile step) answers a current
// interface or drops a stale one and leaves the block pending; CacheComponentHierarchy picks the
// pending blocks reachable in the diagram's hierarchy; CollectInterfaces builds them and links
// parents and children. The maintenance steps do nothing while the root's component-interfaces
// flag is clear; the lookups do not look at it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/diagramgraph/RootDiagramServices.hpp"
#include "platform/blockdiagram/modelfileio/VNXPartHandler.hpp"
#include "platform/modeling/archmodel/design/PortType.hpp"
#include "platform/modeling/mdf/ElementMap.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <memory>

class VNBlock;
class VNRootBD;
class vnPort;
class vnsPackageReader;
class vnsPackageWriter;
class vnsPartDefinition;
namespace mdf::core {
class ElementImpl;
}
namespace vn::sysarchModel::arch {
class ModelCatalog;
}
namespace vn::sysarchModel::design {
class ComponentInterface;
class ControlPort;
class DataType;
class Descriptor;
class NumberedPort;
class Port;
} // namespace vn::sysarchModel::design

namespace vn::sysarch::design {

class PortFinder;

class VN_EXPORT ComponentInterfaceMgr {
public:
    ComponentInterfaceMgr(VNRootBD* root, const mdf::core::Model& model);
    ComponentInterfaceMgr(const ComponentInterfaceMgr&) = delete;
    ComponentInterfaceMgr& operator=(const ComponentInterfaceMgr&) = delete;
    virtual ~ComponentInterfaceMgr();

    // Empty the pending blocks and the collect set and clear the dirty flag (the port finder stays).
    void init();
    void reset();

    // The catalogue of the root diagram's architecture data model.
    sysarchModel::arch::ModelCatalog getModelCatalog() const;
    // The interfaces, keyed by the blocks' full paths.
    mdf::core::ElementMap<sysarchModel::design::ComponentInterface> getInterfaces() const;
    // The element under the block's full path (as found, valid or not), or none.
    sysarchModel::design::ComponentInterface getInterface(const VNBlock* block) const;
    // The interface port modelled for the diagram port, or none.
    sysarchModel::design::Port getModeledPort(const vnPort* port) const;
    void cacheDesignPort(const vnPort* port, const sysarchModel::design::Port& element);

    bool IsComponentEligibleForInterface(const VNRootBD* root, const VNBlock* block) const;
    // Whether a valid interface is cached for the block.
    bool IsInterfaceAvailable(const VNBlock* block) const;

    // The block's cached interface while its three checksums are unchanged, with one reference for
    // the caller (who releases it with removeRef); null otherwise. A stale interface is dropped
    // (the dirty flag is set) and an eligible block is left pending with its new checksums (the
    // first checksums recorded since init stay).
    mdf::core::ElementImpl* UpdateAndFetchInterface(const VNRootBD* root, const VNBlock* block);
    // Adds the pending blocks that own a graph of the root's hierarchy to the collect set.
    void CacheComponentHierarchy(const VNRootBD* root);
    // Builds the interfaces of the collect set that are missing, links parents and children, and
    // marks the diagram's block-diagram part dirty when the interface set changed.
    void CollectInterfaces(const VNRootBD* root);
    void CollectFunctions(const mdf::core::Model& model, const VNRootBD* root);

    // Construction of one interface and its parts.
    sysarchModel::design::ComponentInterface createInterface(const mdf::core::Model& model, const VNRootBD* root,
                                                             const VNBlock* block, const vnChecksumValue& content,
                                                             const vnChecksumValue& interface,
                                                             const vnChecksumValue& parameter);
    static sysarchModel::design::DataType createAndInitDataType(const mdf::core::Model& model, const VNRootBD* root,
                                                                int dataTypeId);
    static void initDescriptor(const mdf::core::Model& model, const sysarchModel::design::Descriptor& descriptor,
                               const VNRootBD* root, const VNBlock* block, const vnPort* port);
    static void initDataPort(const mdf::core::Model& model, const sysarchModel::design::NumberedPort& element,
                             const VNRootBD* root, const VNBlock* block, const vnPort* port,
                             sysarchModel::design::PortType portType);
    static void initControlPort(const mdf::core::Model& model, const sysarchModel::design::ControlPort& element,
                                const VNRootBD* root, const VNBlock* block, const vnPort* port,
                                sysarchModel::design::PortType portType);

    // The model-file part of the cache: "/vantric/componentInterfaces.json", hanging off the
    // block-diagram part (one definition, made on first use).
    static const vnsPartDefinition& getVNXPartDefinition();
    // Writes the part: the whole model of the root's interface manager as pretty-printed JSON.
    static void save(const VNRootBD* root, vnsPackageWriter& writer);
    // Reads the part into a new model (fresh ids), then replaces the root's application manager by
    // one the root-diagram services build on that model, whose architecture takes the part's system
    // model (the last one when it has several). All or nothing: a part the model could not hold as
    // written (see platform/modeling/mdf/io/JsonFormat.hpp) ends it before the old manager is
    // touched, and a failing install puts the old manager back.
    static void load(VNRootBD* root, const vnsPackageReader& reader);

    // The handler of the part, which the diagram library calls when it loads and saves a diagram.
    class VN_EXPORT InterfacePartHandler : public VNXPartHandler {
    public:
        InterfacePartHandler();
        ~InterfacePartHandler() override;

        // Whether the package the root was read from has the part.
        static bool hasPart(const VNRootBD* root);
        // With the feature switch on: sets the root's component-interfaces flag (clears it for the
        // target of a model reference) and loads the part when the package has it.
        void doLoad(VNRootBD* root) const override;
        // Writes the part, carries it over from the previous file while the diagram part is clean, or
        // leaves it out (an older target release, the flag clear, no interfaces).
        void doSave(VNRootBD* root) const override;
    };

    // State, for the platform and for tests.
    VNRootBD* getRootDiagram() const noexcept { return mRoot; }
    const mdf::core::Model& getModel() const noexcept { return mModel; }
    const PendingChecksumMap& getPendingChecksums() const noexcept { return mPending; }
    const ComponentCollectSet& getCollectSet() const noexcept { return mCollect; }
    const PortFinder& getPortFinder() const noexcept { return *mPortFinder; }
    bool isDirty() const noexcept { return mDirty; }

private:
    // Destroyed in reverse: the port finder, the collect set, the pending map, the model.
    VNRootBD* mRoot;
    mdf::core::Model mModel;
    PendingChecksumMap mPending;
    ComponentCollectSet mCollect;
    std::unique_ptr<PortFinder> mPortFinder;
    bool mDirty = false;
};

} // namespace vn::sysarch::design

/*
 * Keeps the component interfaces in the architecture's catalogue in step with their blocks.
 * UpdateAndFetchInterface returns a current interface or notes the block's checksums in mPending;
 * CacheComponentHierarchy copies pending parent blocks into mCollect; CollectInterfaces then has
 * the services work out the hierarchy, builds the missing interfaces and links parents with
 * children. Dropping an outdated interface sets mDirty, which CollectInterfaces turns into a dirty
 * mark on the diagram. It leaves mPending and mCollect filled, and init empties them for the next
 * round.
 */
#include "archapp/ComponentInterfaceMgr.hpp"

#include "archapp/Architecture.hpp"
#include "archapp/PortFinder.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrEngineContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"

namespace vn::sysarch::design {

namespace arch = sysarchModel::arch;
namespace model = sysarchModel::design;

namespace {

RootDiagramServices& servicesOf(const VNRootBD* root)
{
    RootDiagramServices* services = root == nullptr ? nullptr : root->getRootDiagramServices();
    if (services == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::NoEngineContext("root diagram services"), ""));
    }
    return *services;
}

const VNRootBD& requireRoot(const VNRootBD* root, const char* operation)
{
    if (root == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
            Vantric::General::InternalError(std::string(operation) + " needs a root diagram"), ""));
    }
    return *root;
}

bool sameWords(const model::ChecksumWords& held, const vnChecksumValue& value) noexcept
{
    return held == value.words;
}

vnChecksumValue takeValue(ut_md5ChecksumRec& record)
{
    const vnChecksumValue value = record.getValueAndReset();
    record.clearDetails();
    return value;
}

} // namespace

ComponentInterfaceMgr::ComponentInterfaceMgr(VNRootBD* root, const mdf::core::Model& model)
    : mRoot(root), mModel(model), mPortFinder(std::make_unique<PortFinder>())
{
    // Lets the set hold one block per bucket on average before it rehashes.
    mCollect.max_load_factor(1.0F);
}

ComponentInterfaceMgr::~ComponentInterfaceMgr() = default;

void ComponentInterfaceMgr::init()
{
    // Interfaces in the catalogue and entries in the port finder survive. What goes is the record
    // of work not yet collected, including a dirty mark that has not been passed on.
    mPending.clear();
    mCollect.clear();
    mDirty = false;
}

void ComponentInterfaceMgr::reset()
{
    init();
}

arch::ModelCatalog ComponentInterfaceMgr::getModelCatalog() const
{
    const arch::SystemModel& dataModel =
        SystemArchitectureAppMgr::of(requireRoot(mRoot, "getModelCatalog")).getArchitecture().getDataModel();
    // Without a data model the result is an empty handle. CollectInterfaces tests for that;
    // getInterfaces does not, so its callers need the data model and its catalogues in place.
    return dataModel ? dataModel->getOwnedCatalog() : arch::ModelCatalog();
}

mdf::core::ElementMap<model::ComponentInterface> ComponentInterfaceMgr::getInterfaces() const
{
    return getModelCatalog()->getOwnedComponentInterfaceCatalog()->getOwnedComponentInterfaces();
}

model::ComponentInterface ComponentInterfaceMgr::getInterface(const VNBlock* block) const
{
    const auto interfaces = getInterfaces();
    const auto it = interfaces.find(block->getFullPath(false));
    return it == interfaces.end() ? model::ComponentInterface() : *it;
}

model::Port ComponentInterfaceMgr::getModeledPort(const vnPort* port) const
{
    return mPortFinder->find(port->getHandle());
}

void ComponentInterfaceMgr::cacheDesignPort(const vnPort* port, const model::Port& element)
{
    mPortFinder->add(port->getHandle(), element);
}

bool ComponentInterfaceMgr::IsComponentEligibleForInterface(const VNRootBD* root, const VNBlock* block) const
{
    return servicesOf(root).isComponentEligibleForInterface(block);
}

bool ComponentInterfaceMgr::IsInterfaceAvailable(const VNBlock* block) const
{
    return getInterface(block).isValid();
}

// A null result covers three cases: the root has no component interfaces, the block is not
// eligible, or its interface is missing or out of date. In the last case the block's checksums
// wait in mPending for a collection round.
mdf::core::ElementImpl* ComponentInterfaceMgr::UpdateAndFetchInterface(const VNRootBD* root, const VNBlock* block)
{
    if (root == nullptr || !root->hasComponentInterfaces()) {
        return nullptr;
    }
    RootDiagramServices& services = servicesOf(root);
    const bool eligible = services.isComponentEligibleForInterface(block);

    auto interfaces = getInterfaces();
    auto found = interfaces.find(block->getFullPath(false));
    const model::ComponentInterface cached = found == interfaces.end() ? model::ComponentInterface() : *found;
    const auto dropCached = [&] {
        // The lookup above found it in the collection; look again in case the services changed it.
        if (auto again = interfaces.find(cached->getName()); again != interfaces.end() && *again == cached) {
            interfaces.erase(again);
        }
        // Set whether or not the erase took place, so the next CollectInterfaces marks the diagram
        // even if it inserts nothing.
        mDirty = true;
    };

    // A block can lose its eligibility while its interface is still cached, so the old one goes
    // here. No checksums are computed and nothing becomes pending.
    if (!eligible) {
        if (cached.isValid()) {
            dropCached();
        }
        return nullptr;
    }

    ut_md5ChecksumRec contentRecord;
    ut_md5ChecksumRec interfaceRecord;
    ut_md5ChecksumRec parameterRecord;
    services.computeComponentChecksums(root, block, &contentRecord, &interfaceRecord, &parameterRecord);
    const ComponentChecksums checksums{takeValue(contentRecord), takeValue(interfaceRecord), takeValue(parameterRecord)};

    if (cached.isValid()) {
        // One differing checksum is enough to drop the interface. If the content words change
        // while the other two stay equal, the whole interface is erased and left to be built anew,
        // not patched.
        if (sameWords(cached->getContentCS(), checksums.content) &&
            sameWords(cached->getInterfaceCS(), checksums.interface) &&
            sameWords(cached->getParameterCS(), checksums.parameter)) {
            // Released from a copy, because cached is const and also serves dropCached.
            model::ComponentInterface result = cached;
            return result.release();
        }
        dropCached();
    }
    mPending.try_emplace(block, checksums); // the first checksums since init stay
    return nullptr;
}

void ComponentInterfaceMgr::CacheComponentHierarchy(const VNRootBD* root)
{
    const VNRootBD& diagram = requireRoot(root, "CacheComponentHierarchy");
    if (!diagram.hasComponentInterfaces()) {
        return;
    }
    const vntopo::ArrangeableHierarchy hierarchy = vngr::getVNGrEngineContext().getArrangeableHierarchy(root);
    for (const vntopo::ArrangeableHierarchy::GraphNode& node : hierarchy.getGraphsDepthFirst()) {
        // Depends on UpdateAndFetchInterface having run for the blocks first; with mPending empty
        // nothing is taken. Graphs without a parent block are skipped, and a parent met twice
        // still gives one entry in the set.
        if (node.parent != nullptr && mPending.contains(node.parent)) {
            mCollect.insert(node.parent);
        }
    }
}

void ComponentInterfaceMgr::CollectInterfaces(const VNRootBD* root)
{
    const VNRootBD& diagram = requireRoot(root, "CollectInterfaces");
    // Nothing is collected while the flag is clear, and there is nowhere to put interfaces without
    // a valid component-interface catalogue.
    if (!diagram.hasComponentInterfaces()) {
        return;
    }
    const arch::ModelCatalog catalog = getModelCatalog();
    if (!catalog.isValid() || !catalog->getOwnedComponentInterfaceCatalog().isValid()) {
        return;
    }

    RootDiagramServices& services = servicesOf(root);
    ComponentRelationMap relations;
    // Has to precede both loops: they walk mCollect, read the checksums in mPending and link by
    // the relations filled here.
    services.getComponentHierarchy(root, mCollect, mPending, relations);

    auto interfaces = getInterfaces();
    bool inserted = false;
    // Creating and linking are separate passes because the set gives no parent-before-child order.
    // In a single pass, a child visited before its parent would find no parent interface to link
    // to.
    for (const VNBlock* block : mCollect) {
        const auto pending = mPending.find(block);
        if (pending == mPending.end()) {
            continue; // the services always record both; a block without its checksums is left out
        }
        if (IsInterfaceAvailable(block)) {
            continue;
        }
        const ComponentChecksums& cs = pending->second;
        const model::ComponentInterface created =
            createInterface(mModel, root, block, cs.content, cs.interface, cs.parameter);
        // The insert stands left of the || so that it runs for each created interface. With the
        // operands swapped, the first success would short-circuit the inserts after it.
        inserted = interfaces.insert(created) || inserted;
    }

    for (const VNBlock* block : mCollect) {
        const model::ComponentInterface self = getInterface(block);
        const auto relation = relations.find(block);
        if (!self.isValid() || relation == relations.end()) {
            continue;
        }
        // A parent or child without a valid interface is passed over, so the round goes on with
        // that link left out.
        if (relation->second.parent != nullptr) {
            if (const model::ComponentInterface parent = getInterface(relation->second.parent); parent.isValid()) {
                self->setParent(parent);
            }
        }
        for (const VNBlock* child : relation->second.children) {
            if (const model::ComponentInterface childInterface = getInterface(child); childInterface.isValid()) {
                self->getChildren().insert(childInterface);
            }
        }
    }

    services.collectFunctions(root, mModel);

    // Either reason is enough: a new interface, or one dropped earlier even if nothing replaced
    // it. When neither holds, the diagram is not marked and the services are not notified.
    if (inserted || mDirty) {
        vnBlockDiagramEditParams::get(root)->setBlockDiagramPartDirty();
        mDirty = false;
        services.interfacesChanged(root);
    }
}

// Works on the caller's model, whereas CollectInterfaces passes mModel to the same service.
void ComponentInterfaceMgr::CollectFunctions(const mdf::core::Model& model, const VNRootBD* root)
{
    servicesOf(root).collectFunctions(root, model);
}

} // namespace vn::sysarch::design

VN_FILE_STATICS();

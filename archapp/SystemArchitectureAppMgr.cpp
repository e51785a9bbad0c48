/*
 * Holds one diagram's architecture state behind a private implementation: a name, a root model,
 * the architecture object built on that model and an interface manager that starts empty. The
 * diagram owns the whole through an opaque slot, which the static functions fill, look up or
 * replace. To notice edits, the root graph is flattened into text and compared with the text kept
 * from the previous call.
 */
#include "archapp/SystemArchitectureAppMgr.hpp"

#include "archapp/Architecture.hpp"
#include "archapp/ComponentInterfaceMgr.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/Value.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vn::sysarch {

namespace {

// The name-only constructor passes an empty handle, so its manager gets a fresh model here.
mdf::core::Model validOrNew(const mdf::core::Model& model)
{
    // A model handle counts as valid while it is held: the model framework keeps a model alive as
    // long as any handle refers to it.
    return model ? model : mdf::core::Model::create(boost::uuids::nil_uuid());
}

// Length first, so that no text can pass for the end of another.
void appendText(std::string& out, std::u16string_view text)
{
    out += std::to_string(text.size());
    out += ':';
    // Both bytes of each unit are kept, low byte first, so characters that differ only in the high
    // byte stay distinct: u"A" becomes "1:" and the bytes 0x41 and 0x00.
    for (const char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
}

void appendIdentity(std::string& out, const mdf::core::ElementImpl* element)
{
    // An empty reference is written as "-", so setting or clearing one changes the text.
    out += element == nullptr ? std::string("-") : boost::uuids::to_string(element->getUuid());
    out += ' ';
}

// The element and what it contains, depth first: its class, its identity and each value of it (an
// element it names by that element's identity). Identities stay while the model is in memory, so
// two texts are equal exactly when nothing of the tree was added, removed, moved or changed.
void describeTree(const mdf::core::ElementImpl& element, std::string& out)
{
    namespace meta = mdf::core::meta;
    const meta::Class& metaClass = element.getMetaClass();
    out += metaClass.getQualifiedName();
    out += ' ';
    appendIdentity(out, &element);
    std::vector<const mdf::core::ElementImpl*> contained;
    for (const meta::Property* property : metaClass.getProperties()) {
        out += property->getName();
        out += '=';
        if (property->isReference()) {
            // A single reference takes one round even when empty, while an empty list writes
            // nothing between '=' and ';'.
            const std::size_t count = property->isMany() ? element.getCount(*property) : 1;
            for (std::size_t i = 0; i < count; ++i) {
                const mdf::core::Element target =
                    property->isMany() ? element.getAt(*property, i) : element.getValue(*property).asElement();
                appendIdentity(out, target.get());
                // Only containment is followed. Other references stop at the identity, so a
                // reference back up the tree cannot make the recursion endless.
                if (property->isContainment() && target.isValid()) {
                    // These are raw pointers, so the tree must not change until the loop at the
                    // end has used them.
                    contained.push_back(target.get());
                }
            }
        } else {
            std::visit(
                [&out](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::u16string>) {
                        appendText(out, v);
                    } else if constexpr (std::is_same_v<T, mdf::core::Words>) {
                        // The comma after each word keeps the lists 1, 23 and 12, 3 apart: "1,23,"
                        // against "12,3,".
                        for (const std::uint32_t w : v) {
                            out += std::to_string(w);
                            out += ',';
                        }
                    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t>) {
                        out += std::to_string(v);
                    }
                },
                element.getValue(*property).getData());
        }
        out += ';';
    }
    out += '\n';
    // Children follow their parent's finished properties in the order they were met, so swapping
    // two entries of a containment list also changes the text.
    for (const mdf::core::ElementImpl* child : contained) {
        describeTree(*child, out);
    }
}

} // namespace

// Members are destroyed in reverse order: the interface manager, the architecture, the root
// model, the name.
class SystemArchitectureAppMgr::Impl {
public:
    // Members are initialised in declaration order, so rootModel is ready when the architecture is
    // built on it. The parameter would not do, as it may be empty.
    Impl(const std::u16string& name, const mdf::core::Model& model)
        : name(name), rootModel(validOrNew(model)), architecture(std::make_unique<Architecture>(rootModel))
    {
    }

    std::u16string name;
    mdf::core::Model rootModel;
    std::unique_ptr<Architecture> architecture;
    std::unique_ptr<design::ComponentInterfaceMgr> interfaceMgr;
    // No value means nothing was taken yet, which differs from an empty string, the text of an
    // architecture without a valid root graph.
    std::optional<std::string> storedArchitecture;
};

SystemArchitectureAppMgr::SystemArchitectureAppMgr(const std::u16string& name, const mdf::core::Model& model)
    : mImpl(std::make_unique<Impl>(name, model))
{
}

SystemArchitectureAppMgr::SystemArchitectureAppMgr(std::u16string name)
    : SystemArchitectureAppMgr(name, mdf::core::Model())
{
}

// Defaulted here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
SystemArchitectureAppMgr::~SystemArchitectureAppMgr() = default;

SystemArchitectureAppMgr& SystemArchitectureAppMgr::of(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<SystemArchitectureAppMgr>(VNRootBD::SLOT_ARCH_APP_MGR, diagram.getName());
}

SystemArchitectureAppMgr* SystemArchitectureAppMgr::find(const VNRootBD& diagram) noexcept
{
    return diagram.findOpaqueSlot<SystemArchitectureAppMgr>(VNRootBD::SLOT_ARCH_APP_MGR);
}

void SystemArchitectureAppMgr::install(VNRootBD& diagram, std::unique_ptr<SystemArchitectureAppMgr> manager)
{
    // The shared pointer remembers how to delete the manager, even while it is held as a
    // shared_ptr<void>.
    diagram.resetOpaqueSlot(VNRootBD::SLOT_ARCH_APP_MGR, std::shared_ptr<SystemArchitectureAppMgr>(std::move(manager)));
}

const std::u16string& SystemArchitectureAppMgr::getName() const noexcept
{
    return mImpl->name;
}

mdf::core::Model SystemArchitectureAppMgr::getRootModel() const
{
    return mImpl->rootModel;
}

Architecture& SystemArchitectureAppMgr::getArchitecture() const noexcept
{
    return *mImpl->architecture;
}

std::unique_ptr<design::ComponentInterfaceMgr>& SystemArchitectureAppMgr::getComponentInterfaceMgr() noexcept
{
    return mImpl->interfaceMgr;
}

const std::unique_ptr<design::ComponentInterfaceMgr>& SystemArchitectureAppMgr::getComponentInterfaceMgr() const noexcept
{
    return mImpl->interfaceMgr;
}

void SystemArchitectureAppMgr::setComponentInterfaceMgr(std::unique_ptr<design::ComponentInterfaceMgr>& manager) noexcept
{
    mImpl->interfaceMgr.swap(manager);
}

// Not a pure query: each call replaces the stored text, so a second call without an edit in
// between answers false.
bool SystemArchitectureAppMgr::takeStoredArchitecture()
{
    std::string now;
    // One branch is a temporary, so the conditional yields a temporary handle, and binding it to
    // the reference keeps it alive to the end of the function.
    const sysarchModel::arch::BlockConnectorGraph& graph = mImpl->architecture->getDataModel().isValid()
                                                               ? mImpl->architecture->getDataModel()->getRootGraph()
                                                               : sysarchModel::arch::BlockConnectorGraph();
    if (graph.isValid()) {
        describeTree(*graph.get(), now);
    }
    // An optional without a value is unequal to every string, so the first call answers true even
    // for an empty text. The comparison must come before the move, which gives up the contents of
    // now.
    const bool changed = mImpl->storedArchitecture != now;
    mImpl->storedArchitecture = std::move(now);
    return changed;
}

sysarchModel::arch::SystemModel SystemArchitectureAppMgr::testAPI_getSystemModel() const
{
    return mImpl->architecture->getDataModel();
}

mdf::core::Model SystemArchitectureAppMgr::testAPI_getRootModel() const
{
    const sysarchModel::arch::SystemModel& dataModel = mImpl->architecture->getDataModel();
    // Without a valid data model the answer is an empty handle, not the root model.
    return dataModel ? dataModel->getModel() : mdf::core::Model();
}

} // namespace vn::sysarch

VN_FILE_STATICS();

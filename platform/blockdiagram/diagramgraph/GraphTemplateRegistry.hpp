#pragma once
// The graph library's part of the add and remove templates: when a block enters a graph
// (vnGraph::addBlock) or leaves it (vnGraph::removeBlock), the graph asks the factory registered for
// the block's type code (else the default factory) for the block's template and runs its operations:
//
//   add:    checkCanAddToGraph passes, the block is in the graph, then doSetupAccessToBlock,
//           doUpdateGraphicalInterface, doCopyDataFromScratch;
//   remove: doCleanupAccessToBlock, doUpdateGraphicalInterface while the block is still in the
//           graph, then it is taken out.
//
// The templates themselves belong to the language-blocks library, which this library never links:
// its exported template factories are registered from outside (the test host's langblocks fixture),
// each template wrapped for the graph with adaptAddTemplate / adaptRemoveTemplate:
//
//   vnGraphTemplateRegistry::Scope scope;          // registrations end with the scope
//   vnGraphTemplateRegistry::instance().setDefaultAddFactory(
//       [](VNRootBD* bd, vnGraph* g, VNBlock* b, bool one, bool two) {
//           return adaptAddTemplate(GraphAddBlockTemplate::create(bd, g, b, one, two));
//       });
//
// Without a registration nothing runs. Engine thread only.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <functional>
#include <map>
#include <memory>
#include <utility>

class VNBlock;
class VNRootBD;
class vnGraph;

// The operations of an add template that the graph runs, in its order.
class VN_EXPORT vnGraphAddTemplateOps {
public:
    virtual ~vnGraphAddTemplateOps() = default;
    virtual void doSetupAccessToBlock() = 0;
    virtual void doUpdateGraphicalInterface() = 0;
    virtual void doCopyDataFromScratch() = 0;
};

// The operations of a remove template that the graph runs, in its order.
class VN_EXPORT vnGraphRemoveTemplateOps {
public:
    virtual ~vnGraphRemoveTemplateOps() = default;
    virtual void doCleanupAccessToBlock() = 0;
    virtual void doUpdateGraphicalInterface() = 0;
};

// A template held through its factory's shared pointer (any pointer type), seen as the operations
// the graph runs. A null template runs nothing.
template <class Ptr>
class vnGraphAddTemplateAdapter final : public vnGraphAddTemplateOps {
public:
    explicit vnGraphAddTemplateAdapter(Ptr t) : mTemplate(std::move(t)) {}
    void doSetupAccessToBlock() override
    {
        if (mTemplate) {
            mTemplate->doSetupAccessToBlock();
        }
    }
    void doUpdateGraphicalInterface() override
    {
        if (mTemplate) {
            mTemplate->doUpdateGraphicalInterface();
        }
    }
    void doCopyDataFromScratch() override
    {
        if (mTemplate) {
            mTemplate->doCopyDataFromScratch();
        }
    }

private:
    Ptr mTemplate;
};

template <class Ptr>
class vnGraphRemoveTemplateAdapter final : public vnGraphRemoveTemplateOps {
public:
    explicit vnGraphRemoveTemplateAdapter(Ptr t) : mTemplate(std::move(t)) {}
    void doCleanupAccessToBlock() override
    {
        if (mTemplate) {
            mTemplate->doCleanupAccessToBlock();
        }
    }
    void doUpdateGraphicalInterface() override
    {
        if (mTemplate) {
            mTemplate->doUpdateGraphicalInterface();
        }
    }

private:
    Ptr mTemplate;
};

template <class Ptr>
std::shared_ptr<vnGraphAddTemplateOps> adaptAddTemplate(Ptr t)
{
    return std::make_shared<vnGraphAddTemplateAdapter<Ptr>>(std::move(t));
}

template <class Ptr>
std::shared_ptr<vnGraphRemoveTemplateOps> adaptRemoveTemplate(Ptr t)
{
    return std::make_shared<vnGraphRemoveTemplateAdapter<Ptr>>(std::move(t));
}

class VN_EXPORT vnGraphTemplateRegistry {
public:
    // (root diagram, graph, block, flag one, flag two): the template for adding the block; flag one
    // is the graph's add flag, flag two false.
    using AddFactory = std::function<std::shared_ptr<vnGraphAddTemplateOps>(VNRootBD*, vnGraph*, VNBlock*, bool, bool)>;
    // (graph, block, flag): the template for removing the block; the flag is false.
    using RemoveFactory = std::function<std::shared_ptr<vnGraphRemoveTemplateOps>(vnGraph*, VNBlock*, bool)>;

    static vnGraphTemplateRegistry& instance();

    // Registers the factory for a type code (an empty one removes it).
    void setAddFactory(InternalBlockTypeEnum type, AddFactory factory);
    void setRemoveFactory(InternalBlockTypeEnum type, RemoveFactory factory);
    // The factory for type codes without one of their own (empty: none).
    void setDefaultAddFactory(AddFactory factory) { mDefaultAdd = std::move(factory); }
    void setDefaultRemoveFactory(RemoveFactory factory) { mDefaultRemove = std::move(factory); }

    // The factory that serves a type code, or null.
    const AddFactory* findAddFactory(InternalBlockTypeEnum type) const noexcept;
    const RemoveFactory* findRemoveFactory(InternalBlockTypeEnum type) const noexcept;

    // Keeps the registrations it finds and puts them back when it goes.
    class VN_EXPORT Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::map<InternalBlockTypeEnum, AddFactory> mAdd;
        std::map<InternalBlockTypeEnum, RemoveFactory> mRemove;
        AddFactory mDefaultAdd;
        RemoveFactory mDefaultRemove;
    };

private:
    std::map<InternalBlockTypeEnum, AddFactory> mAdd;
    std::map<InternalBlockTypeEnum, RemoveFactory> mRemove;
    AddFactory mDefaultAdd;
    RemoveFactory mDefaultRemove;
};

#pragma once
// The recording root-diagram services: every operation is logged in `rec` and answered by its
// script, or by its default:
// - isComponentEligibleForInterface: a Subsystem block (type 131) inside a graph (the root
//   subsystem is none);
// - computeComponentChecksums: the block's full path goes into each record, after the tag "C",
//   "I" or "P";
// - getComponentHierarchy: read from the diagram: the nearest enclosing component and the
//   components directly inside (through blocks that are no components);
// - isCallableFunctionComponent: false; the others do nothing.
// Model-framework arguments are logged as handles (arg<mdf::core::Model>(1),
// arg<vn::sysarchModel::design::ControlPort>(2)); the maps as pointers (arg<ComponentRelationMap*>(3)).

#include "platform/blockdiagram/diagramgraph/RootDiagramServices.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingRootDiagramServices : public RootDiagramServices {
public:
    CallRecorder rec;

    // The default answers, for scripts that change only some blocks.
    static bool isComponentByDefault(const VNBlock* block);
    static void defaultChecksums(const VNBlock* block, ut_md5ChecksumRec* content, ut_md5ChecksumRec* interface,
                                 ut_md5ChecksumRec* parameter);
    static void defaultHierarchy(const ComponentCollectSet& collect, ComponentRelationMap& relations);

    bool isComponentEligibleForInterface(const VNBlock* block) override;
    void computeComponentChecksums(const VNRootBD* root, const VNBlock* block, ut_md5ChecksumRec* content,
                                   ut_md5ChecksumRec* interface, ut_md5ChecksumRec* parameter) override;
    void getComponentHierarchy(const VNRootBD* root, const ComponentCollectSet& collect,
                               const PendingChecksumMap& pending, ComponentRelationMap& relations) override;
    void collectFunctions(const VNRootBD* root, const mdf::core::Model& model) override;
    void interfacesChanged(const VNRootBD* root) override;
    bool isCallableFunctionComponent(const VNBlock* block) override;
    void completeTriggerPort(const VNRootBD* root, const mdf::core::Model& model,
                             const vn::sysarchModel::design::ControlPort& controlPort, const VNBlock* block,
                             const vnPort* port) override;
    void completeFunctionInterface(const VNRootBD* root, const mdf::core::Model& model,
                                   const vn::sysarchModel::design::ComponentInterface& componentInterface,
                                   const VNBlock* block) override;
    void completeInterface(const VNRootBD* root, const mdf::core::Model& model,
                           const vn::sysarchModel::design::ComponentInterface& componentInterface,
                           const VNBlock* block) override;
    void installApplicationManager(VNRootBD* root, const mdf::core::Model& model) override;
};

} // namespace vntest

#pragma once
// The add template of a subsystem block. With the data-model switch on it carries the interface
// data of the subsystem's graphs between scratch graphs (clipboard) and models: into a scratch graph
// each nested graph's interface component is copied to scratch (parent first) and composite port
// blocks keep copy information; back into a model the components move into the diagram's model
// (children first) and the interface blocks re-enter their interfaces. Outside scratch graphs the
// subsystem gets the enclosing graph's configurator managers and, unless the diagram is loading or
// flag two is set, its state owners and accessors are registered.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class SubsystemBlock;

class VN_EXPORT GraphAddSubsystemTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddSubsystemTemplate() override;
    void doSetupAccessToBlock() override;
    // When the graph belongs to a diagram: copyDataFromScratch of the subsystem's graph into it.
    void doCopyDataFromScratch() override;

    SubsystemBlock* getSubsystemBlock() const;
    // With the data-model switch on: the subsystems nested in the graph first; then, when the graph's
    // component is a scratch one, it moves into the diagram's model and the graph's interface blocks
    // re-enter the interface (through their copy information when they carry some).
    static void copyDataFromScratch(vnGraph* graph, VNRootBD* rootBD);
};

#pragma once
// The add and remove templates shared by the configurator kinds whose manager needs nothing of the
// kind itself: an added block gets its manager made and installed in the graph, a removed one takes
// it out (a commented block has none); nothing happens in a scratch graph.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT GraphAddConfiguratorTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddConfiguratorTemplate() override;
    void doSetupAccessToBlock() override;
};

class VN_EXPORT GraphRemoveConfiguratorTemplate : public GraphRemoveBlockTemplate {
public:
    ~GraphRemoveConfiguratorTemplate() override;
    void doCleanupAccessToBlock() override;
};

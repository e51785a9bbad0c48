#pragma once
// The add template of the Inport and Outport blocks: the block enters its graph's port interface.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class NumberedPortBlock;

class VN_EXPORT GraphAddNumberedPortBlockTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddNumberedPortBlockTemplate() override;
    // Nothing while the data-model switch is on and the diagram is being loaded (the blocks enter
    // the interface from their saved interface data then); a pasted block with copy information
    // enters through it; any other through the interface's addPart with flag one.
    void doSetupAccessToBlock() override;

    NumberedPortBlock* getNumberedPortBlock() const;
};

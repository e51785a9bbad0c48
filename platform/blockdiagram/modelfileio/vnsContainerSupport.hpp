#pragma once
// Facts of the package form of model files.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

class vnsPartDefinition;

class VN_EXPORT vnsContainerSupport {
public:
    // The part that holds the block diagram itself ("/vantric/blockdiagram.xml"); the other parts of
    // a model file hang off it.
    static const vnsPartDefinition& getBlockDiagramPartDefinition();
    // The part that holds a library's forwarding table ("/vantric/forwardingTable.json", JSON text),
    // hanging off the block diagram.
    static const vnsPartDefinition& getForwardingTablePartDefinition();
    // True for a file of the container (package) model format: the ".vnx" extension.
    static bool isContainerFile(const vnsvString& fileName);
};

#pragma once
// Facts of the package form of model files.

#include "buildinfo/vn_export.hpp"

class vnsPartDefinition;

class VN_EXPORT vnsContainerSupport {
public:
    // The part that holds the block diagram itself ("/vantric/blockdiagram.xml"); the other parts of
    // a model file hang off it.
    static const vnsPartDefinition& getBlockDiagramPartDefinition();
};

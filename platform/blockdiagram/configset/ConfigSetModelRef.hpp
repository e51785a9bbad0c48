#pragma once
// The model-reference component of a diagram's configuration set.

#include "buildinfo/vn_export.hpp"

class VNRootBD;

// The settings of the component.
struct VN_EXPORT ConfigSetModelRefComponent {
    // How many instances of the model a top model may hold when it references it: 1 one, 2 several,
    // -2 not set.
    int numInstances = -2;
    // Whether the model tries to minimise algebraic-loop occurrences where it is referenced.
    bool minAlgLoopOccurrences = false;

    // The diagram's component (made on first use, kept with the diagram).
    static ConfigSetModelRefComponent& of(const VNRootBD& diagram);
};

// The component's number of instances; -2 without a diagram.
VN_EXPORT int get_configset_modelRef_NumInstances(const VNRootBD* diagram);

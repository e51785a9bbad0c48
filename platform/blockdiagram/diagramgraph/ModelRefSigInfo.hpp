#pragma once
// The diagram library's record of one test-pointed signal of a model, as the engine reports it: the
// fields the graphical interface record copies unchanged (GraphicalInterface::TestPointedSignalFields).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"

struct VN_EXPORT ModelRefSigInfo : GraphicalInterface::TestPointedSignalFields {
    ModelRefSigInfo() = default;
    // --- model graphical interface
    // The record of a test-pointed signal that a graphical interface lists: its fields unchanged.
    explicit ModelRefSigInfo(const GraphicalInterface::TestPointedSignal& signal)
        : GraphicalInterface::TestPointedSignalFields(signal)
    {
    }
};

#pragma once
// The model-framework model of the session: the one model that the engine's model-framework
// elements (instance parameters, model-reference information) live in. Made on first use, kept for
// the process.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/Model.hpp"

class VN_EXPORT VNMdfModel {
public:
    static mdf::core::Model& getInstance();
};

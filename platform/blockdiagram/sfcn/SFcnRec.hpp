#pragma once
// The S-function information record the engine keeps with an S-function block: here only its
// run-time handle (the simulation structure), which callers hand on without looking inside.

#include "buildinfo/vn_export.hpp"

struct SimStruct_tag;

struct VN_EXPORT SFcnRec {
    SimStruct_tag* simStruct = nullptr;
    // Whether the S-function declares function-call elements on its first output port.
    bool hasFcnCallOutputElements = false;
};

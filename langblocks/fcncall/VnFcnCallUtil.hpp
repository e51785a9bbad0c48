#pragma once
// Function-call utilities the subsystem block uses while a callable function is compiled.

#include "buildinfo/vn_export.hpp"

class VNBlock;
struct VnFcnCallArgSpecs;
struct VnFcnCallCompArgs;

class VN_EXPORT VnFcnCallUtil {
public:
    // Whether the block is a callable function before compilation: a subsystem block whose trigger
    // port makes it one. Null gives false.
    static bool PreCompBlockIsVantricFunction(const VNBlock* block);

    // Completes the record from the prototype: the record gets at least one input entry per input
    // argument name and one output entry per output argument name (entries the argument blocks did
    // not give are appended with their defaults and direction), and the prototype's in-out map
    // when it has none.
    static void populateVnFcnCallCompArgsWithDefaultProtoInfo(VnFcnCallCompArgs& args, const VnFcnCallArgSpecs& specs);
};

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

    // Whether the output port carries a function-call (data type 9) or action (data type 12)
    // signal, or every element of it is marked a function call.
    static bool IsFcnCallOrActionOutput(const VNBlock* block, int port);
};

// The function-call machinery's record of the root inputs and outputs of an export-function model.
class VN_EXPORT VnFcnCallMgr {
public:
    class VN_EXPORT RootIOFcnCallInfo {
    public:
        // The function-call generator block inserted for a root function-call inport, looked up by
        // the inport's port number in its diagram (null: none).
        static VNBlock* getRootInportFcnCallGenBlock(const VNBlock* inport);
    };
};

// Port 0 of an S-function block some but not all of whose elements are function calls: its
// S-function information lists function-call output elements and the compiled query reports that
// not all elements are function calls. False for any other port.
VN_EXPORT bool SfcnSomeOutElsFcnCall(const VNBlock* block, int port);

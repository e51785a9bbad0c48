#pragma once
// Function-call utilities: callable-function prototypes (parsing, writing back, default compiled
// argument information) and what the subsystem block asks while a callable function is compiled.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"

#include <string>

class VNBlock;
class vnsvDiagnosticImpl;
struct VnFcnCallArgSpecs;
struct VnFcnCallCompArgs;

class VN_EXPORT VnFcnCallUtil {
public:
    // Whether the block is a callable function before compilation: a subsystem block whose trigger
    // port makes it one. Null gives false.
    static bool PreCompBlockIsVantricFunction(const VNBlock* block);

    // Whether the output port carries a function-call (data type 9) or action (data type 12)
    // signal, or every element of it is marked a function call.
    static bool IsFcnCallOrActionOutput(const VNBlock* block, int port);

    // Parses a prototype ("[y1,y2] = s.f(u1,u2)", "y = f(u)", "f()") into the record. The block is
    // the one whose prototype it is: a function-caller block and a discrete-event domain block are
    // held to stricter rules than the callable-function subsystem itself. Null on success, else a
    // new diagnostic the caller owns; the record then holds what was filled before the failure.
    static vnsvDiagnosticImpl* TokenizeVantricFunctionPrototype(const std::string* prototype, VnFcnCallArgSpecs* specs,
                                                                const VNBlock* block);

    // The prototype text of the record under the given function name, without white space but
    // around the equals sign.
    static std::string CreatePrototypeFromSpecs(std::string functionName, const VnFcnCallArgSpecs* specs);

    // The default argument positions and names of the prototype, and its return argument (the first
    // output when the code-generation testing hook asks for one). The argument lists are completed
    // too: the record gets at least one input entry per input argument name and one output entry per
    // output argument name, and the prototype's in-out map when it has none.
    static void populateVnFcnCallCompArgsWithDefaultProtoInfo(VnFcnCallCompArgs* args, const VnFcnCallArgSpecs* specs);
    static void populateVnFcnCallCompArgsWithDefaultProtoInfo(VnFcnCallCompArgs& args, const VnFcnCallArgSpecs& specs)
    {
        populateVnFcnCallCompArgsWithDefaultProtoInfo(&args, &specs);
    }
};

// Port 0 of an S-function block some but not all of whose elements are function calls: its
// S-function information lists function-call output elements and the compiled query reports that
// not all elements are function calls. False for any other port.
VN_EXPORT bool SfcnSomeOutElsFcnCall(const VNBlock* block, int port);

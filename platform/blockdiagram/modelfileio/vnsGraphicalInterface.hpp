#pragma once
// The graphical interface record of a model: what a referenced model shows its parent without
// being compiled. The record owns its lists and the lists own their elements; every adder appends a
// copy. It is handed around by shared pointer.
//
// The model-file form (write, read) is an XML element of its own: every field of the record is
// written and read back unchanged. Reading treats its input as outside input: no document type,
// no entities from outside, a bound on size and depth, and a diagnostic for anything it cannot read.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vns::writer {
class blockDiagram;
}
class vnsStream;

// Whether the record lists the model blocks and library-linked blocks a model refers to is the
// switch GraphicalInterfaceExternalFileReferences (VnEngineFeatures.hpp).

namespace GraphicalInterface {

// A port of the model's root graph: its name.
struct VN_EXPORT Port {
    Port() = default;
    explicit Port(std::u16string portName) : name(std::move(portName)) {}
    Port(const Port&) = default;
    Port& operator=(const Port&) = default;
    virtual ~Port();
    std::u16string name;
};

// A root Inport: its name (line breaks replaced), the signal name, unit expression ("inherit" when
// the block gives none), the name it shows on a model block and its bus object name; its latch kind
// and whether it outputs a function call.
struct VN_EXPORT Inport : Port {
    enum LatchType : int { NO_LATCH = 0, LATCH_OUTSIDE = 1, LATCH_INPUT = 2 };
    Inport() = default;
    Inport(vnsvString portName, vnsvString signal, vnsvString unit, vnsvString display, vnsvString bus, LatchType latchType,
           bool fcnCall)
        : Port(portName.ustring()), signalName(std::move(signal)), unitExpr(std::move(unit)),
          displayName(std::move(display)), busName(std::move(bus)), latch(latchType), outputFunctionCall(fcnCall)
    {
    }
    vnsvString signalName;
    vnsvString unitExpr;
    vnsvString displayName;
    vnsvString busName;
    LatchType latch = NO_LATCH;
    bool outputFunctionCall = false;
};

// A root Outport: the same five texts and whether it outputs its bus as a structure.
struct VN_EXPORT Outport : Port {
    Outport() = default;
    Outport(vnsvString portName, vnsvString signal, vnsvString unit, vnsvString display, vnsvString bus, bool asStruct)
        : Port(portName.ustring()), signalName(std::move(signal)), unitExpr(std::move(unit)),
          displayName(std::move(display)), busName(std::move(bus)), busAsStruct(asStruct)
    {
    }
    vnsvString signalName;
    vnsvString unitExpr;
    vnsvString displayName;
    vnsvString busName;
    bool busAsStruct = false;
};

// A trigger port of the model's root graph: its name, its trigger type's choice text and, for a
// function-call port, its states-when-enabling choice text (empty otherwise).
struct VN_EXPORT Trigport : Port {
    std::string triggerType;
    std::string statesWhenEnabling;
};

// An enable port of the model's root graph: its name and its states-when-enabling choice text.
struct VN_EXPORT Enableport : Port {
    Enableport() = default;
    Enableport(std::u16string portName, std::string states) : Port(std::move(portName)), statesWhenEnabling(std::move(states)) {}
    std::string statesWhenEnabling;
};

// A connection port: its name, side ("LEFT_SIDE", "RIGHT_SIDE", "UNKNOWN_SIDE") and domain.
struct VN_EXPORT Connport {
    Connport() = default;
    Connport(vnsvString portName, vnsvString portSide, vnsvString portDomain)
        : name(std::move(portName)), side(std::move(portSide)), domain(std::move(portDomain))
    {
    }
    Connport(const Connport&) = default;
    Connport& operator=(const Connport&) = default;
    virtual ~Connport();
    vnsvString name;
    vnsvString side;
    vnsvString domain;
};

// A model block (type 1) or library-linked block (type 2) of the model: its full path, what it
// references (the model name as typed, or the library block's path) and its SID.
struct VN_EXPORT ExternalFileReference {
    static constexpr std::int32_t MODEL_BLOCK = 1;
    static constexpr std::int32_t LIBRARY_BLOCK = 2;
    vnsvString path;
    vnsvString reference;
    std::int32_t type = 0;
    vnsvString sid;
};

// A function an export-function model offers: its name, its visibility letter ("G" or "P") followed
// by its prototype, and its texts each followed by "/".
struct VN_EXPORT ProvidedFunction {
    std::u16string name;
    std::u16string prototype;
    std::u16string infoList;
};

// A function the model calls but does not define.
struct VN_EXPORT RequiredFunction {
    std::u16string name;
};

struct VN_EXPORT ResetEvent {
    vnsvString name;
    bool includeImplicitInitialize = false;
};

// A periodic rate: period and offset as number texts (offset empty when 0), its 1-based index text.
struct VN_EXPORT PeriodicEvent {
    vnsvString period;
    vnsvString offset;
    vnsvString index;
};

struct VN_EXPORT ParameterArgument {
    ParameterArgument() = default;
    ParameterArgument(vnsvString display, vnsvString arg, vnsvString path, vnsvString value, bool promote)
        : displayName(std::move(display)), argName(std::move(arg)), fullPath(std::move(path)),
          defaultValue(std::move(value)), promoteToAllAncestors(promote)
    {
    }
    vnsvString displayName;
    vnsvString argName;
    vnsvString fullPath;
    vnsvString defaultValue;
    bool promoteToAllAncestors = false;
};

// The fields of a test-pointed signal as the diagram library's signal-information record holds
// them, copied unchanged (two texts, an integer, two flags, a text, a flag, an integer, a flag, an
// integer, a flag), and its list of (block path, integer) pairs. The second text and the text of
// each pair are block paths.
struct VN_EXPORT TestPointedSignalFields {
    vnsvString text1;
    vnsvString blockPath;
    int int1 = 0;
    bool flag1 = false;
    bool flag2 = false;
    vnsvString text3;
    bool flag3 = false;
    int int2 = 0;
    bool flag4 = false;
    int int3 = 0;
    bool flag5 = false;
    std::vector<std::pair<vnsvString, std::int32_t>> pathList;
};

// A test-pointed signal of the record.
struct VN_EXPORT TestPointedSignal : TestPointedSignalFields {
    TestPointedSignal() = default;
    explicit TestPointedSignal(const TestPointedSignalFields& fields) : TestPointedSignalFields(fields) {}
    TestPointedSignal(const vnsvString& t1, const vnsvString& t2, int i1, bool b1, bool b2, const vnsvString& t3,
                      bool b3, int i2, bool b4, int i3, bool b5)
        : TestPointedSignalFields{t1, t2, i1, b1, b2, t3, b3, i2, b4, i3, b5, {}}
    {
    }
    TestPointedSignal(const TestPointedSignal&) = default;
    TestPointedSignal& operator=(const TestPointedSignal&) = default;
    virtual ~TestPointedSignal();
};

} // namespace GraphicalInterface

struct VN_EXPORT vnsGraphicalInterface {
    std::vector<GraphicalInterface::Outport> outports;
    std::vector<GraphicalInterface::Inport> inports;
    std::vector<GraphicalInterface::Trigport> trigports;
    std::vector<GraphicalInterface::Enableport> enableports;
    std::vector<GraphicalInterface::Connport> connports;
    vnsvString modelVersion;
    vnsvString paramArgNames;
    std::vector<vnsvString> modelReferenceNames;
    std::vector<GraphicalInterface::ExternalFileReference> externalFileReferences;
    std::vector<GraphicalInterface::ProvidedFunction> providedFunctions;
    std::vector<GraphicalInterface::RequiredFunction> requiredFunctions;
    std::vector<GraphicalInterface::TestPointedSignal> testPointedSignals;
    std::vector<GraphicalInterface::ResetEvent> resetEvents;
    std::vector<GraphicalInterface::PeriodicEvent> periodicEvents;
    std::vector<GraphicalInterface::ParameterArgument> parameterArguments;
    bool hasInitializeEvent = false;
    bool hasTerminateEvent = false;
    bool isExportFunctionModel = false;
    bool hasParameterArgumentInfo = false;
    bool orderedModelArguments = true;

    // Each appends a copy at the end of its list (a null element adds nothing).
    void addInport(const GraphicalInterface::Inport* port);
    void addOutport(const GraphicalInterface::Outport* port);
    void addPeriodicEvent(const GraphicalInterface::PeriodicEvent* event);
    void addParameterArgument(const GraphicalInterface::ParameterArgument* argument);
    void addExternalFileReference(const GraphicalInterface::ExternalFileReference* reference);
    void addTestPointedSignal(const GraphicalInterface::TestPointedSignal* signal);
    void provideFunction(const GraphicalInterface::ProvidedFunction& function);
    void addTrigport(const GraphicalInterface::Trigport* port);
    void addEnableport(const GraphicalInterface::Enableport* port);
    // The control-port blocks hand their entry over by reference.
    void addTrigport(const GraphicalInterface::Trigport& port) { addTrigport(&port); }
    void addEnableport(const GraphicalInterface::Enableport& port) { addEnableport(&port); }
    const std::vector<GraphicalInterface::Trigport>& getTrigports() const noexcept { return trigports; }
    const std::vector<GraphicalInterface::Enableport>& getEnableports() const noexcept { return enableports; }

    // Writes the record as one element of the model-file writer, under the model's name. The two
    // flags are the writer's caller's (whether test-pointed signals are written; the second is
    // kept for the engine and not used).
    void write(vns::writer::blockDiagram& writer, const vnsvString& modelName, bool withTestPoints, bool flag) const;
    // Fills the record from a buffer holding what `write` wrote (the record's element as the
    // document element or as an element of its top level); the name is the model's, for the
    // message. Anything it cannot read is thrown (fl::except::Exception of
    // Vantric:ModelFile:CannotReadGraphicalInterface) and leaves the record as it was.
    void read(std::string_view buffer, const vnsvString& modelName);
    // The same from a stream (vnsStream::getFileBuffer of a file holding what `write` wrote).
    void read(const vnsStream& stream, const vnsvString& modelName);

    bool operator==(const vnsGraphicalInterface& other) const;
};

/*
 * Compares, writes and reads back the record of a model's interface: its ports, functions, events,
 * arguments and references. write puts the plain fields first and then one element per list item;
 * read parses XML text, finds the record element, and readRecord hands each child element to a
 * reader chosen by its name. Element and parameter names are spelled separately in write and in
 * readRecord, so the two must change together. A failure in the reading helpers travels as a
 * ReadError to read, which turns it into the thrown diagnostic and leaves the object as it was.
 */
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/ModelFile.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsStream.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <charconv>
#include <functional>
#include <map>


namespace GraphicalInterface {
// These destructors are defined here and not inline in their classes, so their code is emitted in
// this file alone.
Port::~Port() = default;
Connport::~Connport() = default;
TestPointedSignal::~TestPointedSignal() = default;
} // namespace GraphicalInterface

namespace {

using namespace GraphicalInterface;

// --- equality of the elements: every field, the texts by their (interned) identity
bool same(const Inport& a, const Inport& b)
{
    return a.name == b.name && a.signalName == b.signalName && a.unitExpr == b.unitExpr &&
           a.displayName == b.displayName && a.busName == b.busName && a.latch == b.latch &&
           a.outputFunctionCall == b.outputFunctionCall;
}
bool same(const Outport& a, const Outport& b)
{
    return a.name == b.name && a.signalName == b.signalName && a.unitExpr == b.unitExpr &&
           a.displayName == b.displayName && a.busName == b.busName && a.busAsStruct == b.busAsStruct;
}
bool same(const Trigport& a, const Trigport& b)
{
    return a.name == b.name && a.triggerType == b.triggerType && a.statesWhenEnabling == b.statesWhenEnabling;
}
bool same(const Enableport& a, const Enableport& b)
{
    return a.name == b.name && a.statesWhenEnabling == b.statesWhenEnabling;
}
bool same(const Connport& a, const Connport& b)
{
    return a.name == b.name && a.side == b.side && a.domain == b.domain;
}
// Lets sameList handle modelReferenceNames, a list of bare texts, with the same call as the lists
// of structures.
bool same(const vnsvString& a, const vnsvString& b)
{
    return a == b;
}
bool same(const ExternalFileReference& a, const ExternalFileReference& b)
{
    return a.path == b.path && a.reference == b.reference && a.type == b.type && a.sid == b.sid;
}
bool same(const ProvidedFunction& a, const ProvidedFunction& b)
{
    return a.name == b.name && a.prototype == b.prototype && a.infoList == b.infoList;
}
bool same(const RequiredFunction& a, const RequiredFunction& b)
{
    return a.name == b.name;
}
// pathList is compared entry by entry in order, so the same paths in another order make two
// signals differ.
bool same(const TestPointedSignal& a, const TestPointedSignal& b)
{
    return a.text1 == b.text1 && a.blockPath == b.blockPath && a.int1 == b.int1 && a.flag1 == b.flag1 &&
           a.flag2 == b.flag2 && a.text3 == b.text3 && a.flag3 == b.flag3 && a.int2 == b.int2 &&
           a.flag4 == b.flag4 && a.int3 == b.int3 && a.flag5 == b.flag5 && a.pathList == b.pathList;
}
bool same(const ResetEvent& a, const ResetEvent& b)
{
    return a.name == b.name && a.includeImplicitInitialize == b.includeImplicitInitialize;
}
bool same(const PeriodicEvent& a, const PeriodicEvent& b)
{
    return a.period == b.period && a.offset == b.offset && a.index == b.index;
}
bool same(const ParameterArgument& a, const ParameterArgument& b)
{
    return a.displayName == b.displayName && a.argName == b.argName && a.fullPath == b.fullPath &&
           a.defaultValue == b.defaultValue && a.promoteToAllAncestors == b.promoteToAllAncestors;
}

// Order counts: [A, B] and [B, A] are different lists. The overloads of same must stand above this
// template, since its call finds them by ordinary lookup from here; one declared further down for
// a GraphicalInterface type would not be found.
template <class T>
bool sameList(const std::vector<T>& a, const std::vector<T>& b)
{
    // Besides being the quick way out, this keeps b[i] in range in the loop below, which counts by
    // a's size.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// --- the model-file form
constexpr const char* ROOT = "GraphicalInterface";

// For the fields kept as byte strings, such as the trigger type; Params::bytes makes the opposite
// conversion on reading.
std::u16string u16(const std::string& text)
{
    return fl::i18n::to_ustring(text);
}

// The result has to be exactly "on" or "off", since Params::flag refuses other spellings.
const char* onOff(bool value)
{
    return vns::writer::BoolToString(value, vns::writer::BoolStyle::OnOff);
}

// Why a read failed; the reader turns it into its diagnostic.
struct ReadError {
    std::string cause;
};

// Being declared as never returning, it lets a function such as recordElement end in a call to it
// without a return statement. ReadError has no standard exception base, so a handler for
// std::exception would not stop it on its way to read.
[[noreturn]] void fail(std::string cause)
{
    throw ReadError{std::move(cause)};
}

// The parameters of one element of the record's form, by name.
class Params {
public:
    // Collects the name and value of each "P" child once, so that the readers can ask by name and
    // the order of the parameters in the text does not matter. Names that no reader asks for are
    // kept without complaint.
    explicit Params(const xercesc::DOMElement& element, const std::string& tag) : mTag(tag)
    {
        for (const xercesc::DOMElement* child : opc::xml::XMLHelper::getChildElements(element)) {
            // Other child elements are left to the code that knows the parent: readRecord for the
            // record itself, and the TestPointedSignal reader for its path entries.
            if (opc::xml::XMLHelper::getLocalName(*child) != u"P") {
                continue;
            }
            const std::string name = fl::i18n::to_string(opc::xml::XMLHelper::getAttribute(*child, u"name"));
            // emplace does not overwrite: for a name already present it reports false, so a
            // repeated parameter fails the read instead of one value silently winning.
            if (!mValues.emplace(name, opc::xml::XMLHelper::getAttribute(*child, u"value")).second) {
                fail("'" + tag + "' gives '" + name + "' twice");
            }
        }
    }

    // A missing parameter is an error, not an empty text; there are no defaults. The reference
    // points into this object's map, so it must not be kept longer than the Params object.
    const std::u16string& text(const std::string& name) const
    {
        const auto it = mValues.find(name);
        if (it == mValues.end()) {
            fail("'" + mTag + "' has no '" + name + "'");
        }
        return it->second;
    }
    vnsvString string(const std::string& name) const { return vnsvString(text(name)); }
    std::string bytes(const std::string& name) const { return fl::i18n::to_string(text(name)); }
    // The match is exact: "On", "true" and "1" fail the read, as an empty value does.
    bool flag(const std::string& name) const
    {
        const std::u16string& value = text(name);
        if (value != u"on" && value != u"off") {
            fail("'" + mTag + "." + name + "' is no truth value");
        }
        return value == u"on";
    }
    // Reads a whole decimal number that fits 32 bits. "-1" gives -1; "+1", " 1" and "3000000000"
    // are refused.
    std::int32_t integer(const std::string& name) const
    {
        const std::string value = bytes(name);
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars stops at the first character that does not belong to the number and still
        // reports success: for "12x" it gives 12 with end at the "x". Comparing end with the end
        // of the text is what refuses such values.
        if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
            fail("'" + mTag + "." + name + "' is no integer");
        }
        return number;
    }

private:
    // Serves only the messages, which name a parameter as in 'Inport.Latch'.
    std::string mTag;
    std::map<std::string, std::u16string> mValues;
};

// Accepts both a text whose root is the record itself and one that holds it directly below the
// root; deeper elements are not searched, and of several records the first one counts. The element
// belongs to the document, so the document must stay alive while the reference is used.
const xercesc::DOMElement& recordElement(const opc::xml::Document& document)
{
    const xercesc::DOMElement* root = document.getDocumentElement();
    if (root == nullptr) {
        fail("the text holds no element");
    }
    if (opc::xml::XMLHelper::getLocalName(*root) == u"GraphicalInterface") {
        return *root;
    }
    // Inside a model file: the record is an element of the document's top level.
    for (const xercesc::DOMElement* child : opc::xml::XMLHelper::getChildElements(*root)) {
        if (opc::xml::XMLHelper::getLocalName(*child) == u"GraphicalInterface") {
            return *child;
        }
    }
    fail("the text holds no graphical interface");
}

// Builds a fresh record and returns it only when the whole element has been read; a failure on the
// way throws and the partial record is dropped.
vnsGraphicalInterface readRecord(const xercesc::DOMElement& element)
{
    vnsGraphicalInterface record;
    // Each of the parameters fetched below is required, so a text that lacks one is refused as a
    // whole. "Model", which write also puts out, is not fetched: the name in the text is not
    // compared with the name the caller gave.
    const Params top(element, ROOT);
    record.modelVersion = top.string("ModelVersion");
    record.paramArgNames = top.string("ParamArgNames");
    record.hasInitializeEvent = top.flag("HasInitializeEvent");
    record.hasTerminateEvent = top.flag("HasTerminateEvent");
    record.isExportFunctionModel = top.flag("IsExportFunctionModel");
    record.hasParameterArgumentInfo = top.flag("HasParameterArgumentInfo");
    record.orderedModelArguments = top.flag("OrderedModelArguments");

    using Reader = std::function<void(const xercesc::DOMElement&, const Params&)>;
    // Maps an element name to the function that appends the matching item to the record. The
    // functions hold the record by reference, so the table must not outlive this call. A new kind
    // of element needs an entry here, a loop in write and a line in operator==.
    const std::map<std::u16string, Reader> readers{
        {u"Outport",
         [&](const xercesc::DOMElement&, const Params& p) {
             Outport port(p.string("Name"), p.string("SignalName"), p.string("UnitExpr"), p.string("DisplayName"),
                          p.string("BusName"), p.flag("BusAsStruct"));
             record.outports.push_back(std::move(port));
         }},
        {u"Inport",
         [&](const xercesc::DOMElement&, const Params& p) {
             const std::int32_t latch = p.integer("Latch");
             // The number is checked before the cast below, so no value outside the range from
             // NO_LATCH to LATCH_INPUT reaches the port.
             if (latch < Inport::NO_LATCH || latch > Inport::LATCH_INPUT) {
                 fail("'Inport.Latch' is no latch kind");
             }
             record.inports.emplace_back(p.string("Name"), p.string("SignalName"), p.string("UnitExpr"),
                                         p.string("DisplayName"), p.string("BusName"),
                                         static_cast<Inport::LatchType>(latch), p.flag("OutputFunctionCall"));
         }},
        {u"Trigport",
         [&](const xercesc::DOMElement&, const Params& p) {
             Trigport port;
             port.name = p.text("Name");
             // The trigger type and the enable states are taken as any text; unlike the latch,
             // they are not checked against a list of known values.
             port.triggerType = p.bytes("TriggerType");
             port.statesWhenEnabling = p.bytes("EnableStates");
             record.trigports.push_back(std::move(port));
         }},
        {u"Enableport",
         [&](const xercesc::DOMElement&, const Params& p) {
             record.enableports.emplace_back(p.text("Name"), p.bytes("EnableStates"));
         }},
        {u"Connport",
         [&](const xercesc::DOMElement&, const Params& p) {
             record.connports.emplace_back(p.string("Name"), p.string("Side"), p.string("Domain"));
         }},
        {u"ModelReference",
         [&](const xercesc::DOMElement&, const Params& p) { record.modelReferenceNames.push_back(p.string("Name")); }},
        {u"ExternalFileReference",
         [&](const xercesc::DOMElement&, const Params& p) {
             ExternalFileReference reference;
             reference.path = p.string("Path");
             reference.reference = p.string("Reference");
             // The type stays a plain integer, and any number that fits 32 bits is accepted.
             reference.type = p.integer("Type");
             reference.sid = p.string("SID");
             record.externalFileReferences.push_back(std::move(reference));
         }},
        {u"ProvidedFunction",
         [&](const xercesc::DOMElement&, const Params& p) {
             record.providedFunctions.push_back({p.text("Name"), p.text("Prototype"), p.text("InfoList")});
         }},
        {u"RequiredFunction",
         [&](const xercesc::DOMElement&, const Params& p) { record.requiredFunctions.push_back({p.text("Name")}); }},
        {u"TestPointedSignal",
         [&](const xercesc::DOMElement& e, const Params& p) {
             TestPointedSignal signal(p.string("Text1"), p.string("BlockPath"), p.integer("Int1"), p.flag("Flag1"),
                                      p.flag("Flag2"), p.string("Text3"), p.flag("Flag3"), p.integer("Int2"),
                                      p.flag("Flag4"), p.integer("Int3"), p.flag("Flag5"));
             for (const xercesc::DOMElement* child : opc::xml::XMLHelper::getChildElements(e)) {
                 const std::u16string tag = opc::xml::XMLHelper::getLocalName(*child);
                 // The signal's own parameters are already in p, so they are skipped here; without
                 // this they would be refused as unknown elements.
                 if (tag == u"P") {
                     continue;
                 }
                 if (tag != u"PathEntry") {
                     fail("'TestPointedSignal' holds an unknown element");
                 }
                 // Each entry gets a Params of its own, so "Path" and "Value" may recur from entry
                 // to entry without counting as duplicates.
                 const Params entry(*child, "PathEntry");
                 signal.pathList.emplace_back(entry.string("Path"), entry.integer("Value"));
             }
             record.testPointedSignals.push_back(std::move(signal));
         }},
        {u"ResetEvent",
         [&](const xercesc::DOMElement&, const Params& p) {
             record.resetEvents.push_back({p.string("Name"), p.flag("IncludeImplicitInitialize")});
         }},
        {u"PeriodicEvent",
         [&](const xercesc::DOMElement&, const Params& p) {
             record.periodicEvents.push_back({p.string("Period"), p.string("Offset"), p.string("Index")});
         }},
        {u"ParameterArgument",
         [&](const xercesc::DOMElement&, const Params& p) {
             record.parameterArguments.emplace_back(p.string("DisplayName"), p.string("ArgName"), p.string("FullPath"),
                                                    p.string("DefaultValue"), p.flag("PromoteToAllAncestors"));
         }},
    };
    // Items are appended in the order of the text. Kinds may be mixed, since each goes to its own
    // list: Inport a, Outport x, Inport b gives the inports a, b and the outports x.
    for (const xercesc::DOMElement* child : opc::xml::XMLHelper::getChildElements(element)) {
        const std::u16string tag = opc::xml::XMLHelper::getLocalName(*child);
        // These are the record's own parameters, already collected in top.
        if (tag == u"P") {
            continue;
        }
        const auto reader = readers.find(tag);
        // An unknown element fails the whole read, so a text with a kind of element that is not in
        // the table cannot be loaded in part.
        if (reader == readers.end()) {
            fail("unknown element '" + fl::i18n::to_string(tag) + "'");
        }
        // The parameters are collected before the reader runs, so a duplicate name is reported
        // whatever the kind of element.
        const Params params(*child, fl::i18n::to_string(tag));
        reader->second(*child, params);
    }
    return record;
}

} // namespace

// Appends a copy, so the caller keeps its object and may change or destroy it afterwards. Null is
// ignored without a report, and no check is made for a port already in the list: adding the same
// one twice gives two entries. The other methods that take a pointer work the same way.
void vnsGraphicalInterface::addInport(const GraphicalInterface::Inport* port)
{
    if (port != nullptr) {
        inports.push_back(*port);
    }
}

void vnsGraphicalInterface::addOutport(const GraphicalInterface::Outport* port)
{
    if (port != nullptr) {
        outports.push_back(*port);
    }
}

void vnsGraphicalInterface::addPeriodicEvent(const GraphicalInterface::PeriodicEvent* event)
{
    if (event != nullptr) {
        periodicEvents.push_back(*event);
    }
}

void vnsGraphicalInterface::addParameterArgument(const GraphicalInterface::ParameterArgument* argument)
{
    if (argument != nullptr) {
        parameterArguments.push_back(*argument);
    }
}

void vnsGraphicalInterface::addExternalFileReference(const GraphicalInterface::ExternalFileReference* reference)
{
    if (reference != nullptr) {
        externalFileReferences.push_back(*reference);
    }
}

void vnsGraphicalInterface::addTestPointedSignal(const GraphicalInterface::TestPointedSignal* signal)
{
    if (signal != nullptr) {
        testPointedSignals.push_back(*signal);
    }
}

// Takes a reference, so there is no null case here; otherwise it appends a copy like the add
// methods, without a check for a function of the same name.
void vnsGraphicalInterface::provideFunction(const GraphicalInterface::ProvidedFunction& function)
{
    providedFunctions.push_back(function);
}

void vnsGraphicalInterface::addTrigport(const GraphicalInterface::Trigport* port)
{
    if (port != nullptr) {
        trigports.push_back(*port);
    }
}

void vnsGraphicalInterface::addEnableport(const GraphicalInterface::Enableport* port)
{
    if (port != nullptr) {
        enableports.push_back(*port);
    }
}

// The lists are compared in order, so two records with the same ports added in a different
// sequence are not equal. The model version takes part too: equal interfaces of different versions
// compare as different.
bool vnsGraphicalInterface::operator==(const vnsGraphicalInterface& other) const
{
    return sameList(outports, other.outports) && sameList(inports, other.inports) &&
           sameList(trigports, other.trigports) && sameList(enableports, other.enableports) &&
           sameList(connports, other.connports) && modelVersion == other.modelVersion &&
           paramArgNames == other.paramArgNames && sameList(modelReferenceNames, other.modelReferenceNames) &&
           sameList(externalFileReferences, other.externalFileReferences) &&
           sameList(providedFunctions, other.providedFunctions) &&
           sameList(requiredFunctions, other.requiredFunctions) &&
           sameList(testPointedSignals, other.testPointedSignals) && sameList(resetEvents, other.resetEvents) &&
           sameList(periodicEvents, other.periodicEvents) && sameList(parameterArguments, other.parameterArguments) &&
           hasInitializeEvent == other.hasInitializeEvent && hasTerminateEvent == other.hasTerminateEvent &&
           isExportFunctionModel == other.isExportFunctionModel &&
           hasParameterArgumentInfo == other.hasParameterArgumentInfo &&
           orderedModelArguments == other.orderedModelArguments;
}

// Puts out the form that readRecord takes back. The record's own parameters come first, then the
// lists, each in its stored order, which keeps the order of the items through a write and a read.
// The last argument is unnamed and has no effect on the output.
void vnsGraphicalInterface::write(vns::writer::blockDiagram& w, const vnsvString& modelName, bool withTestPoints,
                                  bool) const
{
    // Each wrElementStart needs its wrElementEnd: parameters go to the element opened last, so a
    // missing end would nest the next item inside this one. This first element stays open until
    // the last line of the method.
    w.wrElementStart(ROOT, false);
    w.wrStringParam("Model", modelName.ustring());
    w.wrStringParam("ModelVersion", modelVersion.ustring());
    w.wrStringParam("ParamArgNames", paramArgNames.ustring());
    w.wrUnquotedParam("HasInitializeEvent", onOff(hasInitializeEvent));
    w.wrUnquotedParam("HasTerminateEvent", onOff(hasTerminateEvent));
    w.wrUnquotedParam("IsExportFunctionModel", onOff(isExportFunctionModel));
    w.wrUnquotedParam("HasParameterArgumentInfo", onOff(hasParameterArgumentInfo));
    w.wrUnquotedParam("OrderedModelArguments", onOff(orderedModelArguments));
    for (const Outport& port : outports) {
        w.wrElementStart("Outport", false);
        w.wrStringParam("Name", port.name);
        w.wrStringParam("SignalName", port.signalName.ustring());
        w.wrStringParam("UnitExpr", port.unitExpr.ustring());
        w.wrStringParam("DisplayName", port.displayName.ustring());
        w.wrStringParam("BusName", port.busName.ustring());
        w.wrUnquotedParam("BusAsStruct", onOff(port.busAsStruct));
        w.wrElementEnd();
    }
    for (const Inport& port : inports) {
        w.wrElementStart("Inport", false);
        w.wrStringParam("Name", port.name);
        w.wrStringParam("SignalName", port.signalName.ustring());
        w.wrStringParam("UnitExpr", port.unitExpr.ustring());
        w.wrStringParam("DisplayName", port.displayName.ustring());
        w.wrStringParam("BusName", port.busName.ustring());
        // The latch goes out as its number, which the Inport reader checks against the range of
        // the enumeration. Renumbering the enumerators would therefore change the meaning of texts
        // already written.
        w.wrIntegerParam("Latch", port.latch);
        w.wrUnquotedParam("OutputFunctionCall", onOff(port.outputFunctionCall));
        w.wrElementEnd();
    }
    for (const Trigport& port : trigports) {
        w.wrElementStart("Trigport", false);
        w.wrStringParam("Name", port.name);
        // The byte string is converted to UTF-16 for the writer; the reader turns it back with
        // Params::bytes.
        w.wrStringParam("TriggerType", u16(port.triggerType));
        w.wrStringParam("EnableStates", u16(port.statesWhenEnabling));
        w.wrElementEnd();
    }
    for (const Enableport& port : enableports) {
        w.wrElementStart("Enableport", false);
        w.wrStringParam("Name", port.name);
        w.wrStringParam("EnableStates", u16(port.statesWhenEnabling));
        w.wrElementEnd();
    }
    for (const Connport& port : connports) {
        w.wrElementStart("Connport", false);
        w.wrStringParam("Name", port.name.ustring());
        w.wrStringParam("Side", port.side.ustring());
        w.wrStringParam("Domain", port.domain.ustring());
        w.wrElementEnd();
    }
    for (const vnsvString& name : modelReferenceNames) {
        w.wrElementStart("ModelReference", false);
        w.wrStringParam("Name", name.ustring());
        w.wrElementEnd();
    }
    for (const ExternalFileReference& reference : externalFileReferences) {
        w.wrElementStart("ExternalFileReference", false);
        w.wrStringParam("Path", reference.path.ustring());
        w.wrStringParam("Reference", reference.reference.ustring());
        w.wrIntegerParam("Type", reference.type);
        w.wrStringParam("SID", reference.sid.ustring());
        w.wrElementEnd();
    }
    for (const ProvidedFunction& function : providedFunctions) {
        w.wrElementStart("ProvidedFunction", false);
        w.wrStringParam("Name", function.name);
        w.wrStringParam("Prototype", function.prototype);
        w.wrStringParam("InfoList", function.infoList);
        w.wrElementEnd();
    }
    for (const RequiredFunction& function : requiredFunctions) {
        w.wrElementStart("RequiredFunction", false);
        w.wrStringParam("Name", function.name);
        w.wrElementEnd();
    }
    // Without test points the text holds no trace of them, and reading it gives an empty list. A
    // record that has some then differs from its copy after a write and a read.
    if (withTestPoints) {
        for (const TestPointedSignal& signal : testPointedSignals) {
            w.wrElementStart("TestPointedSignal", false);
            w.wrStringParam("Text1", signal.text1.ustring());
            w.wrStringParam("BlockPath", signal.blockPath.ustring());
            w.wrIntegerParam("Int1", signal.int1);
            w.wrUnquotedParam("Flag1", onOff(signal.flag1));
            w.wrUnquotedParam("Flag2", onOff(signal.flag2));
            w.wrStringParam("Text3", signal.text3.ustring());
            w.wrUnquotedParam("Flag3", onOff(signal.flag3));
            w.wrIntegerParam("Int2", signal.int2);
            w.wrUnquotedParam("Flag4", onOff(signal.flag4));
            w.wrIntegerParam("Int3", signal.int3);
            w.wrUnquotedParam("Flag5", onOff(signal.flag5));
            // The entries are written inside the signal's element, after its parameters and before
            // its end, because the reader looks for them among the signal's children.
            for (const auto& [path, value] : signal.pathList) {
                w.wrElementStart("PathEntry", false);
                w.wrStringParam("Path", path.ustring());
                w.wrIntegerParam("Value", value);
                w.wrElementEnd();
            }
            w.wrElementEnd();
        }
    }
    for (const ResetEvent& event : resetEvents) {
        w.wrElementStart("ResetEvent", false);
        w.wrStringParam("Name", event.name.ustring());
        w.wrUnquotedParam("IncludeImplicitInitialize", onOff(event.includeImplicitInitialize));
        w.wrElementEnd();
    }
    for (const PeriodicEvent& event : periodicEvents) {
        w.wrElementStart("PeriodicEvent", false);
        w.wrStringParam("Period", event.period.ustring());
        w.wrStringParam("Offset", event.offset.ustring());
        w.wrStringParam("Index", event.index.ustring());
        w.wrElementEnd();
    }
    for (const ParameterArgument& argument : parameterArguments) {
        w.wrElementStart("ParameterArgument", false);
        w.wrStringParam("DisplayName", argument.displayName.ustring());
        w.wrStringParam("ArgName", argument.argName.ustring());
        w.wrStringParam("FullPath", argument.fullPath.ustring());
        w.wrStringParam("DefaultValue", argument.defaultValue.ustring());
        w.wrUnquotedParam("PromoteToAllAncestors", onOff(argument.promoteToAllAncestors));
        w.wrElementEnd();
    }
    // Closes the record element opened at the start of the method.
    w.wrElementEnd();
}

// Replaces the whole object with what the text holds; nothing from before is merged in. The new
// record is complete before it is assigned, so when the text is refused the object keeps its
// earlier contents. The model name serves the parser call and the diagnostic, and is not stored by
// this method.
void vnsGraphicalInterface::read(std::string_view buffer, const vnsvString& modelName)
{
    try {
        // Declared outside the inner try because the elements read further down belong to the
        // document, which has to live until readRecord has finished.
        std::unique_ptr<opc::xml::Document> document;
        try {
            // The package XML parser refuses document types (so no entity and nothing from outside is
            // ever loaded) and documents beyond its size and depth bounds.
            document = opc::xml::XMLHelper::parse(buffer, fl::i18n::to_string(modelName.ustring()));
        } catch (const opc::Exception& e) {
            // Turns the parser's exception into a ReadError, which the outer handler catches, so
            // that text that is not well-formed and a record with wrong contents reach the caller
            // as the same diagnostic, apart from the cause.
            fail(std::string("the text is no plain well-formed XML: ") + e.what());
        }
        *this = readRecord(recordElement(*document));
    } catch (const ReadError& e) {
        // The cause is the message given to fail, for example "'Inport' has no 'Name'".
        throw fl::except::Exception<Vantric::ModelFile::CannotReadGraphicalInterface>(modelName.ustring(), e.cause);
    }
}

// Hands the stream's text to the overload above, so the same rules and the same diagnostic apply.
// The view is used only during the call, as the record is built from the parsed document.
void vnsGraphicalInterface::read(const vnsStream& stream, const vnsvString& modelName)
{
    read(stream.view(), modelName);
}

VN_FILE_STATICS();

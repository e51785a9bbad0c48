/*
 * Translates between the text of a function prototype and its parts, and derives argument
 * positions from those parts. TokenizeVantricFunctionPrototype fills a VnFcnCallArgSpecs with
 * scope, function name, argument names and a map of arguments that are both input and output.
 * CreatePrototypeFromSpecs writes such specs back as text, and
 * populateVnFcnCallCompArgsWithDefaultProtoInfo numbers the arguments for the compiled record. How
 * strictly a prototype is judged depends on the block: the same blank or repeated name can be an
 * error for one block and be tidied away for another. Two small queries on blocks and output ports
 * complete the set.
 */
#include "langblocks/fcncall/VnFcnCallUtil.hpp"

#include "langblocks/fcncall/VnFcnCallArgSpecs.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"

#include <boost/regex.hpp>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

constexpr int FUNCTION_CALLER_BLOCK_TYPE = 45;

// A token starts with an ASCII letter and runs on over letters, digits, '_', '.' and white space.
const boost::regex& tokenPattern()
{
    static const boost::regex pattern("[A-Za-z][A-Za-z0-9_.\\s]*");
    return pattern;
}

std::vector<std::string> tokensOf(const std::string& text)
{
    std::vector<std::string> tokens;
    // Matches are taken from left to right, and characters that fit no token act as separators:
    // "[a, b] " gives "a" and "b". White space belongs to a token once it has begun, so "x y"
    // stays one token and the callers decide what the blank means.
    for (boost::sregex_iterator it(text.begin(), text.end(), tokenPattern()), end; it != end; ++it) {
        tokens.push_back(it->str());
    }
    return tokens;
}

bool isSpace(char c)
{
    // The cast is required: passing a negative char to std::isspace is undefined.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string withoutSpace(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), isSpace), text.end());
    return text;
}

// Separates two degrees of checking. Either flag makes repeated argument names, and white space in
// the function name's token, an error; only caller also rejects white space inside an argument
// name.
struct Strictness {
    bool caller = false;
    bool discreteEvent = false;
    bool strict() const noexcept { return caller || discreteEvent; }
};

Strictness strictnessOf(const VNBlock* block)
{
    Strictness s;
    s.caller = block->getBlockType() == FUNCTION_CALLER_BLOCK_TYPE;
    // The domain name counts only while the feature is on; a block without a domain name is not
    // discrete-event.
    if (VNFEAT_NewDES->value() > 0) {
        const char* domain = block->getDomainName();
        s.discreteEvent = domain != nullptr && std::string(domain) == "DiscreteEvent";
    }
    return s;
}

vnsvDiagnosticImpl* invalidPrototype(const std::string& prototype)
{
    return vnsvCreateDiagnosticFromMessageID(Vantric::FcnCall::FcnCallPrototypeInvalid(prototype));
}

// Trims, then deletes inner white space; the argument is kept either way. Inner white space is an
// error only for a function-caller block.
bool appendCleaned(const std::string& token, std::vector<std::string>& target, const Strictness& strictness)
{
    // Trimming first keeps outer blanks from counting as an error. "x y " trims to "x y" and
    // cleans to "xy"; the sizes 3 and 2 differ, so a function caller is refused while other blocks
    // get "xy".
    const std::string trim = vnuTrimStr(token);
    const std::string clean = withoutSpace(trim);
    target.push_back(clean);
    return !(clean.size() != trim.size() && strictness.caller);
}

// A function subsystem's argument names may not repeat each other nor the names of its own Inport
// and Outport blocks: such names are dropped silently.
void dropRepeats(std::vector<std::string>& names, const VNBlock* block)
{
    std::set<std::string> seen;
    // Port names go into the set first, so an argument that shares one is dropped even at its
    // first appearance. A block that owns no graph has only the repeats within the list removed.
    if (const vnGraph* graph = block->getOwnedGraph()) {
        const GraphPortMap& ports = graph->getPortMap();
        for (int i = 0; i < ports.nInports(); ++i) {
            if (const VNBlock* p = ports.inport(i)) {
                seen.insert(ConvertUStringToStdString(p->getName(), true));
            }
        }
        for (int i = 0; i < ports.nOutports(); ++i) {
            if (const VNBlock* p = ports.outport(i)) {
                seen.insert(ConvertUStringToStdString(p->getName(), true));
            }
        }
    }
    for (std::size_t i = 0; i < names.size();) {
        // insert reports false for a name already in the set. With an Inport "u", the names u, a,
        // a shrink to a single a. The index stays put after an erase because the next name has
        // moved into its place.
        if (!seen.insert(names[i]).second) {
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Takes the list by value because sorting must not disturb the caller's order, which defines the
// argument indices.
bool hasRepeats(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

vnsvDiagnosticImpl* duplicateDiagnostic(const VNBlock* block, bool inputs)
{
    const double handle = block->getHandle();
    const std::u16string path = block->getFullPath(false);
    if (inputs) {
        return vnsvCreateDiagnostic(&handle, 1, Vantric::FcnCall::DuplicateInArgName(path), "");
    }
    return vnsvCreateDiagnostic(&handle, 1, Vantric::FcnCall::DuplicateOutArgName(path), "");
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += names[i];
    }
    return text;
}

// "I3", "O0": appended piece by piece (the optimiser misreads a concatenation of temporaries).
std::string defaultName(char kind, std::size_t index)
{
    std::string name(1, kind);
    name += std::to_string(index);
    return name;
}

} // namespace

void VnFcnCallArgSpecs::clearCache()
{
    fInputArgNames.clear();
    fOutputArgNames.clear();
    // While the feature is off the old function name remains until the tokenizer overwrites it.
    if (VNFEAT_NewDES->value() > 0) {
        fFunctionName.clear();
    }
}

bool VnFcnCallUtil::PreCompBlockIsVantricFunction(const VNBlock* block)
{
    // The cast gives null for a null block as well as for another block type, and both answer
    // false.
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    return subsystem != nullptr && subsystem->GetIsVantricFunctionBlock();
}

vnsvDiagnosticImpl* VnFcnCallUtil::TokenizeVantricFunctionPrototype(const std::string* prototype,
                                                                    VnFcnCallArgSpecs* specs, const VNBlock* block)
{
    // All three pointers are dereferenced and must not be null. A null result means success; after
    // a diagnostic the specs may be partly filled. As an example, "[a, b] = lib.f(x, y)" splits at
    // the '=', and the right side yields the tokens "lib.f", "x" and "y".
    const std::string& text = *prototype;
    const Strictness strictness = strictnessOf(block);
    // 1, 2
    specs->clearCache();
    const std::size_t equals = text.find('=');
    const bool hasOutputs = equals != std::string::npos;
    const std::string right = hasOutputs ? text.substr(equals + 1) : text;

    // 3
    const std::vector<std::string> rightTokens = tokensOf(right);
    // At least one token must stand on the right, since the first is the function name: "a = " is
    // refused.
    if (rightTokens.empty()) {
        return invalidPrototype(text);
    }
    std::string name = rightTokens.front();

    // 4: the scope is the text before the name's first point
    if (VNFEAT_ScopingVantricFunctions->value() > 0) {
        // "lib.f" gives scope "lib" and name "f". Only the first point splits, so "a.b.f" gives
        // scope "a" and name "b.f"; a name that ends with its first point is refused.
        const std::size_t point = name.find('.');
        if (point != std::string::npos) {
            if (point + 1 == name.size()) {
                return invalidPrototype(text);
            }
            specs->fScopeName = name.substr(0, point);
            name = name.substr(point + 1);
        }
    }

    // 5
    const std::string cleanName = withoutSpace(vnuTrimStr(name));
    // Compared with the untrimmed token, so outer blanks count here, unlike in argument names: "f
    // (x)" yields the token "f ", which a strict block refuses and other blocks accept as "f".
    if (cleanName.size() != name.size() && strictness.strict()) {
        return invalidPrototype(text);
    }
    specs->fFunctionName = cleanName;

    // 6
    if (!specs->fScopeName.empty() && !vnIsValidANSICIdentifier(specs->fScopeName.c_str(), true)) {
        return block->CreateDiagnostic(
            Vantric::FcnCall::InvalidFunctionCallerScopeName(block->getFullPath(false), specs->fScopeName), "");
    }

    // 7, 8
    for (std::size_t i = 1; i < rightTokens.size(); ++i) {
        if (!appendCleaned(rightTokens[i], specs->fInputArgNames, strictness)) {
            return invalidPrototype(text);
        }
    }
    // Runs once all inputs are collected. Strict blocks report a repeat, while others lose the
    // surplus names, so later indices refer to the shortened list.
    if (strictness.strict()) {
        if (hasRepeats(specs->fInputArgNames)) {
            return duplicateDiagnostic(block, true);
        }
    } else {
        dropRepeats(specs->fInputArgNames, block);
    }

    // 9, 10
    if (hasOutputs) {
        for (const std::string& token : tokensOf(text.substr(0, equals))) {
            if (!appendCleaned(token, specs->fOutputArgNames, strictness)) {
                return invalidPrototype(text);
            }
        }
        // Outputs are checked apart from inputs. A name on both sides is no repeat; it is what the
        // map below records.
        if (strictness.strict()) {
            if (hasRepeats(specs->fOutputArgNames)) {
                return duplicateDiagnostic(block, false);
            }
        } else {
            dropRepeats(specs->fOutputArgNames, block);
        }
    }

    // 11
    specs->fInOutMap.clear();
    // Maps an input index to the index of the output with the same name. "[y, x] = f(x, z)" has x
    // as input 0 and output 1, so the map holds 0 -> 1. With the feature off it stays empty.
    if (VNFEAT_UseInOutArguments->value() > 0) {
        for (std::size_t i = 0; i < specs->fInputArgNames.size(); ++i) {
            for (std::size_t j = 0; j < specs->fOutputArgNames.size(); ++j) {
                if (specs->fInputArgNames[i] == specs->fOutputArgNames[j]) {
                    specs->fInOutMap[i] = j;
                }
            }
        }
    }
    return nullptr;
}

std::string VnFcnCallUtil::CreatePrototypeFromSpecs(std::string functionName, const VnFcnCallArgSpecs* specs)
{
    std::string text;
    const std::vector<std::string>& outputs = specs->fOutputArgNames;
    // Brackets appear only for two or more outputs, and the equals sign only if there is an
    // output. Outputs a and b, scope lib, name f and inputs x and y give "[a,b] = lib.f(x,y)";
    // without outputs, scope and inputs the result is "f()". The name comes from the argument, not
    // from fFunctionName.
    if (outputs.size() > 1) {
        text += '[';
        text += joined(outputs);
        text += ']';
    } else if (outputs.size() == 1) {
        text += outputs.front();
    }
    if (!outputs.empty()) {
        text += " = ";
    }
    if (!specs->fScopeName.empty()) {
        text += specs->fScopeName;
        text += '.';
    }
    text += functionName;
    text += '(';
    text += joined(specs->fInputArgNames);
    text += ')';
    return text;
}

void VnFcnCallUtil::populateVnFcnCallCompArgsWithDefaultProtoInfo(VnFcnCallCompArgs* args,
                                                                  const VnFcnCallArgSpecs* specs)
{
    // The subsystem block registers a function before its argument blocks may exist: the lists get
    // one entry per prototype argument at least.
    const auto complete = [](std::vector<VnFcnCallCompArgInfo>& entries, std::size_t count, int direction) {
        // Only adds entries: existing ones keep their contents, and a longer list is not cut.
        while (entries.size() < count) {
            VnFcnCallCompArgInfo entry;
            entry.direction = direction;
            entries.push_back(entry);
        }
    };
    complete(args->fInputArgs, specs->fInputArgNames.size(), VnFcnCallCompArgInfo::DIRECTION_INPUT);
    complete(args->fOutputArgs, specs->fOutputArgNames.size(), VnFcnCallCompArgInfo::DIRECTION_OUTPUT);
    // The prototype's map as it is now: a record filled before the prototype changed keeps nothing of
    // the old one.
    args->fInOutMap = specs->fInOutMap;

    // 1
    const int returnIdx = (VNFEAT_TestVantricFunctionCodegen->value() & 0x2) != 0 ? 0 : -1;
    const auto isInOut = [specs](std::size_t i) { return specs->fInOutMap.count(i) != 0; };
    // 2
    std::map<std::string, int> positions;
    // Inputs are numbered first, then outputs. An input that is also an output is skipped, because
    // its position comes from the output of that name. For "[y, x] = f(x, z)" with x mapped and no
    // return argument, z gets 0, y gets 1 and x gets 2.
    int counter = 0;
    for (std::size_t i = 0; i < specs->fInputArgNames.size(); ++i) {
        if (!isInOut(i)) {
            positions[specs->fInputArgNames[i]] = counter++;
        }
    }
    for (std::size_t j = 0; j < specs->fOutputArgNames.size(); ++j) {
        // With returnIdx 0 the first output becomes the return argument and takes no position, so
        // in that example z gets 0 and x gets 1. With -1 no output matches.
        if (static_cast<int>(j) == returnIdx) {
            args->fReturnArgName = specs->fOutputArgNames[j];
        } else {
            positions[specs->fOutputArgNames[j]] = counter++;
        }
    }
    // 3
    std::map<std::string, int> defaults;
    // Default names carry the index within their own list, not the position: the example without a
    // return argument gives I1 = 0, O0 = 1 and O1 = 2. The skip conditions must stay the same as
    // above, or operator[] would insert a missing name with position 0.
    for (std::size_t i = 0; i < specs->fInputArgNames.size(); ++i) {
        if (!isInOut(i)) {
            defaults[defaultName('I', i)] = positions[specs->fInputArgNames[i]];
        }
    }
    for (std::size_t j = 0; j < specs->fOutputArgNames.size(); ++j) {
        if (static_cast<int>(j) != returnIdx) {
            defaults[defaultName('O', j)] = positions[specs->fOutputArgNames[j]];
        }
    }
    // 4
    args->fArgPositions = std::move(positions);
    // Both maps are moved only now, because building the defaults still reads positions.
    args->fDefaultArgNames = std::move(defaults);
    args->fReturnArgIdx = returnIdx;
}

bool VnFcnCallUtil::IsFcnCallOrActionOutput(const VNBlock* block, int port)
{
    // Rejects a null block and a port out of range before the port is looked up.
    if (block == nullptr || port < 0 || port >= block->getGrNumOutputPorts()) {
        return false;
    }
    constexpr int kFcnCallType = 9;
    constexpr int kActionType = 12;
    constexpr std::uint64_t kFcnCallFlags = (std::uint64_t{1} << 53) | (std::uint64_t{1} << 59);
    const int type = block->getCompOutputPortAliasedThruDataType(port);
    const vnPort* p = block->getGrOutputPort(port);
    // One match is enough. The flags and the element query are consulted only when the data type,
    // with aliases resolved, is neither of the two.
    return type == kFcnCallType || type == kActionType || (p->getFlags() & kFcnCallFlags) != 0 ||
           block->getCompAllElsFcnCalls(port);
}

VN_FILE_STATICS();

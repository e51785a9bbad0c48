/*
 * Turns a model file into a diagram in memory. The bytes are read up to a size limit, parsed as
 * XML and checked for their outer form; then the diagram gets its settings and model arguments,
 * and after those its blocks in file order. A block comes from the maker registered for its type
 * code, so makers must be installed before a load. Each parameter goes through the descriptor the
 * block's dialog info gives for its name. Helpers report trouble by throwing LoadError, which the
 * public entry points turn into CannotLoad with the file name.
 */
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"

#include "messages/Vantric/ModelFile.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/vnsDxArrayXml.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace {

using opc::xml::XMLHelper;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// Guards the table of makers only; the size limit is atomic and the current block is per thread.
std::mutex gMutex;

// The block being given its parameters; a nested load (a setter that loads a library) puts the outer
// block back when it is done.
thread_local VNBlock* gCurrentLoadingBlock = nullptr;

// Being a scope guard, it puts the saved block back even when a parameter fails and an exception
// leaves the loop.
class CurrentLoadingBlock {
public:
    explicit CurrentLoadingBlock(VNBlock* block) noexcept : mSaved(gCurrentLoadingBlock) { gCurrentLoadingBlock = block; }
    ~CurrentLoadingBlock() { gCurrentLoadingBlock = mSaved; }
    CurrentLoadingBlock(const CurrentLoadingBlock&) = delete;
    CurrentLoadingBlock& operator=(const CurrentLoadingBlock&) = delete;

private:
    VNBlock* mSaved;
};
// 64 shifted left by 20 is 67108864 bytes, the limit until setMaxFileBytes changes it.
std::atomic<std::uint64_t> gMaxBytes{std::uint64_t{64} << 20};

// The table is built at first use, so a maker can be registered during static initialization.
// Callers hold gMutex for as long as they use the reference or an iterator into it.
std::map<InternalBlockTypeEnum, vnsBlockDiagramLoader::BlockMaker>& makers()
{
    static std::map<InternalBlockTypeEnum, vnsBlockDiagramLoader::BlockMaker> table;
    return table;
}

std::string bytes(const std::u16string& text)
{
    return fl::i18n::to_string(text);
}

// Why a load failed; turned into CannotLoad naming the file at the top.
struct LoadError {
    std::string cause;
};

[[noreturn]] void fail(std::string cause)
{
    throw LoadError{std::move(cause)};
}

// Joins the items as "id1 (text1); id2 (text2)". The result is a copy, so it outlives the
// diagnostic.
std::string describe(const vnsvDiagnosticImpl& diagnostic)
{
    std::string text;
    for (const vnsvDiagnosticItem& item : diagnostic.items) {
        if (!text.empty()) {
            text += "; ";
        }
        text += item.identifier();
        text += " (" + bytes(item.text()) + ")";
    }
    return text;
}

std::string readWhole(const std::u16string& fileName)
{
    const std::filesystem::path path(bytes(fileName));
    std::error_code error;
    // A directory or a missing path ends here; the error code overload reports false instead of
    // throwing a filesystem exception that the callers do not catch.
    if (!std::filesystem::is_regular_file(path, error)) {
        fail("the file does not exist or is no regular file");
    }
    const std::uint64_t size = std::filesystem::file_size(path, error);
    const std::uint64_t limit = vnsBlockDiagramLoader::maxFileBytes();
    // This test comes before the limit test because a failed file_size answers the largest value,
    // which would otherwise be reported as a file that is too big.
    if (error) {
        fail("the file's size cannot be read");
    }
    // A file of exactly the limit is still read. The test stands before the buffer is allocated,
    // so the limit also bounds the memory taken for the text.
    if (size > limit) {
        fail("the file holds " + std::to_string(size) + " bytes; at most " + std::to_string(limit) + " are read");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("the file cannot be opened");
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after its size was taken gives fewer bytes and fails here, rather than
    // leaving zero bytes at the end of the text.
    if (static_cast<std::uint64_t>(in.gcount()) != size) {
        fail("the file cannot be read");
    }
    return text;
}

// The result points into the document, so the document must outlive every use of it.
const xercesc::DOMElement& diagramElement(const opc::xml::Document& document)
{
    const xercesc::DOMElement* root = document.getDocumentElement();
    if (root == nullptr || XMLHelper::getLocalName(*root) != u"ModelFile") {
        fail("the document is no model file (its root element is not <ModelFile>)");
    }
    if (XMLHelper::getAttribute(*root, u"formatVersion") != u"1") {
        fail("the file format version '" + bytes(XMLHelper::getAttribute(*root, u"formatVersion")) +
             "' is not known");
    }
    // Beside its diagram a model file may store the diagram's graphical interface record (read by
    // the model-file information, not by the loader).
    std::vector<xercesc::DOMElement*> children = XMLHelper::getChildElements(*root);
    // The extra record is accepted only as the second of two children; placed before the diagram
    // it makes the load fail at the next check.
    if (children.size() == 2 && XMLHelper::getLocalName(*children.back()) == u"GraphicalInterface") {
        children.pop_back();
    }
    if (children.size() != 1 || XMLHelper::getLocalName(*children.front()) != u"BlockDiagram") {
        fail("the model file must hold exactly one <BlockDiagram>");
    }
    return *children.front();
}

// Accepts plain decimal digits only. "12" gives 12, while "12x" stops before the end, "-1" and an
// empty text do not start with a digit, and a number beyond 64 bits sets the error; all of these
// fail.
std::uint64_t parseUnsigned(const std::u16string& text, const char* what)
{
    const std::string word = bytes(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) {
        fail(std::string("the ") + what + " '" + word + "' is no number");
    }
    return value;
}

bool parseOnOff(const std::u16string& text, const char* what)
{
    if (text == u"on" || text == u"off") {
        return text == u"on";
    }
    fail(std::string("the ") + what + " '" + bytes(text) + "' is neither on nor off");
}

// The value a <P> or <A> element holds.
Owned valueOf(const xercesc::DOMElement& element)
{
    if (XMLHelper::getLocalName(element) == u"P") {
        const std::u16string kind = XMLHelper::getAttribute(element, u"kind");
        if (kind != u"string" && kind != u"unquoted" && kind != u"integer" && kind != u"vector") {
            fail("a parameter has the kind '" + bytes(kind) + "'");
        }
        // Whatever the kind says, the value of a <P> becomes a char array: kind="integer"
        // value="3" gives the text 3, not a double. The kind is only checked against the four
        // known words.
        dxArray_tag* text = dxCreateString_UTF16(std::u16string_view(XMLHelper::getAttribute(element, u"value")));
        if (text == nullptr) {
            fail("out of memory");
        }
        return Owned(text);
    }
    const std::vector<xercesc::DOMElement*> children = XMLHelper::getChildElements(element);
    if (children.size() != 1) {
        fail("an array parameter must hold exactly one value");
    }
    try {
        return Owned(vnsDxArrayXml::decode(*children.front()));
    } catch (const opc::Exception& e) {
        // Rethrown as LoadError, since the callers up to load do not catch opc::Exception.
        fail(e.what());
    }
}

// Whether the file's value is what the block already holds (then the setter is not called).
bool holdsAlready(const VNPrmDesc& desc, VNBlock& block, int index, const dxArray_tag* value)
{
    // A parameter that cannot be read cannot be compared, so it goes on to the setter.
    if (!desc.supportsGet()) {
        return false;
    }
    Owned current(desc.getInDx_Impl(&block, index));
    // Empty values are compared by class, not by dimensions. Empty char and empty double count as
    // the same, so value="" matches a block that holds an empty double; for other classes both
    // sides must agree.
    if (dxIsEmpty(current.get()) && dxIsEmpty(value)) {
        return dxIsChar(value) || dxIsDouble(value) ? dxIsChar(current.get()) || dxIsDouble(current.get())
                                                     : dxGetClassID(current.get()) == dxGetClassID(value);
    }
    return dxAreMatricesEqual(current.get(), value);
}

void setParameter(VNBlock& block, const xercesc::DOMElement& element)
{
    const std::u16string blockName = block.getName();
    const std::string name = bytes(XMLHelper::getAttribute(element, u"name"));
    // The file's own form is checked first, then what the block makes of it.
    const Owned value = valueOf(element);
    // The position found by name indexes prmDescs and is also what the descriptor's get and set
    // calls take.
    const int index = BlockUtilities::DialogInfoUtilities::gdi_param_index(block.getDialogInfo(), name);
    const std::vector<VNPrmDesc*>& descs = block.getDialogInfo()->prmDescs;
    if (index < 0 || index >= static_cast<int>(descs.size()) || descs[static_cast<std::size_t>(index)] == nullptr) {
        fail("the block '" + bytes(blockName) + "' has no parameter '" + name + "'");
    }
    const VNPrmDesc& desc = *descs[static_cast<std::size_t>(index)];
    try {
        // This comes before the supportsSet test, so a parameter that cannot be set still loads
        // when the file repeats the value the block holds.
        if (holdsAlready(desc, block, index, value.get())) {
            return;
        }
        if (!desc.supportsSet()) {
            fail("the parameter '" + name + "' of the block '" + bytes(blockName) + "' cannot be set");
        }
        // Null means the value was accepted. A diagnostic that comes back is discarded here, after
        // its text has been copied for the message.
        if (vnsvDiagnosticImpl* refused = desc.setInDx_Impl(&block, index, value.get())) {
            const std::string why = describe(*refused);
            vnsvDiscardDiagnostic(refused);
            fail("the value of '" + name + "' of the block '" + bytes(blockName) + "' is refused: " + why);
        }
    } catch (const fl::except::IException& e) {
        fail("setting '" + name + "' of the block '" + bytes(blockName) + "' failed: " + e.what());
    }
}

std::unique_ptr<VNRootBD> loadFile(const std::u16string& fileName, VnBlockContext* context)
{
    // The document stays alive to the end of the function because bd and every element below refer
    // into it.
    const std::unique_ptr<opc::xml::Document> document = vnsBlockDiagramLoader::readDocument(fileName);
    const xercesc::DOMElement& bd = diagramElement(*document);

    std::u16string folder;
    std::u16string name;
    std::u16string extension;
    mpSeparatePathName(fileName, folder, name, extension);
    const bool library = parseOnOff(XMLHelper::getAttribute(bd, u"library"), "library flag");
    const std::uint64_t settings = parseUnsigned(XMLHelper::getAttribute(bd, u"settings"), "settings word");
    std::u16string version = XMLHelper::getAttribute(*document->getDocumentElement(), u"vantricVersion");

    // The diagram takes its name from the file name, not from the name attribute of
    // <BlockDiagram>.
    auto diagram = std::make_unique<VNRootBD>(name);
    diagram->setFileName(fileName);
    diagram->setLibrary(library);
    diagram->setSettingsFlags(settings);
    const std::size_t dot = version.find(u'.');
    // "25.1" gives 25 and 1. Without a dot the file version is left unset; with a second dot, as
    // in "25.1.2", the rest "1.2" is no number and the load fails.
    if (dot != std::u16string::npos) {
        diagram->setFileVersion(static_cast<int>(parseUnsigned(version.substr(0, dot), "product version")),
                                static_cast<int>(parseUnsigned(version.substr(dot + 1), "product version")));
    }
    // --- parameter arguments
    const std::u16string ordered = XMLHelper::getAttribute(bd, u"orderedModelArguments");
    // An empty flag counts as on; any other text must be on or off.
    diagram->setOrderedModelArguments(ordered.empty() || parseOnOff(ordered, "ordered-arguments flag"));
    std::vector<VNRootBD::ModelArgument> arguments;
    // A pass of its own collects the arguments wherever they stand among the blocks, so the
    // diagram has all of them before the first block is made.
    for (const xercesc::DOMElement* element : XMLHelper::getChildElements(bd)) {
        if (XMLHelper::getLocalName(*element) == u"ModelArgument") {
            VNRootBD::ModelArgument argument;
            argument.name = XMLHelper::getAttribute(*element, u"name");
            if (argument.name.empty()) {
                fail("a model argument has no name");
            }
            argument.defaultValue = XMLHelper::getAttribute(*element, u"default");
            argument.promoteToAllAncestors = parseOnOff(XMLHelper::getAttribute(*element, u"promote"), "promote flag");
            arguments.push_back(std::move(argument));
        }
    }
    diagram->setModelArguments(std::move(arguments));
    for (const xercesc::DOMElement* element : XMLHelper::getChildElements(bd)) {
        if (XMLHelper::getLocalName(*element) == u"ModelArgument") {
            continue;
        }
        if (XMLHelper::getLocalName(*element) != u"Block") {
            fail("a <BlockDiagram> holds an element <" + bytes(XMLHelper::getLocalName(*element)) + ">");
        }
        const std::uint64_t code = parseUnsigned(XMLHelper::getAttribute(*element, u"type"), "block type");
        // Codes above 100000 become 0 before the cast, so an oversized number cannot wrap to a
        // valid type. The lookup below tests the code again, so 100001 does not get the maker of
        // type 0.
        const auto type = static_cast<InternalBlockTypeEnum>(code > 100000 ? 0 : code);
        vnsBlockDiagramLoader::BlockMaker maker;
        {
            // The maker is copied under the lock and called after it is released, because a maker
            // that loads another diagram or registers a maker would lock the same mutex again.
            std::lock_guard lock(gMutex);
            auto it = makers().find(type);
            if (it != makers().end() && code <= 100000) {
                maker = it->second;
            }
        }
        if (!maker) {
            fail("no block of type " + std::to_string(code) + " can be made");
        }
        std::unique_ptr<VNBlock> block = maker(context);
        if (block == nullptr) {
            fail("the block of type " + std::to_string(code) + " could not be made");
        }
        VNBlock* b = block.get();
        b->setGrName(XMLHelper::getAttribute(*element, u"name"));
        const std::u16string sid = XMLHelper::getAttribute(*element, u"sid");
        if (!sid.empty()) {
            const std::uint64_t value = parseUnsigned(sid, "block SID");
            // The cast below would cut off higher bits: 4294967295 is accepted, while 4294967296
            // would become 0 and is refused. An element without a SID skips this.
            if (value > 0xffffffffULL) {
                fail("a block SID is out of range");
            }
            b->setSID(static_cast<std::uint32_t>(value));
        }
        // The block joins the graph before its parameters are set, so setters run on a block
        // inside its diagram. Ownership is released only after addBlock returns; if it throws, the
        // unique_ptr still frees the block.
        diagram->getRootGraph()->addBlock(b, 0);
        block.release(); // the graph holds it now
        const CurrentLoadingBlock loading(b);
        for (const xercesc::DOMElement* parameter : XMLHelper::getChildElements(*element)) {
            const std::u16string tag = XMLHelper::getLocalName(*parameter);
            if (tag != u"P" && tag != u"A") {
                fail("a <Block> holds an element <" + bytes(tag) + ">");
            }
            setParameter(*b, *parameter);
        }
    }
    return diagram;
}

} // namespace

// Replaces the maker of one type and answers the previous one, so a caller can put it back later.
// An empty maker just removes the entry.
vnsBlockDiagramLoader::BlockMaker vnsBlockDiagramLoader::setBlockMaker(InternalBlockTypeEnum type, BlockMaker maker)
{
    std::lock_guard lock(gMutex);
    BlockMaker previous;
    auto it = makers().find(type);
    if (it != makers().end()) {
        previous = std::move(it->second);
        makers().erase(it);
    }
    if (maker) {
        makers()[type] = std::move(maker);
    }
    return previous;
}

std::uint64_t vnsBlockDiagramLoader::maxFileBytes() noexcept
{
    return gMaxBytes.load();
}

void vnsBlockDiagramLoader::setMaxFileBytes(std::uint64_t bytes) noexcept
{
    gMaxBytes.store(bytes);
}

std::unique_ptr<opc::xml::Document> vnsBlockDiagramLoader::readDocument(const std::u16string& fileName)
{
    try {
        const std::string text = readWhole(fileName);
        std::unique_ptr<opc::xml::Document> document;
        try {
            document = XMLHelper::parse(std::string_view(text), bytes(fileName));
        } catch (const opc::Exception& e) {
            // Thrown from inside the inner handler, this LoadError reaches the outer one, which
            // adds the file name.
            fail(std::string("the file is no well-formed XML: ") + e.what());
        }
        // Called for its checks alone: a document with the wrong root, format version or children
        // is refused before anyone receives it.
        diagramElement(*document);
        return document;
    } catch (const LoadError& e) {
        throw fl::except::Exception<Vantric::ModelFile::CannotLoad>(fileName, e.cause);
    }
}

std::unique_ptr<VNRootBD> vnsBlockDiagramLoader::load(const std::u16string& fileName, VnBlockContext* context)
{
    try {
        // A CannotLoad from readDocument is no LoadError, so it passes this handler without being
        // wrapped twice.
        return loadFile(fileName, context);
    } catch (const LoadError& e) {
        throw fl::except::Exception<Vantric::ModelFile::CannotLoad>(fileName, e.cause);
    }
}

std::unique_ptr<VNRootBD> vnsBlockDiagramLoader::loadByName(const std::u16string& modelName, VnBlockContext* context)
{
    const vnsvString file = vnsFileNameUtils::ResolveName(modelName, 0);
    // An empty answer means nothing was found; the exception then carries the model name, as there
    // is no file name to give.
    if (file.empty()) {
        throw fl::except::Exception<Vantric::ModelFile::CannotLoad>(modelName,
                                                                   "no model file of that name is on the search path");
    }
    return load(file.ustring(), context);
}

// --- library-link update

VNBlock* get_current_loading_block() noexcept
{
    // Null on a thread that is not setting parameters. While a maker runs, this is still the outer
    // block or null, since the new block is entered only after it has joined the graph.
    return gCurrentLoadingBlock;
}

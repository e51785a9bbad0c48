/*
 * Saves a block diagram as an XML model file. vnsSaveBlockDiagram has the XML writer produce the
 * whole text in memory and only then touches the disk. The writer builds a DOM tree, where a stack
 * of open elements decides which element receives the next parameter, and nothing reaches the
 * output stream before finish. Each wr method of the XML writer first runs the base's, which keeps
 * a plain text line for the same item. Block parameters are written through their descriptors,
 * which get the writer and a functor that turns values into wr calls.
 */
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"

#include "messages/Vantric/ModelFile.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/vnsDxArrayXml.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/blockdiagram/paramdesc/DialogParamFunctions.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

namespace vns::writer {

namespace {

// A null name becomes an empty text, because building a std::string from a null pointer is
// undefined.
std::string nameOf(const char* name)
{
    return name == nullptr ? std::string() : std::string(name);
}

std::u16string u16(const std::string& text)
{
    return fl::i18n::to_ustring(text);
}

// The writer functor of a save: text values as quoted parameters, arrays as array properties.
class ParamWriter : public BdWriterFunctor {
public:
    void writeTextValue(const VNPrmDesc*, blockDiagram* writer, const char* name, const char* text, int) override
    {
        writer->wrStringParam(name, fl::i18n::to_ustring(text == nullptr ? "" : text));
    }
    void writeArrayValue(const VNPrmDesc*, blockDiagram* writer, const char* name, const dxArray_tag* value,
                         int) override
    {
        writer->wrDxArrayProperty(name, value, 0);
    }
};

// A single bit, number 33 counted from 0; a descriptor without it is left out of the file.
constexpr std::uint64_t kSavedAttribute = 0x200000000ULL;

// The null test has to come first, since the tests after it use the descriptor. All four
// conditions must hold for the parameter to be written.
bool savesParameter(const VNPrmDesc* desc)
{
    return desc != nullptr && desc->isAttribSet(kSavedAttribute) && vnPIFeaturedOnForSave(desc) && desc->supportsGet();
}

} // namespace

const char* BoolToString(bool value, BoolStyle style) noexcept
{
    if (style == BoolStyle::OnOff) {
        return value ? "on" : "off";
    }
    return value ? "true" : "false";
}

// ---- text lines ------------------------------------------------------------------------------------

blockDiagram::~blockDiagram() = default;

void blockDiagram::wrElementStart(const char* name, bool)
{
    mLines.push_back(nameOf(name) + " {");
}

void blockDiagram::wrElementEnd()
{
    mLines.emplace_back("}");
}

// Writes the value in quotes, with quote, backslash, line feed, carriage return and tab escaped so
// that it stays on one line. The value a"b under the name X becomes X "a\"b". Other characters go
// in unchanged.
void blockDiagram::wrStringParam(const char* name, const std::u16string& value)
{
    const std::string text = fl::i18n::to_string(value);
    std::string line = nameOf(name) + " \"";
    line.reserve(line.size() + text.size() + 1);
    for (const char c : text) {
        switch (c) {
        case '"':
            line += "\\\"";
            break;
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            line += c;
        }
    }
    line += '"';
    mLines.push_back(std::move(line));
}

void blockDiagram::wrStringParam(const char* name, const std::string& value)
{
    wrStringParam(name, fl::i18n::to_ustring(value));
}

// The value goes in as given, without quotes or escapes.
void blockDiagram::wrUnquotedParam(const char* name, const std::string& value)
{
    mLines.push_back(nameOf(name) + " " + value);
}

void blockDiagram::wrIntegerParam(const char* name, long long value)
{
    mLines.push_back(nameOf(name) + " " + std::to_string(value));
}

// The text line leaves the count out; the XML writer keeps it as an attribute.
void blockDiagram::wrVector(const char* name, int, const std::string& text)
{
    mLines.push_back(nameOf(name) + " " + text);
}

// The text line tells only how many elements the array has, so a 2-by-3 array gives "<array of
// 6>"; the contents go into the XML tree alone.
void blockDiagram::wrDxArrayProperty(const char* name, const dxArray_tag* value, int)
{
    mLines.push_back(nameOf(name) + " <array of " + std::to_string(dxGetNumberOfElements(value)) + ">");
}

// ---- XML -------------------------------------------------------------------------------------------

struct blockDiagramXML::Impl {
    explicit Impl(std::ostream& stream) : out(stream)
    {
        // Xerces has to be initialised before a document can be created.
        opc::xml::XMLHelper::initialize();
        document = opc::xml::XMLHelper::createDocument();
        xercesc::DOMElement* root = document->get()->createElement(u"ModelFile");
        document->get()->appendChild(root);
        const vnu::VantricVersion version = vnu::VantricVersion::getCurrent();
        opc::xml::XMLHelper::setAttribute(*root, u"formatVersion", u"1");
        opc::xml::XMLHelper::setAttribute(*root, u"minorFormatVersion", u"0");
        opc::xml::XMLHelper::setAttribute(
            *root, u"vantricVersion", u16(std::to_string(version.major) + "." + std::to_string(version.minor)));
        // The root element is the bottom of the stack and stays there, so current() has an element
        // to return at any time.
        open.push_back(root);
    }

    xercesc::DOMElement* current() const { return open.back(); }

    // Appends a P element to the innermost open element and returns it, so that the caller can add
    // further attributes, as wrVector does with the count. The document owns the element.
    xercesc::DOMElement* param(const char* name, const char16_t* kind, const std::u16string& value)
    {
        xercesc::DOMElement* p = document->get()->createElement(u"P");
        opc::xml::XMLHelper::setAttribute(*p, u"name", u16(nameOf(name)));
        opc::xml::XMLHelper::setAttribute(*p, u"kind", kind);
        opc::xml::XMLHelper::setAttribute(*p, u"value", value);
        current()->appendChild(p);
        return p;
    }

    // Held by reference: the stream must live until finish has written to it.
    std::ostream& out;
    std::unique_ptr<opc::xml::Document> document;
    // Open elements from the root to the innermost one. The pointers own nothing; the nodes live
    // as long as the document.
    std::vector<xercesc::DOMElement*> open;
    bool finished = false;
};

blockDiagramXML::blockDiagramXML(std::ostream& out) : mImpl(std::make_unique<Impl>(out)) {}

blockDiagramXML::~blockDiagramXML() = default;

void blockDiagramXML::wrElementStart(const char* name, bool flag)
{
    blockDiagram::wrElementStart(name, flag);
    xercesc::DOMElement* element = mImpl->document->get()->createElement(u16(nameOf(name)).c_str());
    mImpl->current()->appendChild(element);
    // From here on parameters and child elements land inside this element, until the matching
    // wrElementEnd.
    mImpl->open.push_back(element);
}

void blockDiagramXML::wrElementEnd()
{
    blockDiagram::wrElementEnd();
    // The root is never popped: an end without a matching start leaves the stack as it is.
    if (mImpl->open.size() > 1) {
        mImpl->open.pop_back();
    }
}

void blockDiagramXML::wrStringParam(const char* name, const std::u16string& value)
{
    blockDiagram::wrStringParam(name, value);
    // Checked before the P element is made, so a text refused by an exception leaves the tree as
    // it was; the base's text line has been added by then.
    vnsDxArrayXml::checkWritableText(value);
    mImpl->param(name, u"string", value);
}

void blockDiagramXML::wrUnquotedParam(const char* name, const std::string& value)
{
    blockDiagram::wrUnquotedParam(name, value);
    const std::u16string text = u16(value);
    vnsDxArrayXml::checkWritableText(text);
    mImpl->param(name, u"unquoted", text);
}

void blockDiagramXML::wrIntegerParam(const char* name, long long value)
{
    blockDiagram::wrIntegerParam(name, value);
    mImpl->param(name, u"integer", u16(std::to_string(value)));
}

void blockDiagramXML::wrVector(const char* name, int count, const std::string& text)
{
    blockDiagram::wrVector(name, count, text);
    const std::u16string value = u16(text);
    vnsDxArrayXml::checkWritableText(value);
    xercesc::DOMElement* p = mImpl->param(name, u"vector", value);
    opc::xml::XMLHelper::setAttribute(*p, u"count", u16(std::to_string(count)));
}

void blockDiagramXML::wrDxArrayProperty(const char* name, const dxArray_tag* value, int propertyType)
{
    blockDiagram::wrDxArrayProperty(name, value, propertyType);
    xercesc::DOMDocument* doc = mImpl->document->get();
    xercesc::DOMElement* a = doc->createElement(u"A");
    opc::xml::XMLHelper::setAttribute(*a, u"name", u16(nameOf(name)));
    opc::xml::XMLHelper::setAttribute(*a, u"property", u16(std::to_string(propertyType)));
    // The array is encoded with the same document, because Xerces does not let a node of one
    // document be appended in another. The A element joins the tree only after this, so an
    // exception during encoding leaves no partial property there.
    a->appendChild(vnsDxArrayXml::encode(*doc, value));
    mImpl->current()->appendChild(a);
}

// Writes the tree to the stream, once; later calls return at once. The destructor does not do
// this, so without a call to finish the stream receives nothing.
void blockDiagramXML::finish()
{
    if (mImpl->finished) {
        return;
    }
    // Set before the write, so a write that throws is not repeated by a second call.
    mImpl->finished = true;
    // Drops elements still open from the stack only; they are already part of the tree and are
    // written with it.
    mImpl->open.resize(1);
    opc::xml::XMLHelper::write(*mImpl->document->get(), mImpl->out);
}

// Adds the diagram's own attributes, then its model arguments, then the blocks of the root graph
// with their saved parameters. An exception on the way leaves the tree partly built, so the caller
// must not go on to finish.
void blockDiagramXML::writeBlockDiagram(VNRootBD& diagram, bool skipDefaults)
{
    wrElementStart("BlockDiagram", false);
    xercesc::DOMElement* bd = mImpl->current();
    opc::xml::XMLHelper::setAttribute(*bd, u"name", diagram.getName());
    opc::xml::XMLHelper::setAttribute(*bd, u"library", diagram.isLibrary() ? u"on" : u"off");
    opc::xml::XMLHelper::setAttribute(*bd, u"settings", u16(std::to_string(diagram.getSettingsFlags())));
    // --- parameter arguments
    if (!diagram.getOrderedModelArguments()) {
        // Written only when the order is off; a file without the attribute stands for ordered
        // arguments.
        opc::xml::XMLHelper::setAttribute(*bd, u"orderedModelArguments", u"off");
    }
    for (const VNRootBD::ModelArgument& argument : diagram.getModelArguments()) {
        wrElementStart("ModelArgument", false);
        xercesc::DOMElement* element = mImpl->current();
        opc::xml::XMLHelper::setAttribute(*element, u"name", argument.name);
        opc::xml::XMLHelper::setAttribute(*element, u"default", argument.defaultValue);
        opc::xml::XMLHelper::setAttribute(*element, u"promote", argument.promoteToAllAncestors ? u"on" : u"off");
        wrElementEnd();
    }

    ParamWriter functor;
    for (VNBlock* block : diagram.getRootGraph()->getBlocks()) {
        const vnGraph* owned = block->getOwnedGraph();
        // An owned graph without blocks is accepted, since nothing is lost by leaving it out. One
        // that holds blocks stops the save, rather than dropping them silently.
        if (owned != nullptr && !owned->getBlocks().empty()) {
            throw fl::except::Exception<Vantric::ModelFile::CannotWrite>(
                diagram.getName(), "the block '" + fl::i18n::to_string(block->getName()) +
                                       "' holds a graph of its own, which this file form does not keep");
        }
        wrElementStart("Block", false);
        xercesc::DOMElement* element = mImpl->current();
        opc::xml::XMLHelper::setAttribute(*element, u"type", u16(std::to_string(static_cast<int>(block->getBlockType()))));
        opc::xml::XMLHelper::setAttribute(*element, u"name", block->getName());
        // A SID of 0 is not written, so such a block has no sid attribute.
        if (block->getSID() != 0) {
            opc::xml::XMLHelper::setAttribute(*element, u"sid", u16(std::to_string(block->getSID())));
        }
        const std::vector<VNPrmDesc*>& descs = block->getDialogInfo()->prmDescs;
        // The index passed on is the position in the full descriptor list, counting the skipped
        // ones: if only descriptors 0 and 2 are saved, they are written with 0 and 2, not 0 and 1.
        for (int i = 0; i < static_cast<int>(descs.size()); ++i) {
            if (savesParameter(descs[static_cast<std::size_t>(i)])) {
                descs[static_cast<std::size_t>(i)]->bdWrite_Impl(&diagram, block, i, this, skipDefaults, functor);
            }
        }
        wrElementEnd();
    }
    wrElementEnd();
}

} // namespace vns::writer

// Saves the diagram under the file name or throws CannotWrite. Only opc exceptions from the writer
// are translated; a foundation exception, such as the one for a block with a graph of its own,
// passes through unchanged. Up to the end of the try block the disk is untouched.
void vnsSaveBlockDiagram(VNRootBD& diagram, const std::u16string& fileName, bool skipDefaults)
{
    const std::filesystem::path target(fl::i18n::to_string(fileName));
    std::ostringstream text;
    try {
        vns::writer::blockDiagramXML writer(text);
        writer.writeBlockDiagram(diagram, skipDefaults);
        writer.finish();
    } catch (const opc::Exception& e) {
        throw fl::except::Exception<Vantric::ModelFile::CannotWrite>(fileName, std::string(e.what()));
    }
    // Written next to the target and moved over it, so that a failed save leaves the old file.
    std::filesystem::path partial = target;
    // Appends to the whole name, so m.xml gives m.xml.partial in the same directory. A leftover
    // file of that name is overwritten.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text.str();
        // Closing flushes the buffer, and a full disk may show only then, so the stream is tested
        // after the close.
        out.close();
        if (!out) {
            std::error_code ignored;
            // The overload with an error code does not throw, so a failed removal cannot take the
            // place of the exception below.
            std::filesystem::remove(partial, ignored);
            throw fl::except::Exception<Vantric::ModelFile::CannotWrite>(fileName, "the file cannot be written");
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error) {
        // The removal reuses the error variable; the rename's result has already been tested, and
        // the exception follows whatever the removal reports.
        std::filesystem::remove(partial, error);
        throw fl::except::Exception<Vantric::ModelFile::CannotWrite>(fileName, "the file cannot be replaced");
    }
}

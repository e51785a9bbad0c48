#pragma once
// The model-file writer: the diagram library writes a diagram as nested sections ("elements") that
// hold named parameters; block descriptors write their own parameter through it
// (VNPrmDesc::bdWrite_Impl, usually via the writer functor of the save, vnsBdParamWriter).
//
// vns::writer::blockDiagram keeps what is written as text lines, one per call:
//
//     vns::writer::blockDiagram w;
//     w.wrStringParam("SourceBlock", u"lib/Sub/Gain");   // SourceBlock "lib/Sub/Gain"
//     w.wrUnquotedParam("InstantiateOnLoad", vns::writer::BoolToString(true, vns::writer::BoolStyle::OnOff));
//
// vns::writer::blockDiagramXML writes the same calls as the stand-in's model file, an XML document
// (UTF-8, no document type, read back by vnsBlockDiagramLoader):
//
//     <ModelFile formatVersion="1" minorFormatVersion="0" vantricVersion="25.1">
//       <BlockDiagram name="top" library="off" settings="0">            (writeBlockDiagram)
//         <Block type="83" name="Model">
//           <P name="SimulationMode" kind="string" value="Accelerator"/>  (wrStringParam)
//           <P name="Count" kind="integer" value="3"/>                     (wrIntegerParam)
//           <P name="Flag" kind="unquoted" value="on"/>                    (wrUnquotedParam)
//           <P name="Dims" kind="vector" count="2" value="[1 2]"/>          (wrVector)
//           <A name="Variants" property="0"> array </A>                    (wrDxArrayProperty)
//         </Block>
//       </BlockDiagram>
//     </ModelFile>
//
// An element started with wrElementStart(name) is <name> ... </name>. An array is one <V> element:
//   class="char"    dims="1 5" value="hello"           (UTF-16 units in storage order)
//   class="double"  dims="2 2" value="1 3 2 4"          (column order, round-trip precision;
//                                                       a complex array adds imag="...")
//   class="logical" dims="1 2" value="1 0"
//   class="int8"    dims="1 2" value="-3 7"
//   class="cell"    dims="1 2"  then one <V> per element (class="null" for an unset one)
//   class="struct"  dims="1 2" fields="Name ModelName"  then, element by element, one <V> per field
// Objects, instance arrays and texts holding control characters other than tab, line feed and
// carriage return have no form here: writing one fails with Vantric:ModelFile:CannotWrite.

#include "buildinfo/vn_export.hpp"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class VNRootBD;
struct dxArray_tag;

namespace vns::writer {

// How a truth value is written: on/off, or true/false.
enum class BoolStyle { OnOff, TrueFalse };

// The writer's text of a truth value in that style ("on"/"off", "true"/"false").
VN_EXPORT const char* BoolToString(bool value, BoolStyle style) noexcept;

class VN_EXPORT blockDiagram {
public:
    blockDiagram() = default;
    virtual ~blockDiagram();
    blockDiagram(const blockDiagram&) = delete;
    blockDiagram& operator=(const blockDiagram&) = delete;

    // A section "name {" ... "}"; the flag is the file library's (callers pass false).
    virtual void wrElementStart(const char* name, bool flag);
    virtual void wrElementEnd();
    // The value in double quotes; a quote, a backslash, a line end, a carriage return and a tab in
    // it are written escaped (\", \\, \n, \r, \t), so the line reads back as the same text.
    virtual void wrStringParam(const char* name, const std::u16string& value);
    // The same for a byte text (UTF-8); a vnsvString is written through its ustring().
    void wrStringParam(const char* name, const std::string& value);
    // The value as it stands (a number, a truth value, a word of the format).
    virtual void wrUnquotedParam(const char* name, const std::string& value);
    virtual void wrIntegerParam(const char* name, long long value);
    // A vector of count elements given as its text ("[1 2 3]").
    virtual void wrVector(const char* name, int count, const std::string& text);
    // An array value; the property type is the file library's (callers pass 0).
    virtual void wrDxArrayProperty(const char* name, const dxArray_tag* value, int propertyType);

    // The lines written so far, in order, UTF-8.
    const std::vector<std::string>& lines() const noexcept { return mLines; }

protected:
    std::vector<std::string> mLines;
};

class VN_EXPORT blockDiagramXML : public blockDiagram {
public:
    // Writes to the stream when finished.
    explicit blockDiagramXML(std::ostream& out);
    ~blockDiagramXML() override;

    void wrElementStart(const char* name, bool flag) override;
    void wrElementEnd() override;
    using blockDiagram::wrStringParam;
    void wrStringParam(const char* name, const std::u16string& value) override;
    void wrUnquotedParam(const char* name, const std::string& value) override;
    void wrIntegerParam(const char* name, long long value) override;
    void wrVector(const char* name, int count, const std::string& text) override;
    void wrDxArrayProperty(const char* name, const dxArray_tag* value, int propertyType) override;

    // Writes the document (every started element ends) to the stream; once.
    void finish();

    // Writes the diagram: its name, library flag and settings word, then each block of its root
    // graph with its type code, its name and every parameter its descriptors save (attribute bit
    // 0x200000000, feature on for saving, value readable), each through the descriptor's
    // bdWrite_Impl with the skip-defaults flag. A block whose own graph holds blocks is refused
    // (CannotWrite): nested graphs have no form here, and nothing is dropped silently.
    void writeBlockDiagram(VNRootBD& diagram, bool skipDefaults);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace vns::writer

// Writes the diagram to the file as blockDiagramXML does (the file is replaced only when the whole
// document could be written; a partial file is removed). Throws fl::except::IException
// (Vantric:ModelFile:CannotWrite naming the file) when it cannot be written.
VN_EXPORT void vnsSaveBlockDiagram(VNRootBD& diagram, const std::u16string& fileName, bool skipDefaults);

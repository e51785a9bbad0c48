#pragma once
// Graphical interface records and the files that hold them: a model file that stores its record
// beside its diagram, and a protected-model package with an interface part.

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace mgitest {

// A record with the inports in0.. and outports y0.. (display names the same, signal names with
// "_sig" appended).
inline std::shared_ptr<vnsGraphicalInterface> recordWithPorts(int inports, int outports)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    for (int i = 0; i < inports; ++i) {
        std::u16string name = u"in";
        name += fl::i18n::to_ustring(std::to_string(i));
        std::u16string signal = name;
        signal += u"_sig";
        const GraphicalInterface::Inport port(vnsvString(name), vnsvString(signal), vnsvString(u"inherit"),
                                              vnsvString(name), vnsvString(), GraphicalInterface::Inport::NO_LATCH,
                                              false);
        record->addInport(&port);
    }
    for (int i = 0; i < outports; ++i) {
        std::u16string name = u"y";
        name += fl::i18n::to_ustring(std::to_string(i));
        std::u16string signal = name;
        signal += u"_sig";
        const GraphicalInterface::Outport port(vnsvString(name), vnsvString(signal), vnsvString(u"inherit"),
                                               vnsvString(name), vnsvString(), false);
        record->addOutport(&port);
    }
    return record;
}

// A record that declares the arguments (name, default value, promoted to every ancestor), with
// argument information, the names joined with "," as the model stores them, and one model block
// per (referenced model, block path, SID) entry.
struct ArgumentEntry {
    std::u16string name;
    std::u16string defaultValue;
    bool promote = false;
};
struct ReferenceEntry {
    std::u16string model;
    std::u16string path;
    std::u16string sid;
};
inline std::shared_ptr<vnsGraphicalInterface> recordWithArguments(const std::vector<ArgumentEntry>& arguments,
                                                                  const std::vector<ReferenceEntry>& references = {})
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->hasParameterArgumentInfo = true;
    std::u16string names;
    for (const ArgumentEntry& a : arguments) {
        if (!names.empty()) {
            names += u',';
        }
        names += a.name;
        record->parameterArguments.emplace_back(vnsvString(a.name), vnsvString(a.name), vnsvString(u"<Model Workspace>"),
                                                vnsvString(a.defaultValue), a.promote);
    }
    record->paramArgNames = vnsvString(names);
    for (const ReferenceEntry& r : references) {
        GraphicalInterface::ExternalFileReference reference;
        reference.path = vnsvString(r.path);
        reference.reference = vnsvString(r.model);
        reference.type = GraphicalInterface::ExternalFileReference::MODEL_BLOCK;
        reference.sid = vnsvString(r.sid);
        record->externalFileReferences.push_back(reference);
    }
    return record;
}

// A model file of an empty diagram of the name, with the record stored beside the diagram (none
// for null), as a save that keeps the interface writes it.
inline void writeModelFile(const std::filesystem::path& file, const std::u16string& name,
                           const vnsGraphicalInterface* record, bool library)
{
    std::filesystem::create_directories(file.parent_path());
    vntest::DiagramBuilder builder(name);
    builder.diagram().setLibrary(library);
    std::ofstream out(file, std::ios::binary);
    vns::writer::blockDiagramXML writer(out);
    writer.writeBlockDiagram(builder.diagram(), false);
    if (record != nullptr) {
        record->write(writer, vnsvString(name), true, false);
    }
    writer.finish();
}

// A protected-model package holding the record as its interface part and an extra information
// part; nothing in it is enciphered.
inline void writeProtectedModel(const std::filesystem::path& file, const std::filesystem::path& build,
                                const vnsGraphicalInterface& record, const mdlref::ModelRefOPCHelper& helper)
{
    using namespace prottest;
    const std::string model = fl::i18n::to_string(file.stem().u16string());
    writeExtraInformation(build / "extra.dvf", {{"modelName", textValue(model)},
                                                {"modes", textValue("Normal")},
                                                {"webview", logicalValue(false)},
                                                {"vnprjVersion", textValue("4.0")}});
    writeGraphicalInterface(build / "graphicalInterface.xml", record);
    std::filesystem::create_directories(file.parent_path());
    writeProtectedPackage(file,
                          {{build / "extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}},
                           {build / "graphicalInterface.xml", {}, "/info/graphicalInterface.xml", "graphicalInterface", {}}},
                          {{"/info/extraInformation.dvf", "2012", "extraInformation", "", ""},
                           {"/info/graphicalInterface.xml", "2012", "graphicalInterface", "", ""}},
                          "2025.1", "1.0", helper);
}

} // namespace mgitest

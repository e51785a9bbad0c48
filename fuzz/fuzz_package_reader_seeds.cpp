// Writes the seed packages of fuzz_package_reader into the folder named by its argument: cache
// packages as the tests make them (a simulation target of two files, master and extra information,
// a current-folder-browser record), with their parts deflated and stored, and an empty cache; and a
// protected model of the name the target checks (a simulation target, extra information and a
// graphical interface).

#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCPackage.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/datafile/dvfFile.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using matrix::unique_dxarray_ptr;

// Prints the message to stderr and ends the process with status 1. Because it never returns,
// callers go straight on after a failed check without a return path of their own. `std::exit` does
// not unwind the stack, so locals of the callers are not destroyed and the folder removal at the
// end of `main` does not run.
[[noreturn]] void fail(const std::string& what)
{
    // The message is an argument and not the format itself, so a percent sign in a file path
    // prints as it stands.
    std::fprintf(stderr, "fuzz_package_reader_seeds: %s\n", what.c_str());
    std::exit(1);
}

// Wraps the new array in an owner, so the inputs made with it in `package` are freed when that
// function returns. The text goes through `c_str()`, so it must hold no null character.
unique_dxarray_ptr str(const std::string& s)
{
    return unique_dxarray_ptr(dxCreateString(s.c_str()));
}

void writeFile(const fs::path& file, const std::string& bytes)
{
    // Creates missing parent folders; where they already exist, as with the work folder, this does
    // nothing.
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a later step packages it. Binary mode and the string's own length keep the bytes
    // exact.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Saves a 1-by-1 object of the given class, with the single property Name set to "model", as one
// variable of a data file. The caller picks variable and class to suit the part: `giMaster` for
// the master information, `gi` for the extra information.
void writeInformation(const fs::path& file, const char* variable, const char* className)
{
    const char* fields[] = {"Name"};
    dxArray* properties = dxCreateStructMatrix(1, 1, 1, fields);
    dxSetField(properties, 0, "Name", dxCreateString("model"));
    const unique_dxarray_ptr value(dxCreateObjectArray(className, properties));
    DVFFile* f = dvfOpen(file.c_str(), "w");
    // The checks short-circuit in order: a file that did not open is neither written nor closed.
    // Closing is checked too, so a failure reported only at that point still stops the run.
    if (f == nullptr || dvfPutVariable(f, variable, value.get()) != 0 || dvfClose(f) != 0) {
        fail("cannot write " + file.string());
    }
}

// Rows of (source, part name, content-type word, relationship name, year).
void package(const fs::path& file, const std::vector<std::vector<std::string>>& rows)
{
    const char* partFields[] = {"source", "dest", "type", "purpose", "properties"};
    const char* relationshipFields[] = {"dest", "year", "name"};
    // Both arrays have one element per row. With no rows they are 1-by-0 and the loop is skipped,
    // yet the packaging call still runs; that is how the empty cache is made.
    const unique_dxarray_ptr parts(dxCreateStructMatrix(1, rows.size(), 5, partFields));
    const unique_dxarray_ptr relationships(dxCreateStructMatrix(1, rows.size(), 3, relationshipFields));
    // Row i fills element i of both arrays, and its part name goes into `dest` of each, which ties
    // the relationship to its part. Indexing is unchecked, so every row needs all five texts.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        dxSetField(parts.get(), i, "source", dxCreateString(rows[i][0].c_str()));
        dxSetField(parts.get(), i, "dest", dxCreateString(rows[i][1].c_str()));
        dxSetField(parts.get(), i, "type", dxCreateString(""));
        dxSetField(parts.get(), i, "purpose", dxCreateString(rows[i][2].c_str()));
        dxSetField(relationships.get(), i, "dest", dxCreateString(rows[i][1].c_str()));
        dxSetField(relationships.get(), i, "year", dxCreateString(rows[i][4].c_str()));
        dxSetField(relationships.get(), i, "name", dxCreateString(rows[i][3].c_str()));
    }
    // One release record serves every cache package. Its release and platform texts are fixed
    // here, while the `linuxx64` in the part names is spelled out by the caller, so a change of
    // platform has to be made in both places.
    const char* releaseFields[] = {"Release", "Platform", "SIM", "rapid"};
    const unique_dxarray_ptr releases(dxCreateStructMatrix(1, 1, 4, releaseFields));
    dxSetField(releases.get(), 0, "Release", dxCreateString("2025.1"));
    dxSetField(releases.get(), 0, "Platform", dxCreateString("linuxx64"));
    dxSetField(releases.get(), 0, "SIM", dxCreateLogicalScalar(true));
    dxSetField(releases.get(), 0, "rapid", dxCreateLogicalScalar(false));
    const auto name = str("model");
    const auto target = str(file.string());
    dxArray* outputs[1] = {nullptr};
    // The call takes its inputs by position: model name, target file, parts, relationships,
    // releases. The smart pointers keep ownership, and the array only borrows from them for the
    // call.
    const dxArray* inputs[] = {name.get(), target.get(), parts.get(), relationships.get(), releases.get()};
    // No outputs are requested. The returned diagnostic is owned here, and a null pointer means
    // the package was written.
    const std::unique_ptr<vnsvDiagnosticImpl> refused(mdlref::drx_package_model_artifacts(0, outputs, 5, inputs));
    if (refused != nullptr) {
        fail("cannot package " + file.string());
    }
}

// A protected model "input": rows of (source, part name, content-type word, relationship name) of
// year 2012, every part plain.
void protectedPackage(const fs::path& file, const std::vector<std::vector<std::string>>& rows)
{
    const char* partFields[] = {"encryptedsource", "source", "dest", "type", "purpose", "properties"};
    const char* relationshipFields[] = {"dest", "year", "name", "hash", "iv"};
    const unique_dxarray_ptr parts(dxCreateStructMatrix(1, rows.size(), 6, partFields));
    const unique_dxarray_ptr relationships(dxCreateStructMatrix(1, rows.size(), 5, relationshipFields));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The same path is given as encrypted and as plain source, so both fields name the one
        // unencrypted file. Rows here have four texts, as the year is fixed below.
        dxSetField(parts.get(), i, "encryptedsource", dxCreateString(rows[i][0].c_str()));
        dxSetField(parts.get(), i, "source", dxCreateString(rows[i][0].c_str()));
        dxSetField(parts.get(), i, "dest", dxCreateString(rows[i][1].c_str()));
        dxSetField(parts.get(), i, "type", dxCreateString(""));
        dxSetField(parts.get(), i, "purpose", dxCreateString(rows[i][2].c_str()));
        dxSetField(relationships.get(), i, "dest", dxCreateString(rows[i][1].c_str()));
        dxSetField(relationships.get(), i, "year", dxCreateString("2012"));
        dxSetField(relationships.get(), i, "name", dxCreateString(rows[i][3].c_str()));
        dxSetField(relationships.get(), i, "hash", dxCreateString(""));
        dxSetField(relationships.get(), i, "iv", dxCreateString(""));
    }
    // These vectors own the definitions extracted from the two struct arrays and stay alive until
    // the package has been filled and closed.
    std::vector<std::unique_ptr<mdlref::ModelRefOPCPartDefinition>> partDefinitions;
    std::vector<std::unique_ptr<mdlref::ModelRefOPCRelationshipDefinition>> relationshipDefinitions;
    mdlref::extractParts(parts.get(), partDefinitions);
    mdlref::extractRelationships(relationships.get(), relationshipDefinitions);
    const mdlref::ProtectedModelOPCHelper helper;
    const std::u16string name = fl::i18n::to_ustring(file.string());
    // `physical` and `helper` are declared before `package`, which is built from them, so they are
    // destroyed after it. Keep this order.
    opc::zippackage::ZipPhysicalPackage physical(name, true);
    mdlref::ProtectedModelOPCPackage package(physical, vnsvString(name), helper);
    package.open(opc::interfaces::OPEN_WRITE);
    package.addRelationshipsAndParts(partDefinitions, relationshipDefinitions);
    // The core properties are set while the package is open, after the parts are added and before
    // it is closed.
    opc::props::CoreProperties properties(u"application/vnd.korbelt.vantric.protected", u"input", u"seeds");
    properties.setVersion(u"2025.1");
    properties.setRevision(u"1.0");
    opc::props::CorePropertiesManager(*package.getOPCPackagePtr()).setCoreProperties(properties);
    package.close();
}

void writeProtectedInformation(const fs::path& file)
{
    const char* fields[] = {"modelName", "modes", "vnprjVersion"};
    dxArray* properties = dxCreateStructMatrix(1, 1, 3, fields);
    dxSetField(properties, 0, "modelName", dxCreateString("input"));
    dxSetField(properties, 0, "modes", dxCreateString("Normal"));
    dxSetField(properties, 0, "vnprjVersion", dxCreateString("4.0"));
    const unique_dxarray_ptr value(dxCreateObjectArray("Vantric.ModelReference.ProtectedModel.Information", properties));
    DVFFile* f = dvfOpen(file.c_str(), "w");
    if (f == nullptr || dvfPutVariable(f, "gi", value.get()) != 0 || dvfClose(f) != 0) {
        fail("cannot write " + file.string());
    }
}

void writeInterface(const fs::path& file)
{
    vnsGraphicalInterface record;
    const GraphicalInterface::Inport in(vnsvString(u"In1"), vnsvString(u"u"), vnsvString(u"inherit"), vnsvString(),
                                        vnsvString(), GraphicalInterface::Inport::NO_LATCH, false);
    record.addInport(&in);
    // The writer is declared after the stream it writes to. It is finished first, then destroyed,
    // and the stream closes last, so the whole document is on disk when the function returns.
    std::ofstream out(file, std::ios::binary);
    vns::writer::blockDiagramXML writer(out);
    record.write(writer, vnsvString(u"input"), true, false);
    writer.finish();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fail("usage: fuzz_package_reader_seeds FOLDER");
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    // Not const, because `mkdtemp` replaces the six X characters in place. Afterwards the string
    // holds the name of the new folder, which `work` then copies.
    std::string pattern = (fs::temp_directory_path() / "package-seeds-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("no work folder");
    }
    const fs::path work = pattern;
    try {
        // The literal is split because a hex escape takes every hex digit after it: unsplit, the E
        // of ELF would be read as part of `\x7f`. The file is 3000 + 4 = 3004 bytes long.
        writeFile(work / "model_msf.bin", std::string(3000, 'x') + "\x7f" "ELF");
        writeFile(work / "model.h", "#define MODEL 1\n");
        writeInformation(work / "master.dvf", "giMaster", "Vantric.packagedmodel.MasterInformation");
        writeInformation(work / "extra.dvf", "gi", "Vantric.packagedmodel.Information");
        // Row order matters: the stored information package below picks the master and extra
        // information as `full[2]` and `full[3]`.
        const std::vector<std::vector<std::string>> full = {
            {(work / "model_msf.bin").string(), "/simTarget/linuxx64/model_msf.bin", "simTarget", "simTarget", "2016"},
            {(work / "model.h").string(), "/simTarget/linuxx64/include/model.h", "simTarget", "simTarget", "2016"},
            {(work / "master.dvf").string(), "/info/masterInformation.dvf", "masterInformation", "masterInformation",
             "2015"},
            {(work / "extra.dvf").string(), "/info/extraInformation_sim_linuxx64.dvf", "extraInformation",
             "extraInformation_sim_linuxx64", "2015"},
        };
        package(out / "full-deflated.vnxc", full);
        {
            // The changed setting is scoped to this block, so it covers the two stored packages
            // and ends before the empty cache is written.
            const vnfeature::ScopedValue stored(*VNFEAT_VNXCCompressionType, 3);
            package(out / "full-stored.vnxc", full);
            package(out / "information-stored.vnxc", {full[2], full[3]});
        }
        package(out / "empty.vnxc", {});

        writeProtectedInformation(work / "protected-extra.dvf");
        writeInterface(work / "interface.xml");
        // The simulation target reuses the binary written for the cache packages; the other two
        // sources must be written just before this call.
        protectedPackage(out / "protected.vnxc",
                         {{(work / "model_msf.bin").string(), "/modelReferenceSimTarget/linuxx64/input_msf.bin",
                           "modelReferenceSimTarget", "modelReferenceSimTarget"},
                          {(work / "protected-extra.dvf").string(), "/info/extraInformation.dvf", "extraInformation",
                           "extraInformation"},
                          {(work / "interface.xml").string(), "/info/graphicalInterface.xml", "graphicalInterface",
                           "graphicalInterface"}});
    } catch (const std::exception& e) {
        // Turns an exception from any step above into the same message and exit status as a failed
        // check.
        fail(e.what());
    }
    // With an error code, `remove_all` reports a failure there and does not throw. The code is not
    // examined, so leftover work files do not change the result once the seeds are written.
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}

#pragma once
// Shared pieces of the protected-model tests: the numeric product's side (its password manager, a
// hash and a keyed-XOR cipher standing in for the real ones, the release comparison and the cache
// folder), and protected packages written from struct arrays the way the writer lays them out.

#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCPackage.hpp"
#include "platform/blockdiagram/datafile/dvfFile.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"
#include "tests/langblocks/mdlref_packaged/PackageTestSupport.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace prottest {

namespace fs = std::filesystem;

inline std::u16string u16(const std::string& s)
{
    return fl::i18n::to_ustring(s);
}

inline std::string argText(const dxArray* a)
{
    return a == nullptr ? std::string() : dxArrayToStdString(a);
}

// The stand-in hash: a text that compares equal exactly for equal passwords.
inline std::string fakeHash(const std::string& password)
{
    std::string h = "h";
    unsigned long long acc = 1469598103934665603ull;
    for (const char c : password) {
        acc = (acc ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        h += std::to_string(static_cast<unsigned char>(c) ^ 0x5a) + ".";
    }
    return h + std::to_string(acc);
}

// The stand-in cipher: a keyed XOR of the bytes with password and vector; enciphering and
// deciphering are the same.
inline std::string keyedXor(const std::string& bytes, const std::string& password, const std::string& iv)
{
    const std::string key = password + "|" + iv;
    std::string out = bytes;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    }
    return out;
}

// The password manager's answer when it has no password: an error of the call.
[[noreturn]] inline void noPassword()
{
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("the password dialog was cancelled")));
}

// The numeric product as the protected-model services reach it: the password manager answers the
// passwords set here (by model name and relationship name), the release comparison orders
// "YYYY.N" texts. The calls each function saw are kept.
class FakeProduct {
public:
    FakeProduct()
        : passwordForRelationship("Vantric.ModelReference.ProtectedModel.PasswordManager.getPasswordForRelationship",
                                  [this](int, dxArray** out, int n, const dxArray* const* in) {
                                      const std::string key = argText(in[0]) + "/" + (n > 1 ? argText(in[1]) : "");
                                      relationshipAsks.push_back(key);
                                      const auto it = relationshipPasswords.find(key);
                                      if (it == relationshipPasswords.end()) {
                                          noPassword();
                                      }
                                      out[0] = dxCreateString(it->second.c_str());
                                  }),
          passwordForModify("Vantric.ModelReference.ProtectedModel.PasswordManager.getPasswordForModify",
                            [this](int, dxArray** out, int, const dxArray* const* in) {
                                const auto it = modifyPasswords.find(argText(in[0]));
                                if (it == modifyPasswords.end()) {
                                    noPassword();
                                }
                                out[0] = dxCreateString(it->second.c_str());
                            }),
          hash("Vantric.ModelReference.ProtectedModel.hashUsingSHA2",
               [this](int, dxArray** out, int, const dxArray* const* in) {
                   ++hashCalls;
                   out[0] = dxCreateString(fakeHash(argText(in[0])).c_str());
               }),
          decrypt("Vantric.ModelReference.ProtectedModel.decryptUsingAES",
                  [this](int, dxArray**, int, const dxArray* const* in) {
                      const std::string file = argText(in[0]);
                      decryptedFiles.push_back(file);
                      std::ifstream f(file, std::ios::binary);
                      std::stringstream bytes;
                      bytes << f.rdbuf();
                      f.close();
                      std::ofstream(file, std::ios::binary | std::ios::trunc)
                          << keyedXor(bytes.str(), argText(in[1]), argText(in[2]));
                  }),
          compare("coder.internal.xrel.ReleaseUtils.compareToCurrentReleaseVersion",
                  [this](int, dxArray** out, int, const dxArray* const* in) {
                      comparisons.emplace_back(argText(in[0]), argText(in[1]));
                      out[0] = dxCreateLogicalScalar(std::stod(argText(in[0])) < std::stod(argText(in[1])));
                  }),
          fileGenControl("Vantric.fileGenControl",
                         [this](int, dxArray** out, int, const dxArray* const* in) {
                             if (argText(in[0]) != "getConfig") {
                                 throw std::runtime_error("unexpected fileGenControl input");
                             }
                             const char* fields[] = {"CacheFolder"};
                             dxArray* properties = dxCreateStructMatrix(1, 1, 1, fields);
                             dxSetField(properties, 0, "CacheFolder", dxCreateString(cacheFolder.c_str()));
                             out[0] = dxCreateObjectArray("Vantric.FileGenConfig", properties);
                         }),
          clear("clear", [this](int, dxArray**, int, const dxArray* const* in) { cleared.push_back(argText(in[0])); }),
          currentTarget("Vantric.ModelReference.ProtectedModel.getCurrentTarget",
                        [](int, dxArray** out, int, const dxArray* const*) { out[0] = dxCreateString("ert"); }),
          vnprjVersion("coder.internal.modelRefUtil",
                       [this](int, dxArray** out, int, const dxArray* const*) {
                           out[0] = dxCreateString(latestVnprjVersion.c_str());
                       })
    {
    }

    std::map<std::string, std::string> relationshipPasswords; // "model/relationship" -> password
    std::map<std::string, std::string> modifyPasswords;       // model -> password
    std::vector<std::string> relationshipAsks;
    std::vector<std::string> decryptedFiles;
    std::vector<std::pair<std::string, std::string>> comparisons;
    std::vector<std::string> cleared;
    std::string cacheFolder;
    std::string latestVnprjVersion = "4.0";
    int hashCalls = 0;

private:
    interp::ScopedFunction passwordForRelationship;
    interp::ScopedFunction passwordForModify;
    interp::ScopedFunction hash;
    interp::ScopedFunction decrypt;
    interp::ScopedFunction compare;
    interp::ScopedFunction fileGenControl;
    interp::ScopedFunction clear;
    interp::ScopedFunction currentTarget;
    interp::ScopedFunction vnprjVersion;
};

// A part of a protected package: its plain source, the enciphered copy when it is stored
// enciphered (empty: the plain file is stored), its name and content-type parameters.
struct ProtectedPart {
    fs::path source;
    fs::path encryptedSource;
    std::string dest;
    std::string purpose;
    std::vector<std::pair<std::string, std::string>> properties;
};

struct ProtectedRelationship {
    std::string dest;
    std::string year;
    std::string name;
    std::string hash;
    std::string iv;
};

// The struct arrays of the protected layout (parts with "encryptedsource", relationships with
// "hash" and "iv").
inline matrix::unique_dxarray_ptr protectedPartsArray(const std::vector<ProtectedPart>& rows)
{
    const char* fields[] = {"encryptedsource", "source", "dest", "type", "purpose", "properties"};
    matrix::unique_dxarray_ptr a(dxCreateStructMatrix(1, rows.size(), 6, fields));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const fs::path stored = rows[i].encryptedSource.empty() ? rows[i].source : rows[i].encryptedSource;
        dxSetField(a.get(), i, "encryptedsource", dxCreateString(stored.string().c_str()));
        dxSetField(a.get(), i, "source", dxCreateString(rows[i].source.string().c_str()));
        dxSetField(a.get(), i, "dest", dxCreateString(rows[i].dest.c_str()));
        dxSetField(a.get(), i, "type", dxCreateString(""));
        dxSetField(a.get(), i, "purpose", dxCreateString(rows[i].purpose.c_str()));
        const char* keys[] = {"key", "value"};
        dxArray* properties = dxCreateStructMatrix(1, rows[i].properties.size(), 2, keys);
        for (std::size_t j = 0; j < rows[i].properties.size(); ++j) {
            dxSetField(properties, j, "key", dxCreateString(rows[i].properties[j].first.c_str()));
            dxSetField(properties, j, "value", dxCreateString(rows[i].properties[j].second.c_str()));
        }
        dxSetField(a.get(), i, "properties", properties);
    }
    return a;
}

inline matrix::unique_dxarray_ptr protectedRelationshipsArray(const std::vector<ProtectedRelationship>& rows)
{
    const char* fields[] = {"dest", "year", "name", "hash", "iv"};
    matrix::unique_dxarray_ptr a(dxCreateStructMatrix(1, rows.size(), 5, fields));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        dxSetField(a.get(), i, "dest", dxCreateString(rows[i].dest.c_str()));
        dxSetField(a.get(), i, "year", dxCreateString(rows[i].year.c_str()));
        dxSetField(a.get(), i, "name", dxCreateString(rows[i].name.c_str()));
        dxSetField(a.get(), i, "hash", dxCreateString(rows[i].hash.c_str()));
        dxSetField(a.get(), i, "iv", dxCreateString(rows[i].iv.c_str()));
    }
    return a;
}

// The extra information: an object of the protected-model information class whose properties are
// the struct's fields, in a data file under "gi".
using Properties = std::vector<std::pair<std::string, std::function<dxArray*()>>>;

inline std::function<dxArray*()> textValue(const std::string& value)
{
    return [value] { return dxCreateString(value.c_str()); };
}

inline std::function<dxArray*()> logicalValue(bool value)
{
    return [value] { return dxCreateLogicalScalar(value); };
}

inline void writeExtraInformation(const fs::path& file, const Properties& properties,
                                  const char* className = "Vantric.ModelReference.ProtectedModel.Information")
{
    std::vector<const char*> names;
    for (const auto& p : properties) {
        names.push_back(p.first.c_str());
    }
    dxArray* fields = dxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.data());
    for (const auto& p : properties) {
        dxSetField(fields, 0, p.first.c_str(), p.second());
    }
    const matrix::unique_dxarray_ptr value(dxCreateObjectArray(className, fields));
    fs::create_directories(file.parent_path());
    DVFFile* f = dvfOpen(file.string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(dvfPutVariable(f, "gi", value.get()), 0);
    ASSERT_EQ(dvfClose(f), 0);
}

inline void writeGraphicalInterface(const fs::path& file, const vnsGraphicalInterface& record)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    vns::writer::blockDiagramXML writer(out);
    record.write(writer, vnsvString(u"child"), true, false);
    writer.finish();
}

// Writes a protected package in mode 1 from the two arrays, with the core properties given.
inline void writeProtectedPackage(const fs::path& file, const std::vector<ProtectedPart>& parts,
                                  const std::vector<ProtectedRelationship>& relationships,
                                  const std::optional<std::string>& release, const std::optional<std::string>& revision,
                                  const mdlref::ModelRefOPCHelper& helper, const std::string& modifiable = "false")
{
    std::vector<std::unique_ptr<mdlref::ModelRefOPCPartDefinition>> partDefinitions;
    std::vector<std::unique_ptr<mdlref::ModelRefOPCRelationshipDefinition>> relationshipDefinitions;
    const auto partArray = protectedPartsArray(parts);
    const auto relationshipArray = protectedRelationshipsArray(relationships);
    mdlref::extractParts(partArray.get(), partDefinitions);
    mdlref::extractRelationships(relationshipArray.get(), relationshipDefinitions);
    opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
    mdlref::ProtectedModelOPCPackage package(physical, pkgtest::text(file), helper);
    package.open(opc::interfaces::OPEN_WRITE);
    package.setModifiable(vnsvString(u16(modifiable)));
    package.addRelationshipsAndParts(partDefinitions, relationshipDefinitions);
    opc::props::CoreProperties properties(u"application/vnd.korbelt.vantric.protected", u"child", u"tests");
    if (release) {
        properties.setVersion(u16(*release));
    }
    if (revision) {
        properties.setRevision(u16(*revision));
    }
    opc::props::CorePropertiesManager(*package.getOPCPackagePtr()).setCoreProperties(properties);
    package.close();
}

// Replaces the encryption part of a written package with the text.
inline void replaceEncryptionPart(const fs::path& file, const std::string& xml)
{
    opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
    opc::model::Package package(physical);
    package.open(opc::interfaces::OPEN_EDIT);
    for (const auto& r : package.getRelationshipsByType(mdlref::getEncryptionPartRelationship())) {
        const opc::model::PartName target = package.getPart(r.getTargetPartName()).getName();
        package.deleteRelationship(r.getId());
        package.deletePart(target);
    }
    opc::model::Part& part =
        package.createPart(mdlref::getEncryptionPartName(), mdlref::getEncryptionPartContentType(),
                           opc::model::StandardPartInfo(opc::interfaces::COMPRESSION_NONE, 0));
    package.createRelationship(mdlref::getEncryptionPartRelationship(), part.getURI(), u"");
    part.getOutputStream() << xml;
    package.close(false);
}

// An encryption part of the given elements.
inline std::string encryptionXml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><encryption xmlns=\"" +
           fl::i18n::to_string(mdlref::getSchemaBaseURI().ustring()) + "vantric/2013/encryptionHashesIVs\">" + body +
           "</encryption>";
}

// The key of a protected relationship in the encryption part.
inline std::string encryptionKey(const std::string& name, const std::string& year = "2012")
{
    return fl::i18n::to_string(
        mdlref::getRelationshipType(vnsvString(u16(name)), vnsvString(u16(year)), mdlref::getProtectedVnsvString())
            .ustring());
}

// The TMPDIR of the test's own folder while a test runs, so that left-over temporary files show.
class ScopedTmpdir {
public:
    explicit ScopedTmpdir(const fs::path& folder)
    {
        fs::create_directories(folder);
        if (const char* old = std::getenv("TMPDIR")) {
            mSaved = old;
        }
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~ScopedTmpdir()
    {
        if (mSaved) {
            ::setenv("TMPDIR", mSaved->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    ScopedTmpdir(const ScopedTmpdir&) = delete;
    ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

private:
    std::optional<std::string> mSaved;
};

} // namespace prottest

#pragma once
// Shared pieces of the model-artefact package tests: struct arrays as the numeric product hands
// them over, packages written and opened the way the readers and writers do, and a look at the
// diagnostic a failure raised.

#include "langblocks/mdlref_packaged/ExceptionThrower.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelExceptionThrower.hpp"
#include "langblocks/mdlref_packaged/TrustedPackageFolders.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pkgtest {

inline vnsvString text(const std::filesystem::path& p)
{
    return vnsvString(fl::i18n::to_ustring(p.string()));
}

// For its lifetime, the given folders are the trusted package folders; the earlier setting comes
// back after.
class TrustedFolders {
public:
    explicit TrustedFolders(std::vector<vnsvString> folders) : mPrevious(mdlref::getTrustedProtectedModelFolders())
    {
        mdlref::setTrustedProtectedModelFolders(std::move(folders));
    }
    ~TrustedFolders() { mdlref::setTrustedProtectedModelFolders(mPrevious); }
    TrustedFolders(const TrustedFolders&) = delete;
    TrustedFolders& operator=(const TrustedFolders&) = delete;

private:
    std::vector<vnsvString> mPrevious;
};

struct PartRow {
    std::string source;
    std::string dest;
    std::string type;
    std::string purpose;
    std::vector<std::pair<std::string, std::string>> properties;
};

// A 1-by-N struct array of part descriptions (fields source, dest, type, purpose, properties).
inline matrix::unique_dxarray_ptr partsArray(const std::vector<PartRow>& rows)
{
    const char* fields[] = {"source", "dest", "type", "purpose", "properties"};
    matrix::unique_dxarray_ptr a(dxCreateStructMatrix(1, rows.size(), 5, fields));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        dxSetField(a.get(), i, "source", dxCreateString(rows[i].source.c_str()));
        dxSetField(a.get(), i, "dest", dxCreateString(rows[i].dest.c_str()));
        dxSetField(a.get(), i, "type", dxCreateString(rows[i].type.c_str()));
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

// A 1-by-N struct array of relationship descriptions (fields dest, year, name).
inline matrix::unique_dxarray_ptr relationshipsArray(const std::vector<std::vector<std::string>>& rows)
{
    const char* fields[] = {"dest", "year", "name"};
    matrix::unique_dxarray_ptr a(dxCreateStructMatrix(1, rows.size(), 3, fields));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int f = 0; f < 3; ++f) {
            dxSetField(a.get(), i, fields[f], dxCreateString(rows[i].at(f).c_str()));
        }
    }
    return a;
}

// The message identifier and UTF-16 arguments of the diagnostic the call throws.
struct Raised {
    std::string id;
    std::vector<std::u16string> textArguments;
    std::string what;
};

inline Raised raisedBy(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vnsv::except::DiagnosticException& e) {
        Raised r{e.get_message_id().getName(), {}, e.what()};
        for (const auto& argument : e.get_message_id().getArguments()) {
            if (const auto* u = std::get_if<std::u16string>(&argument)) {
                r.textArguments.push_back(*u);
            } else if (const auto* s = std::get_if<std::string>(&argument)) {
                r.textArguments.push_back(fl::i18n::to_ustring(*s));
            }
        }
        return r;
    }
    return {};
}

// A package file with its physical package, opened as readers and writers open one: errors of the
// packaging library while opening become the thrower's detailed corrupted-file error.
class OpenPackage {
public:
    OpenPackage(const std::filesystem::path& file, opc::interfaces::OpenMode mode,
                const mdlref::ModelRefOPCHelper& helper)
        : physical(fl::i18n::to_ustring(file.string()), true), package(physical, text(file), helper)
    {
        try {
            package.open(mode);
        } catch (const opc::Exception& e) {
            mdlref::PackagedModelExceptionThrower().throwCorruptedFileExceptionDetailed(text(file), e);
        }
    }

    opc::zippackage::ZipPhysicalPackage physical;
    mdlref::ModelRefOPCPackage package;
};

// Writes a package in mode 1 from the two struct arrays.
inline void writePackage(const std::filesystem::path& file, const dxArray* parts, const dxArray* relationships,
                         const mdlref::ModelRefOPCHelper& helper)
{
    std::vector<std::unique_ptr<mdlref::ModelRefOPCPartDefinition>> partDefinitions;
    std::vector<std::unique_ptr<mdlref::ModelRefOPCRelationshipDefinition>> relationshipDefinitions;
    mdlref::extractParts(parts, partDefinitions);
    mdlref::extractRelationships(relationships, relationshipDefinitions);
    OpenPackage p(file, opc::interfaces::OPEN_WRITE, helper);
    p.package.addRelationshipsAndParts(partDefinitions, relationshipDefinitions);
    p.package.close();
}

// Where the cache reader puts a part of a relationship: the part name's elements after the first one
// equal to the relationship name, joined under the folder.
inline fl::filesystem::path readerPath(const opc::model::Part& part, const vnsvString& directory,
                                       const vnsvString& relationshipName)
{
    fl::filesystem::path target(directory.ustring());
    bool found = false;
    for (const std::u16string& element : part.getName().getSegments()) {
        if (found) {
            target.append(element);
        } else if (element == relationshipName.ustring()) {
            found = true;
        }
    }
    return target;
}

} // namespace pkgtest

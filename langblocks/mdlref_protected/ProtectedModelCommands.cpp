#include "langblocks/mdlref_protected/ProtectedModelCommands.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_protected/ProtectedModelConsistencyChecks.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCEditor.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/blockdiagram/modelutil/vnCheckNumArgs.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <functional>
#include <utility>

namespace mdlref {

namespace {

vnsvString textOf(const dxArray* a)
{
    return vnsvString(matrix::get_ustring(a));
}

void setOutput(dxArray* plhs[], matrix::unique_dxarray_ptr value)
{
    if (value == nullptr) {
        throw fl::except::bad_alloc();
    }
    if (plhs != nullptr) {
        plhs[0] = matrix::to_dravex(std::move(value));
    }
}

void setLogicalOutput(dxArray* plhs[], bool value)
{
    setOutput(plhs, matrix::unique_dxarray_ptr(dxCreateLogicalScalar(value)));
}

// The file's checks as a model block would run them; the model name is the file's stem.
vnsvDiagnosticImpl* consistencyChecks(const vnsvString& fileName, bool skipPlatformCheck)
{
    return protectedModelConsistencyChecks(fileName, getModelNameFromFileName(fileName), nullptr, skipPlatformCheck)
        .first;
}

// An edit of a protected model that can be used here: the checks first, then the edit on an editor
// that rewrites the current-folder-browser part from the creator.
vnsvDiagnosticImpl* guardedEdit(const vnsvString& fileName, const dxArray* creator,
                                const std::function<void(ProtectedModelOPCEditor&)>& edit)
{
    if (vnsvDiagnosticImpl* d = consistencyChecks(fileName, false)) {
        return d;
    }
    ProtectedModelOPCEditor editor(fileName, creator);
    edit(editor);
    return nullptr;
}

} // namespace

vnsvDiagnosticImpl* drx_is_protected_model_from_this_vantric_version(int nlhs, dxArray* plhs[], int nrhs,
                                                                     const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 1, nrhs, 1, 1)) {
        return d;
    }
    bool same = false;
    {
        const ProtectedModelOPCReader reader(textOf(prhs[0]));
        same = reader.getVantricVersion() == vnsVantricVersions::getCurrentReleaseName();
    }
    setLogicalOutput(plhs, same);
    return nullptr;
}

vnsvDiagnosticImpl* drx_get_protected_model_version(int nlhs, dxArray* plhs[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 1, nrhs, 1, 1)) {
        return d;
    }
    vnsvString release;
    {
        const ProtectedModelOPCReader reader(textOf(prhs[0]));
        release = reader.getVantricVersion();
    }
    setOutput(plhs, matrix::unique_dxarray_ptr(vnsvCreateDxArrayFromChars(release.ustring())));
    return nullptr;
}

vnsvDiagnosticImpl* drx_do_passwords_match(int nlhs, dxArray* plhs[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 1, nrhs, 3, 3)) {
        return d;
    }
    bool match = false;
    {
        const ProtectedModelOPCReader reader(textOf(prhs[0]));
        match = reader.doPasswordsForRelationshipMatch(textOf(prhs[1]), textOf(prhs[2]));
    }
    setLogicalOutput(plhs, match);
    return nullptr;
}

vnsvDiagnosticImpl* drx_is_relationship_encrypted(int nlhs, dxArray* plhs[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 1, nrhs, 3, 3)) {
        return d;
    }
    bool encrypted = false;
    {
        const ProtectedModelOPCReader reader(textOf(prhs[0]));
        encrypted = reader.isRelationshipEncrypted(textOf(prhs[1]), textOf(prhs[2]));
    }
    setLogicalOutput(plhs, encrypted);
    return nullptr;
}

vnsvDiagnosticImpl* drx_do_passwords_match_for_modify(int nlhs, dxArray* plhs[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 1, nrhs, 1, 1)) {
        return d;
    }
    bool match = false;
    {
        const ProtectedModelOPCReader reader(textOf(prhs[0]));
        match = reader.doPasswordsMatchForModify();
    }
    setLogicalOutput(plhs, match);
    return nullptr;
}

vnsvDiagnosticImpl* drx_get_protected_model_extra_information(int nlhs, dxArray* plhs[], int nrhs,
                                                              const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 1, nrhs, 1, 1)) {
        return d;
    }
    matrix::unique_dxarray_ptr information;
    {
        const ProtectedModelOPCReader reader(textOf(prhs[0]));
        information = reader.getExtraInformation();
    }
    setOutput(plhs, std::move(information));
    return nullptr;
}

vnsvDiagnosticImpl* drx_write_parts_in_relationship_to_dir(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 0, nrhs, 4, 4)) {
        return d;
    }
    const ProtectedModelOPCReader reader(textOf(prhs[0]));
    reader.writePartsInRelationshipToDir(textOf(prhs[1]), textOf(prhs[2]), textOf(prhs[3]));
    return nullptr;
}

vnsvDiagnosticImpl* drx_run_consistency_checks(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 0, nrhs, 1, 1)) {
        return d;
    }
    return consistencyChecks(textOf(prhs[0]), false);
}

vnsvDiagnosticImpl* drx_run_consistency_checks_no_platform(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 0, nrhs, 1, 1)) {
        return d;
    }
    return consistencyChecks(textOf(prhs[0]), true);
}

vnsvDiagnosticImpl* drx_delete_parts_in_relationship(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 0, nrhs, 4, 4)) {
        return d;
    }
    const vnsvString name = textOf(prhs[1]);
    const vnsvString year = textOf(prhs[2]);
    return guardedEdit(textOf(prhs[0]), prhs[3],
                       [&](ProtectedModelOPCEditor& editor) { editor.deletePartsInRelationship(name, year); });
}

vnsvDiagnosticImpl* drx_replace_relationship(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 0, nrhs, 6, 6)) {
        return d;
    }
    const vnsvString name = textOf(prhs[1]);
    const vnsvString year = textOf(prhs[2]);
    // One edit: the deletion is written only together with the addition.
    return guardedEdit(textOf(prhs[0]), prhs[5], [&](ProtectedModelOPCEditor& editor) {
        editor.replaceRelationship(name, year, prhs[3], prhs[4]);
    });
}

vnsvDiagnosticImpl* drx_replace_information(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 0, nrhs, 4, 4)) {
        return d;
    }
    return guardedEdit(textOf(prhs[0]), prhs[3], [&](ProtectedModelOPCEditor& editor) {
        editor.replaceExtraInformation(prhs[1], prhs[2]);
    });
}

vnsvDiagnosticImpl* drx_add_relationships_and_parts(int nlhs, dxArray*[], int nrhs, const dxArray* prhs[])
{
    if (vnsvDiagnosticImpl* d = vnCheckNumArgs(nlhs, 0, nrhs, 4, 4)) {
        return d;
    }
    return guardedEdit(textOf(prhs[0]), prhs[3], [&](ProtectedModelOPCEditor& editor) {
        editor.addRelationshipsAndParts(prhs[1], prhs[2]);
    });
}

void unpackProtectedModelSimTargetForThisPlatformIfNeeded(ProtectedModelOPCReader& reader, bool codeGeneration)
{
    if (codeGeneration) {
        reader.setXCGSimMode(true);
    }
    reader.checkIfGlobalVariableChecksumChanged();
    // The platform this build's simulation targets are made for; the reader writes the target only
    // for a package in a trusted folder.
    reader.writeSimTargetToFile(ProtectedModelOPCHelper().getPlatform());
}

} // namespace mdlref

VN_FILE_STATICS();

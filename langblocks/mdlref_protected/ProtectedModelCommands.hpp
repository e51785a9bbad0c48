#pragma once
// The protected-model commands of the numeric product, in its gateway form: output count, output
// slots, input count and inputs. Each opens the package named by its first input, does one thing
// and closes it again.
//
// Each returns a diagnostic (the caller's) or null. Wrong argument counts return the count
// diagnostic and open nothing; the checking commands and the edits return the consistency check's
// diagnostic. Every other failure (a missing, unreadable or corrupted file, a wrong password, a
// failed edit) leaves as an exception of the reader or editor.
//
// The edits (delete, replace, replace information, add) first run the same checks as
// drx_run_consistency_checks on the file, platform included: a protected model that cannot be used
// here is not edited. Each edit is all or nothing.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

class vnsvDiagnosticImpl;

namespace mdlref {

class ProtectedModelOPCReader;

// Input: file; output: whether the package was made in the running release (exact release texts).
VN_EXPORT vnsvDiagnosticImpl* drx_is_protected_model_from_this_vantric_version(int nlhs, dxArray* plhs[], int nrhs,
                                                                               const dxArray* prhs[]);
// Input: file; output: the package's release as characters.
VN_EXPORT vnsvDiagnosticImpl* drx_get_protected_model_version(int nlhs, dxArray* plhs[], int nrhs,
                                                              const dxArray* prhs[]);
// Inputs: file, relationship name, year; output: whether the relationship's password matches.
VN_EXPORT vnsvDiagnosticImpl* drx_do_passwords_match(int nlhs, dxArray* plhs[], int nrhs, const dxArray* prhs[]);
// Inputs: file, relationship name, year; output: whether the relationship is stored enciphered.
VN_EXPORT vnsvDiagnosticImpl* drx_is_relationship_encrypted(int nlhs, dxArray* plhs[], int nrhs,
                                                            const dxArray* prhs[]);
// Input: file; output: whether the modify password matches.
VN_EXPORT vnsvDiagnosticImpl* drx_do_passwords_match_for_modify(int nlhs, dxArray* plhs[], int nrhs,
                                                                const dxArray* prhs[]);
// Input: file; output: the extra-information object.
VN_EXPORT vnsvDiagnosticImpl* drx_get_protected_model_extra_information(int nlhs, dxArray* plhs[], int nrhs,
                                                                        const dxArray* prhs[]);
// Inputs: file, folder, relationship name, year: extracts the relationship's parts under the folder.
VN_EXPORT vnsvDiagnosticImpl* drx_write_parts_in_relationship_to_dir(int nlhs, dxArray* plhs[], int nrhs,
                                                                     const dxArray* prhs[]);
// Input: file: the release, renaming, platform and project-folder checks (model name: the file's stem).
VN_EXPORT vnsvDiagnosticImpl* drx_run_consistency_checks(int nlhs, dxArray* plhs[], int nrhs, const dxArray* prhs[]);
// Input: file: the release and renaming checks only.
VN_EXPORT vnsvDiagnosticImpl* drx_run_consistency_checks_no_platform(int nlhs, dxArray* plhs[], int nrhs,
                                                                     const dxArray* prhs[]);
// Inputs: file, relationship name, year, creator (for the current-folder-browser part).
VN_EXPORT vnsvDiagnosticImpl* drx_delete_parts_in_relationship(int nlhs, dxArray* plhs[], int nrhs,
                                                               const dxArray* prhs[]);
// Inputs: file, relationship name, year, parts, relationships, creator: the relationship's parts are
// deleted and the new ones added in one edit (a failing addition keeps the old parts).
VN_EXPORT vnsvDiagnosticImpl* drx_replace_relationship(int nlhs, dxArray* plhs[], int nrhs, const dxArray* prhs[]);
// Inputs: file, parts, relationships, creator: the extra information is replaced.
VN_EXPORT vnsvDiagnosticImpl* drx_replace_information(int nlhs, dxArray* plhs[], int nrhs, const dxArray* prhs[]);
// Inputs: file, parts, relationships, creator.
VN_EXPORT vnsvDiagnosticImpl* drx_add_relationships_and_parts(int nlhs, dxArray* plhs[], int nrhs,
                                                              const dxArray* prhs[]);

// Prepares an open protected model for simulation on the running platform: the code-generation
// simulation flag when asked, the global-variable checksum check, and the simulation target of
// this build's platform written to the cache folder (only for a package in a trusted folder).
// Each step's failure leaves as an exception.
VN_EXPORT void unpackProtectedModelSimTargetForThisPlatformIfNeeded(ProtectedModelOPCReader& reader,
                                                                   bool codeGeneration);

} // namespace mdlref

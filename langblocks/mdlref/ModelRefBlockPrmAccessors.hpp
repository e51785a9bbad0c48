#pragma once
// The exported accessors of a model block's settings that the engine, other block kinds and the
// block's own descriptors use: the referenced model's file, the per-variant query, the simulation
// mode and code interface, the Variant switch, the variant control and the processor-in-the-loop
// data. Every function takes a pointer to a model block (block type 83).
//
// Operations that need what this library does not have yet (the protected-model package reader,
// the processor-in-the-loop store) throw Vantric:General:InternalError naming themselves.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <string>
#include <vector>

class VNBlock;
class vnsvDiagnosticImpl;
struct dxArray_tag;

namespace mdlref {

enum MdlRefBlkSimulationMode : int { MDLREF_NORMAL = 0, MDLREF_ACCEL = 1, MDLREF_SIL = 2, MDLREF_PIL = 3 };
enum MdlRefBlkCodeInterface : int { MDLREF_CODE_INTERFACE_MDLREF = 0, MDLREF_CODE_INTERFACE_TOP = 1 };

// The Variant switch (27) of the block.
VN_EXPORT bool GetMdlRefHasVariants(const VNBlock* block);
// Variant (27) and GeneratePreprocessorConditionals (34) on, OverrideUsingVariant (29) empty, and the
// block's diagram uses the embedded code target.
VN_EXPORT bool GetMdlRefHasCodeVariants(const VNBlock* block);

} // namespace mdlref

// ModelNameDialog (0).
VN_EXPORT vnsvString GetModelRefNameDialog(const VNBlock* block);
// Recomputes ModelFile (1) from ModelName (2) and answers it: empty for no name, the placeholder for
// the placeholder, else the file name (without folder) the dispatcher finds, or empty.
VN_EXPORT std::u16string GetModelRefFile(VNBlock* block);
// EntryPoint (22).
VN_EXPORT std::u16string get_model_blk_entry_point(const VNBlock* block);
// One text per variant (when the query is answered per variant), else exactly one, for a query
// index among 0, 1, 2, 14, 16 and 26 (others give empty texts).
VN_EXPORT void GetModelRefParameters(VNBlock* block, bool codeVariantsOnly, int queryIndex,
                                     std::vector<std::string>& out);

VN_EXPORT mdlref::MdlRefBlkSimulationMode get_model_blk_sim_mode(const VNBlock* block);
VN_EXPORT vnsvDiagnosticImpl* set_model_blk_sim_mode(VNBlock* block, mdlref::MdlRefBlkSimulationMode mode);
// 0 while the block has variants, else CodeInterface (23).
VN_EXPORT mdlref::MdlRefBlkCodeInterface get_model_blk_code_interface(const VNBlock* block);
VN_EXPORT vnsvDiagnosticImpl* set_model_blk_code_interface(VNBlock* block, mdlref::MdlRefBlkCodeInterface codeInterface);

// The processor-in-the-loop data (not a copy; null when none is stored).
VN_EXPORT const dxArray_tag* get_PILData(const VNBlock* block, int index = 0);
VN_EXPORT vnsvDiagnosticImpl* set_PILData(VNBlock* block, const dxArray_tag* data, int index = 0);

VN_EXPORT vnsvDiagnosticImpl* set_mdlref_variant(VNBlock* block, bool on, int index);
VN_EXPORT vnsvDiagnosticImpl* set_mdlref_variant_control(VNBlock* block, const std::u16string& text, int index);
VN_EXPORT std::u16string get_mdlref_variant_control(const VNBlock* block, int index);

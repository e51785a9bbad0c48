#pragma once
// The model block's signal-logging utilities. Which signals of a referenced model are logged lives in
// the parent diagram's data-logging override, keyed by block path; these functions keep that override
// and the model block in step: the block's logging-related parameters, dropping a block's signals,
// and carrying a copied block's logging settings over to the copy.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

#include <vector>

class ModelRefBlock;
class VNRootBD;
struct dxArray_tag;
class vnsvDiagnosticImpl;
namespace vng {
class ModelLoggingInfo;
}

// Whether a copy takes the cloned logging settings of its source when the source holds them.
VN_DECLARE_FEATURE(CacheClonnedLoggingSettingsFromClone);

// Releases the block's six available-signal lists, its cloned logging information and the path it
// was cloned from.
VN_EXPORT void DestroyAllAvailSigsVectors(ModelRefBlock* block) noexcept;
// Gives the copy the logging settings of its source: with the switch on and a cache in the source,
// a copy of that cache under the source's cached path; otherwise the source diagram's override (when
// it has one) under the source's full path.
VN_EXPORT void CacheClonedLoggingSettings(const ModelRefBlock* source, ModelRefBlock* block);

// `info` becomes a copy of the diagram's logging override, or fresh logging settings for the
// diagram's name.
VN_EXPORT void GetMdlSpecificationOrCreateDefaultObj(const VNRootBD* diagram, vng::ModelLoggingInfo& info);
// Applies the block's cloned logging cache to its diagram's override and drops the cache (a block in
// a library, or in no diagram, only drops it). The diagram's dirty flag stays as it was.
VN_EXPORT void UpdateClonedLoggingSettingsOnBD(ModelRefBlock* block);

// The block's DefaultDataLogging setting: its own parameter without a diagram, else the override's
// log-as-specified setting for the block (after the cache is applied).
VN_EXPORT bool get_default_data_logging(ModelRefBlock* block);
// Sets the parameter and the override's setting for the block; 0.
VN_EXPORT int set_default_data_logging(ModelRefBlock* block, bool value);
// False while the block logs as its model specifies; else whether the override logs no signals of
// the block.
VN_EXPORT bool ModelBlockLoggingIsDisabled(ModelRefBlock* block);

// The available-signal lists of the engine context (the caller's; null: none); the load-save list is
// always null. The integers are the parameter system's and not used.
VN_EXPORT dxArray_tag* get_avail_sigs_default(const ModelRefBlock* block, int unused);
VN_EXPORT dxArray_tag* get_avail_sigs_instance(const ModelRefBlock* block, int unused);
VN_EXPORT dxArray_tag* get_avail_sigs_load_save(const ModelRefBlock* block, int unused);
// Replace the block's instance signals (or load-save signals) in the override with those of the
// value (null: only removes them); 0.
VN_EXPORT int set_avail_sigs_instance(ModelRefBlock* block, const std::vector<const dxArray_tag*>* value, int unused);
VN_EXPORT int set_avail_sigs_load_save(ModelRefBlock* block, const std::vector<const dxArray_tag*>* value, int unused);
// Refreshes the block for signal logging, then has the engine context update its logging
// information; its diagnostic.
VN_EXPORT vnsvDiagnosticImpl* update_sig_logging_info(ModelRefBlock* block, bool unused);

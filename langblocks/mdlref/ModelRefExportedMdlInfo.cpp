/*
 * Registers with the parent's compiled diagram what a referenced model exports: data types, global
 * data stores and other identifiers. The sets of entries come either from the parent's build
 * information, which also covers the models below, or from the one set the caller passes. Entries
 * then go one by one to the engine or to the compiled diagram's info maps. The compiled diagram
 * remembers the names of the models already handled, so a second block that refers to the same
 * model repeats only the work that belongs to the block. The first diagnostic ends the run and is
 * returned.
 */
#include "langblocks/mdlref/ModelRefExportedMdlInfo.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefGlobalDSMRecord.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/paramengine/vnMdlInfo.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <boost/any.hpp>

#include <string>
#include <vector>

bool RegMdlInfoForSubModelsUsingBinfo(const VNRootBD* root)
{
    // A missing root is a caller's error and throws, whereas a root that merely lacks a compiled
    // diagram answers false below.
    if (root == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("RegMdlInfoForSubModelsUsingBinfo without a root diagram")));
    }
    const VNCompBD* compiled = root->getCompBD();
    if (compiled == nullptr || compiled->getBuildMode() != 1 || root->getModelRefTargetKind() == 1) {
        return false;
    }
    const auto& status = boost::any_cast<const vnRapidAcceleratorSimStatus&>(
        vnBlockDiagramSimParams::of(*root).get("RapidAcceleratorSimStatus"));
    return status.status == 0;
}

namespace {

// The rate at which the referenced model accesses a global data store, and the engine's
// registration of that access (for each rate a descendant export-function model accesses it at,
// then for the record's own rate).
vnsvDiagnosticImpl* registerGlobalDataStore(const vnMdlRefCompTgt& target, VNCompBD* compiled, const RegMdlInfo& entry)
{
    // A std::string must not be built from a null pointer, so a missing identifier becomes an
    // empty one.
    const std::string identifier = entry.identifier == nullptr ? std::string() : entry.identifier;
    mdlref::details::GlobalDSMRecord record;
    try {
        record = mdlref::details::parseGlobalDSMPath(entry.path == nullptr ? "" : entry.path, identifier);
    } catch (const fl::except::IException& e) {
        // A malformed path is thrown by the parser but handed back here as a diagnostic, so the
        // caller can treat it like a refusal by the engine.
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const VNBlock* block = target.getModelRefBlk();
    if (target.getIsExportFcnDiagram()) {
        // For an export-function model the rate parsed from the path is replaced. The path is
        // still parsed first, because its other fields are needed and its form is checked.
        record.rate = vnexec::execspec::rate::RateSpec(-1.0, 0.0);
    } else {
        const vnMdlRefCompTgt::GlobalDSMRateMap& accessed = target.getGlobalDSMRateSpecMap();
        // A store missing from the map is registered once, with the record's rate. If the map
        // holds 0.1 and 0.2 for it and the record says 0.5, the engine is called three times, in
        // that order, unless one call returns a diagnostic.
        if (const auto it = accessed.find(identifier); it != accessed.end()) {
            for (const vnexec::execspec::rate::RateSpec& rate : it->second) {
                if (vnsvDiagnosticImpl* diagnostic = engine.registerGlobalDataStoreAccess(
                        compiled, block, identifier, record.f1, record.f2, record.f5, rate, 1)) {
                    return diagnostic;
                }
            }
        }
    }
    return engine.registerGlobalDataStoreAccess(compiled, block, identifier, record.f1, record.f2, record.f5,
                                                record.rate, 1);
}

[[noreturn]] void internalError(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

} // namespace

vnsvDiagnosticImpl* vnMdlRefCompTgt::regExportedMdlInfo(const ModelRefMdlInfoSet& given)
{
    VNRootBD* bd = getBlockDiagram();
    VNCompBD* cbd = bd == nullptr ? nullptr : bd->getCompBD();
    // Everything below writes into the compiled diagram, so its absence throws instead of
    // returning a diagnostic.
    if (cbd == nullptr) {
        internalError("regExportedMdlInfo without a compiled parent diagram");
    }
    const std::string givenName = given.mdlName == nullptr ? std::string() : given.mdlName;

    // With the parent's build information the sets of the model and of every model below it come
    // from there, unless the block runs in its own concurrent task without generating code with its
    // parent.
    bool fromBinfo = RegMdlInfoForSubModelsUsingBinfo(bd);
    if (fromBinfo) {
        // All four conditions must hold for the block to count as running in its own task. The
        // choice then falls back to the caller's set even though build information is available.
        const bool ownTask = BDConfigSetInfo::getConcurrentTasks(bd) && (bd->getEditParams().flagByte & 0x4) != 0 &&
                             !VnGrClasses::GetVNContext().modelBlockUsesConcurrentTaskCode(getModelRefBlk()) &&
                             static_cast<int>(get_model_blk_sim_mode(getModelRefBlk())) == 1;
        fromBinfo = !ownTask;
    }
    std::vector<const ModelRefMdlInfoSet*> sets;
    if (fromBinfo) {
        const VnModelRefXCGTgtInfo& info = VnModelRefXCGTgtInfo::getOrCreate(*cbd);
        const std::u16string model = fl::i18n::to_ustring(givenName);
        // Models below are queued before the model itself. The loop that follows overwrites
        // mdlrefDWorkTypeName at each DWork type entry, so an entry in the model's own set, coming
        // last, decides the final name.
        for (const std::u16string& submodel : info.getSubmodels(model)) {
            sets.push_back(info.getXCGMdlInfoSetForModel(submodel));
        }
        sets.push_back(info.getXCGMdlInfoSetForModel(model));
    } else {
        sets.push_back(&given);
    }

    for (const ModelRefMdlInfoSet* r : sets) {
        // Only the low bit of the build mode is tested here, unlike the comparison with exactly 1
        // in RegMdlInfoForSubModelsUsingBinfo.
        if ((cbd->getBuildMode() & 0x1) != 0 && bd->getModelRefTargetKind() == 1 &&
            bd->getModelRefTargetSubKind() == 1) {
            cbd->getMdlRefModelNameList().push_front(givenName);
        }
        const std::string name = r->mdlName == nullptr ? std::string() : r->mdlName;
        // Read once before the entries are walked, so that one answer holds for the whole set.
        const bool registered = cbd->getRegisteredMdlRefInfos().count(name) != 0;
        for (std::int32_t i = 0; i < r->numMdlInfos; ++i) {
            const RegMdlInfo& entry = r->mdlInfos[i];
            vnsvDiagnosticImpl* diagnostic = nullptr;
            if (entry.type == MDL_INFO_DWORK_TYPE) {
                if (entry.identifier == nullptr) {
                    internalError("a DWork data-type entry of the model '" + name + "' without identifier");
                }
                // Set even when the model is already registered, because the name is kept in this
                // target while the registration is shared through the compiled diagram.
                mdlrefDWorkTypeName = entry.identifier;
                if (!registered) {
                    // The model is new here, so a type name already in the set was claimed by a
                    // different model name or an earlier entry. That is reported as a clash.
                    if (isInMdlrefDWorkSet(*bd, entry.identifier)) {
                        return vnsvCreateDiagnostic(Vantric::Engine::XCGExternNameClash2(entry.identifier), "");
                    }
                    addToMdlrefDWorkSet(*bd, entry.identifier);
                    diagnostic = vnAddInfoToMdlInfos(entry.identifier, MDL_INFO_DATA_TYPE, false, -1, nullptr,
                                                     cbd->getMdlInfoMaps(), cbd->getMdlInfoMapsFlag(), 0);
                }
            } else if (entry.type == MDL_INFO_GLOBAL_DATA_STORE) {
                // Not guarded by the registered flag: the engine records the access together with
                // the block, so a second block on the same model must register its own.
                diagnostic = registerGlobalDataStore(*this, cbd, entry);
                writesToGlobalDataStores = true;
            } else if (!registered) {
                diagnostic = vnAddInfoToMdlInfos(entry.identifier, entry.type, entry.isAlias, entry.port, entry.path,
                                                 cbd->getMdlInfoMaps(), cbd->getMdlInfoMapsFlag(), 0);
            }
            if (diagnostic != nullptr) {
                return diagnostic;
            }
        }
        // The name is added only after every entry has gone through; an early return on a
        // diagnostic leaves the model unregistered.
        if (!registered) {
            cbd->getRegisteredMdlRefInfos().insert(name);
        }
    }
    return nullptr;
}

#pragma once
// The change checker of a compiled diagram's model blocks: a snapshot of every model block (its
// model name as typed and its simulation mode) taken once per compile, against which the blocks are
// checked while the compiled form is in use. The compiled diagram holds one checker.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <map>
#include <memory>

class VNBlock;
class VNCompBD;
class VNRootBD;
class vnsvDiagnosticImpl;

class VN_EXPORT VnMdlRefBlkPrmChk {
public:
    // One model block as it was when the snapshot was taken.
    class VN_EXPORT VnMdlRefBlkPrms {
    public:
        explicit VnMdlRefBlkPrms(const VNBlock* block);
        // Null, or the diagnostic of the first difference: the model name, then the mode.
        vnsvDiagnosticImpl* compareToBlock(const VNBlock* block) const;

        double getHandle() const noexcept { return mHandle; }
        const vnsvString& getModelName() const noexcept { return mModelName; }
        int getSimulationMode() const noexcept { return mSimulationMode; }

    private:
        double mHandle;
        vnsvString mModelName;
        int mSimulationMode;
    };

    VnMdlRefBlkPrmChk() = default;
    ~VnMdlRefBlkPrmChk();
    VnMdlRefBlkPrmChk(const VnMdlRefBlkPrmChk&) = delete;
    VnMdlRefBlkPrmChk& operator=(const VnMdlRefBlkPrmChk&) = delete;

    // Snapshots every model block of the compiled diagram that the engine did not synthesise.
    void traverseGraph(const VNRootBD* root);
    // traverseGraph; null, or an out-of-memory diagnostic when anything is thrown meanwhile.
    vnsvDiagnosticImpl* cache(const VNRootBD* root);
    // Null for a synthesised block; MdlRefInvalidAdd for a block without a snapshot; else the
    // comparison with the snapshot of its handle.
    vnsvDiagnosticImpl* checkBlock(const VNBlock* block) const;
    // MdlRefInvalidDelete when a snapshotted handle names no block any more, else null.
    vnsvDiagnosticImpl* checkForDeletedBlks() const;

    std::size_t numSnapshots() const noexcept { return mSnapshots.size(); }

    // The compiled diagram's checker, made for it on first use.
    static VnMdlRefBlkPrmChk& ofCompiledDiagram(VNCompBD& compiled);

private:
    std::map<double, std::unique_ptr<VnMdlRefBlkPrms>> mSnapshots;
};

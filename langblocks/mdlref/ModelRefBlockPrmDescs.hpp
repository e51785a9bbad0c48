#pragma once
// The model block's parameter list: the 77 descriptors of a model block's settings, descriptor i
// having ID i (the index every other part of the model block uses). One list for the process, made
// on first use by whichever user comes first and never released; creation is not locked (the
// engine makes and registers model blocks on one thread). A failure while it is built releases what
// was built and passes on; the next use tries again.
//
// The file also holds the names and choice tables the model block's code shares
// (mdlref::PrmDescsData).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <array>
#include <memory>

class ModelRefBlock;
class VNPrmDesc;

// --- parameter arguments
// ParameterArgumentValues reads as a structure (above 0) or as its text; 1 by default.
VN_DECLARE_FEATURE(ReturnParameterArgumentValuesAsStruct);

namespace mdlref::PrmDescsData {

VN_EXPORT extern const char* const sNAME;                    // "Name"
VN_EXPORT extern const char* const sMODELNAME;               // "ModelName"
VN_EXPORT extern const char* const sPARAMETERARGUMENTNAMES;  // "ParameterArgumentNames"
VN_EXPORT extern const char* const sPARAMETERARGUMENTVALUES; // "ParameterArgumentValues"
VN_EXPORT extern const char* const sSIMULATIONMODE;          // "SimulationMode"
VN_EXPORT extern const char* const sENTRYPOINT;              // "EntryPoint"
VN_EXPORT extern const char* const sCODEINTERFACE;           // "CodeInterface"

// The simulation modes (Normal 0, Accelerator 1, SIL 2, PIL 3) and code interfaces (model
// reference 0, top model 1): built on first use, so that tables and descriptors of other files may
// use them while they are initialised, and released at exit.
VN_EXPORT EnumMsgIdPairs* MdlRefBlkSimulationMode_values();
VN_EXPORT EnumMsgIds& MdlRefBlkSimulationMode_EnumStr();
VN_EXPORT EnumMsgIdPairs* MdlRefBlkCodeInterface_values();
VN_EXPORT EnumMsgIds& MdlRefBlkCodeInterface_EnumStr();

} // namespace mdlref::PrmDescsData

class VN_EXPORT ModelRefBlockPrmDescs : public VNPrmDescList {
public:
    static constexpr int NUM_PRM_DESCS = 77;

    // The list (made when the pointer is null).
    static ModelRefBlockPrmDescs& getInstance();
    static ModelRefBlockPrmDescs* mpModelRefBlockPrmDescs;

    ~ModelRefBlockPrmDescs() override;

    // A new block's dialog: static information, per-block information, initial values, in this
    // order. False when the per-block information cannot be made: the out-of-memory diagnostic has
    // gone to the engine context's error reporting and the caller destroys the block.
    bool regBlockDialog(ModelRefBlock* block) const;
    // The block kind's description, help key "ModelRef" and the 77 descriptors.
    void setStaticDialogInfo(ModelRefBlock* block) const;
    bool setDynamicDialogInfo(ModelRefBlock* block) const;
    // The values, visibility and enabled state a new block starts with.
    void setDefaultGrPrmValues(ModelRefBlock* block) const;
    // The dialog layer's notice that a field changed: nothing to do.
    void DialogCallback(ModelRefBlock*, int) const {}
    // The SimulationMode choice table, for the block to set which modes it offers.
    static EnumMsgIds* getMutableEnumMsgIdValues();

    VNPrmDesc* getPrmDescAt(int index) const noexcept;

    static const EnumStrValue MdlRefModalDlgTestValue_values[4];
    static const EnumStrs MdlRefModalDlgTestValue_EnumStr;

private:
    ModelRefBlockPrmDescs();

    std::array<std::shared_ptr<VNPrmDesc>, NUM_PRM_DESCS> mDescs;
};

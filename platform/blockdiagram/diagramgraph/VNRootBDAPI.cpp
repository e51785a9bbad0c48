#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"

#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

int VNRootBDAPI::getDefaultUnderspecifiedDT(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? 0 : diagram->getDefaultUnderspecifiedDTSetting();
}

int VNRootBDAPI::getAllowAutomaticUnitConversions(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? 0 : diagram->getAllowAutomaticUnitConversionsSetting();
}

const char16_t* VNRootBDAPI::getAllowedUnitSystems(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? u"all" : diagram->getAllowedUnitSystemsSetting().c_str();
}

int VNRootBDAPI::getCodeInterfacePackaging(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? 0 : diagram->getCodeInterfacePackagingSetting();
}

bool VNRootBDAPI::getIncludeMdlTerminateFcn(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr || diagram->getIncludeMdlTerminateFcnSetting();
}

bool VNRootBDAPI::getZeroExternalMemoryAtStartup(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && diagram->getZeroExternalMemoryAtStartupSetting();
}

bool VNRootBDAPI::getGenerateDptSFunction(const VNRootBD* diagram) noexcept
{
    return BDConfigSetInfo::getXCGComponentGenerateDptSFunction(diagram);
}

bool VNRootBDAPI::getIsDPTTarget(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && diagram->getIsDPTTargetSetting();
}

bool VNRootBDAPI::getXCGMultiInstanceDPTCode(const VNRootBD* diagram) noexcept
{
    return getCodeInterfacePackaging(diagram) == 2;
}

bool VNRootBDAPI::getIsCompactFileFormat(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && diagram->getCompactFileFormatSetting();
}

const std::u16string& VNRootBDAPI::getLibraryInfo(const VNRootBD* diagram, int) noexcept
{
    static const std::u16string none;
    return diagram == nullptr ? none : diagram->getLibraryInfoText();
}

BlockLibBdTimesHash* VNRootBDAPI::getBlockLibBdTimesHash(const VNRootBD* diagram)
{
    if (diagram == nullptr) {
        return nullptr;
    }
    std::shared_ptr<void>& slot = diagram->libBdTimesSlot();
    if (slot == nullptr) {
        slot = std::make_shared<BlockLibBdTimesHash>();
    }
    return static_cast<BlockLibBdTimesHash*>(slot.get());
}

int VNRootBDAPI::getMultiTaskRateTransMsg(const VNRootBD* diagram, int) noexcept
{
    return diagram == nullptr ? 2 : BDConfigSetInfo::getDebugComponent(*diagram).multiTaskRateTransMsg;
}

int VNRootBDAPI::getMultiTaskDSMMsg(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? 2 : BDConfigSetInfo::getDebugComponent(*diagram).multiTaskDSMMsg;
}

int VNRootBDAPI::getMultiTaskCondExecSysMsg(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? 2 : BDConfigSetInfo::getDebugComponent(*diagram).multiTaskCondExecSysMsg;
}

int VNRootBDAPI::getInvalidFcnCallConnMsg(const VNRootBD* diagram, int) noexcept
{
    return diagram == nullptr ? 2 : BDConfigSetInfo::getDebugComponent(*diagram).invalidFcnCallConnMsg;
}

bool VNRootBDAPI::getIsCPPClassGenMode(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && BDConfigSetInfo::getCodeGenComponent(*diagram).cppClassGenMode;
}

bool VNRootBDAPI::getClassicCallInterface(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && BDConfigSetInfo::getCodeGenComponent(*diagram).classicCallInterface;
}

bool VNRootBDAPI::getGenerateSampleDPTMain(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && BDConfigSetInfo::getCodeGenComponent(*diagram).generateSampleDptMain;
}

bool VNRootBDAPI::getXCGGenerateCodeOnly(const VNRootBD* diagram, int) noexcept
{
    return diagram != nullptr && BDConfigSetInfo::getCodeGenComponent(*diagram).generateCodeOnly;
}

bool VNRootBDAPI::getXCGDvfFileLogging(const VNRootBD* diagram) noexcept
{
    return BDConfigSetInfo::getXCGComponentDvfFileLogging(diagram);
}

bool VNRootBDAPI::getUsesAutosar(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && BDConfigSetInfo::getCodeGenComponent(*diagram).usesAutosar;
}

int VNRootBDAPI::getAssertMode(const VNRootBD* diagram, int)
{
    return diagram == nullptr ? 0 : BDConfigSetInfo::getDebugComponent(*diagram).assertMode;
}

const char* VNRootBDAPI::getXCGSystemTargetFile(const VNRootBD* diagram)
{
    if (diagram == nullptr) {
        return nullptr;
    }
    const std::string& file = BDConfigSetInfo::getCodeGenComponent(*diagram).systemTargetFile;
    return file.empty() ? nullptr : file.c_str();
}

bool VNRootBDAPI::getEnableSchedulingChecksExportFunctionModel(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && BDConfigSetInfo::getDebugComponent(*diagram).enableSchedulingChecksExportFunctionModel;
}

int VNRootBDAPI::getUnknownTsInhSupMsg(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? 0 : diagram->getUnknownTsInhSupMsgSetting();
}

// --- graphical interface and logging

std::string VNRootBDAPI::GetMdlRefTgtTypeStr(const VNRootBD* diagram)
{
    const int type = diagram == nullptr ? 0 : diagram->getModelRefTargetType();
    switch (type) {
    case 0:
        return "NONE";
    case 1:
        return "SIM";
    case 2:
        return "CODE";
    default:
        return std::to_string(type);
    }
}

void VNRootBDAPI::setDataLoggingOverride(VNRootBD* diagram, dxArray_tag* value)
{
    std::shared_ptr<dxArray_tag> held(value, [](dxArray_tag* a) { dxDestroyArray(a); });
    if (diagram != nullptr) {
        diagram->setDataLoggingOverride(std::move(held));
    }
}

// --- simulation-target consistency

namespace {

int intOption(const VNRootBD* diagram, const char* name, int fallback) noexcept
{
    return diagram == nullptr ? fallback : vnoGetConfigSetIntPropValue(diagram->getActiveConfigSet(), name, fallback);
}

bool boolOption(const VNRootBD* diagram, const char* name, bool fallback) noexcept
{
    bool value = fallback;
    const VNConfigSet* configSet = diagram == nullptr ? nullptr : diagram->getActiveConfigSet();
    if (configSet == nullptr || !configSet->getBoolProp(name, value)) {
        return fallback;
    }
    return value;
}

} // namespace

int VNRootBDAPI::getFrameProcessingCompatibilityCheckMsg(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? 0 : BDConfigSetInfo::getDebugComponent(*diagram).frameProcessingCompatibilityMsg;
}

int VNRootBDAPI::getUseDivisionForNetSlopeComputationOpt(const VNRootBD* diagram) noexcept
{
    return intOption(diagram, "UseDivisionForNetSlopeComputation", 0);
}

int VNRootBDAPI::getProdBitPerChar(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdBitPerChar", 8); }
int VNRootBDAPI::getProdBitPerShort(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdBitPerShort", 16); }
int VNRootBDAPI::getProdBitPerInt(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdBitPerInt", 32); }
int VNRootBDAPI::getProdBitPerLong(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdBitPerLong", 32); }
int VNRootBDAPI::getProdBitPerFloat(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdBitPerFloat", 32); }
int VNRootBDAPI::getProdBitPerDouble(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdBitPerDouble", 64); }
int VNRootBDAPI::getProdBitPerPointer(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdBitPerPointer", 64); }
int VNRootBDAPI::getProdBitPerSizeT(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdBitPerSizeT", 64); }
int VNRootBDAPI::getProdBitPerPtrDiffT(const VNRootBD* diagram) noexcept
{
    return intOption(diagram, "ProdBitPerPtrDiffT", 64);
}
int VNRootBDAPI::getProdIntDivRoundTo(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdIntDivRoundTo", 1); }
int VNRootBDAPI::getProdEndianess(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdEndianess", 1); }
int VNRootBDAPI::getProdWordSize(const VNRootBD* diagram) noexcept { return intOption(diagram, "ProdWordSize", 64); }
bool VNRootBDAPI::getProdShiftRight(const VNRootBD* diagram) noexcept
{
    return boolOption(diagram, "ProdShiftRightIntArith", true);
}
int VNRootBDAPI::getProdLargestAtomicInteger(const VNRootBD* diagram) noexcept
{
    return intOption(diagram, "ProdLargestAtomicInteger", 0);
}
int VNRootBDAPI::getProdLargestAtomicFloat(const VNRootBD* diagram) noexcept
{
    return intOption(diagram, "ProdLargestAtomicFloat", 0);
}
int VNRootBDAPI::getProdBitPerLongLong(const VNRootBD* diagram) noexcept
{
    return intOption(diagram, "ProdBitPerLongLong", 64);
}
bool VNRootBDAPI::getProdLongLongMode(const VNRootBD* diagram) noexcept
{
    return boolOption(diagram, "ProdLongLongMode", false);
}

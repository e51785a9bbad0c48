/*
 * Prints facts about a model-reference build as assignment lines that a test can read back. Each
 * printer converts the diagram name to a narrow string, adds a simulation-type or block name, and
 * writes through vnPrintf without changing the diagram.
 */
#include "langblocks/mdlref_hier/MdlRefTestingPrinters.hpp"

#include "langblocks/mdlref_hier/ReferencedNormalModeModel.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

// The target type matters only for types 0 and 3, and the sub-kind only for type 3 with target 1.
// Type 3 gives "xcgMdlRefAccel" for target 1 with sub-kind 2, "xcgMdlRef" for target 2 and "xcg"
// for a target that is neither. The root must not be null, since it is read before the type is
// tested.
std::string vnGetSimTypeStrForMdlRefTesting(const VNRootBD* root, SimType simType)
{
    const int target = root->getModelRefTargetType();
    switch (simType) {
    case 0:
        return target == 1 ? "simMdlRefNormal" : "sim";
    case 1:
        return "modelApi";
    case 2:
        return "linearization";
    case 3:
        if (target == 1) {
            return root->getModelRefTargetSubKind() == 2 ? "xcgMdlRefAccel" : "xcgMdlRefNormal";
        }
        return target == 2 ? "xcgMdlRef" : "xcg";
    case 4:
        return "external";
    case -1:
        return "unknown";
    default:
        return "";
    }
}

void vnPrintMdlRefTestingVnBuildCalled(const VNRootBD* root, SimType simType)
{
    // The converted strings are kept in locals so that the pointers passed to vnPrintf stay valid
    // during the call.
    const std::string model = fl::i18n::to_string(root->getName());
    const std::string sim = vnGetSimTypeStrForMdlRefTesting(root, simType);
    vnPrintf("MdlRefTestingInfo.%s.%s.CalledVnBuildToUpdateMdlRefs = true;\n", model.c_str(), sim.c_str());
}

void vnPrintMdlRefTestingMdlRefBlkSimMode(const VNRootBD* root, const VNBlock* modelBlock)
{
    const std::string model = fl::i18n::to_string(root->getName());
    const std::string block = fl::i18n::to_string(modelBlock->getName());
    // The mode depends on the compile context at the time of the call, so the same block can print
    // differently at another moment.
    const char* mode = mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(modelBlock) ? "Normal" : "Accel";
    vnPrintf("MdlRefTestingInfo.%s.mdlRefBlks.%s.simMode = '%s'; \n ", model.c_str(), block.c_str(), mode);
}

void vnPrintMdlRefTestingNormalModeCacheInfo(const VNRootBD* root, SimType simType)
{
    const std::string model = fl::i18n::to_string(root->getName());
    const std::string sim = vnGetSimTypeStrForMdlRefTesting(root, simType);
    // An empty list stands in when there is no compiled diagram, so the count line and the loop
    // need no separate case.
    static const VNCompBD::NormalModeModelList none;
    const VNCompBD* compiled = root->getCompBD();
    const VNCompBD::NormalModeModelList& list = compiled != nullptr ? compiled->getNormalModeModels() : none;
    vnPrintf("MdlRefTestingInfo.%s.%s.NumMdlRefNormalModeInCache =  %d; \n", model.c_str(), sim.c_str(),
             static_cast<int>(list.size()));
    int k = 0;
    for (const auto& entry : list) {
        const std::string name = fl::i18n::to_string(entry->getRefBd()->getName());
        // The index is raised before it is printed: a list of two entries prints a count of 2,
        // then MdlRef{1} and MdlRef{2}.
        vnPrintf("MdlRefTestingInfo.%s.%s.MdlRef{%d} = '%s'; \n", model.c_str(), sim.c_str(), ++k, name.c_str());
    }
    vnPrintf("\n");
}

#include "langblocks/state_rw/ParamAccessorBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlockServices.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/codegen/cg/ParamEngineXCG.hpp"
#include "platform/codegen/cg/Var.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"

const std::u16string ParamAccessorBlock::mDefaultParamOwnerBlkStr;

namespace {

constexpr int kJacobianNotSupported = 5;

constexpr std::uint64_t bit(int n)
{
    return std::uint64_t{1} << n;
}

constexpr VNPrmAttribs kParamOwnerAttribs =
    VNPrmAttribs::create(bit(0), bit(2), bit(4), bit(26), bit(32), bit(33), 0);

bool isLoading(const VNRootBD* bd)
{
    const vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(bd);
    return record != nullptr && record->isLoading();
}

[[noreturn]] void internalError(const VNBlock* block, const char* what)
{
    block->CreateDiagnosticAndThrow(Vantric::General::InternalError(what), "");
}

} // namespace

// ---- parameter lists --------------------------------------------------------------------------------

ParamAccessorBlkPrmDescs::ParamAccessorBlkPrmDescs()
    : mParamOwner(std::make_shared<VNStringPrmDesc>(
          "ParameterOwnerBlock", nullptr, 0, nullptr,
          vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::StateOwnerBlock>()), kParamOwnerAttribs, "",
          nullptr, PARAM_CATEGORY_BLOCK_DIALOG))
{
    addPrmDesc(mParamOwner.get());
}

ParamAccessorBlkPrmDescs::~ParamAccessorBlkPrmDescs() = default;

void ParamAccessorBlkPrmDescs::setDefaultGrPrmValues(ParamAccessorBlock* block)
{
    block->setGrParamValue(PRM_PARAMETER_OWNER_BLOCK, ParamAccessorBlock::mDefaultParamOwnerBlkStr);
}

const char* ParamAccessorBlkPrmDescs::getHelpKey() const
{
    return "";
}

void ParamAccessorBlkPrmDescs::regBlockDialog(ParamAccessorBlock* block)
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

void ParamAccessorBlkPrmDescs::setStaticDialogInfo(ParamAccessorBlock* block)
{
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, getHelpKey());
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
}

void ParamAccessorBlkPrmDescs::setDynamicDialogInfo(ParamAccessorBlock* block)
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getNumPrmDescs());
    if (info == nullptr) {
        block->ReportWarning(vnsvCreateOutOfMemoryDiagnostic());
        return;
    }
    block->setGrDynamicInfo(info);
}

ParamReadBlkPrmDescs* ParamReadBlkPrmDescs::mpParamReadBlkPrmDescs = nullptr;

ParamReadBlkPrmDescs* ParamReadBlkPrmDescs::getInstance()
{
    if (mpParamReadBlkPrmDescs == nullptr) {
        mpParamReadBlkPrmDescs = new ParamReadBlkPrmDescs(); // kept for the process
    }
    return mpParamReadBlkPrmDescs;
}

vnsvStringOrID ParamReadBlkPrmDescs::getBlockDescription() const
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_PARAM_READ>());
}

ParamWriteBlkPrmDescs* ParamWriteBlkPrmDescs::mpParamWriteBlkPrmDescs = nullptr;

ParamWriteBlkPrmDescs* ParamWriteBlkPrmDescs::getInstance()
{
    if (mpParamWriteBlkPrmDescs == nullptr) {
        mpParamWriteBlkPrmDescs = new ParamWriteBlkPrmDescs(); // kept for the process
    }
    return mpParamWriteBlkPrmDescs;
}

vnsvStringOrID ParamWriteBlkPrmDescs::getBlockDescription() const
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_PARAM_WRITE>());
}

// ---- the common block -------------------------------------------------------------------------------

ParamAccessorBlock::ParamAccessorBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

ParamAccessorBlock::ParamAccessorBlock(const ParamAccessorBlock& other) : VNBlock(other) {}

ParamAccessorBlock::~ParamAccessorBlock() = default;

void ParamAccessorBlock::configureDefaultBlock(ParamAccessorBlock* block, const std::u16string& name, int numInputs,
                                               int numOutputs, std::uint32_t typeFlags)
{
    block->setGrName(name);
    block->setGrNumInputPorts(numInputs, nullptr, numInputs);
    block->setGrNumOutputPorts(numOutputs, nullptr);
    block->getPrmDescs()->regBlockDialog(block);
    const std::uint64_t attribs = block->getAttribWord() & ~(bit(1) | bit(16) | bit(17));
    block->setAttribWord(attribs | bit(1) | bit(16));
    block->setBlockTypeFlag(typeFlags, true);
    VNBlockIcon::registerBlockIconFromResource(
        block->getBlockIconKey(),
        fl::filesystem::get_install_path() + u"/toolbox/vantric/vantric/resources/ParamAccessIcon.svg", {});
}

void ParamAccessorBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    blk_frame_and_fill_icon(window, rect);
    blk_wm_MoveTo(window, static_cast<std::int16_t>(h_center(*rect)), static_cast<std::int16_t>(v_center(*rect) - 1));
    blk_wm_SetTextAlignment(window, 1, 2);
    dxFont* font = getGrFont();
    font->setName(u"Times New Roman");
    font->setAngle(1);
    font->setWeight(1);
    blk_SetWindowFont(window, font);
    blk_wm_DrawString(window, u"p");
}

void ParamAccessorBlock::DoPostPropagationTasks()
{
    setJacobianFlag(kJacobianNotSupported,
                    vnsvGetMessageFromMessageIDAsStdString(Vantric::blocks::StateAccessorBlockJacobianNotSupported(), true));
}

void ParamAccessorBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    // Having no owner is allowed. What the lookup finds is kept as the owner handle: while loading
    // (and for a link) the path decides, and afterwards the block keeps the owner it was loaded with.
    mParamOwnerHandle = findParamOwnerBlock(VNRootBlockPlatformInfo::getGrBlockDiagram(this));
}

void ParamAccessorBlock::setDefaultCompiledPortDataTypeFcn()
{
    VNBlock::setDefaultCompiledPortDataTypeFcn();
}

void ParamAccessorBlock::setDefaultCompiledPortComplexSignalsFcn()
{
    VNBlock::setDefaultCompiledPortComplexSignalsFcn();
}

const char* ParamAccessorBlock::getDialogController() const
{
    return "Vantric.UIFSource_ParamRW";
}

std::string ParamAccessorBlock::getBlockIconKey() const
{
    return "BlockIcon.ParamAccessIcon";
}

double ParamAccessorBlock::findParamOwnerBlock(const VNRootBD* bd) const
{
    const VNBlock* owner = nullptr;
    if ((bd != nullptr && isLoading(bd)) || BlockIsImplicitLink(this)) {
        std::u16string path = getPrmDescs()->getParamOwnerPrmDesc()->getUStringValue(
            const_cast<ParamAccessorBlock*>(this), ParamAccessorBlkPrmDescs::PRM_PARAMETER_OWNER_BLOCK);
        const std::size_t slash = path.find(u'/');
        if (bd != nullptr && slash != std::u16string::npos) {
            path = bd->getName() + path.substr(slash);
        }
        VNBlock* found = nullptr;
        if (vnsvDiagnosticImpl* diagnostic = VNBlockServices::of(this).getBlockByFullPath(path, found)) {
            vnsvDiscardDiagnostic(diagnostic);
            found = nullptr;
        }
        owner = found;
    } else if (mParamOwnerHandle != 0.0) {
        owner = VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(mParamOwnerHandle);
    }
    return owner == nullptr ? 0.0 : owner->getHandle();
}

// ---- execution blocks ------------------------------------------------------------------------------

ParamAccessorExecBlock::~ParamAccessorExecBlock() = default;

vnRunTimeParamAccess& ParamAccessorExecBlock::access() const
{
    if (mAccess == nullptr) {
        internalError(getOwningBlock(), "ParamAccessorExecBlock: no run-time parameter access object attached");
    }
    return *mAccess;
}

ParamReadExecBlock::~ParamReadExecBlock() = default;

void ParamReadExecBlock::Output(int)
{
    access().read(this);
}

ParamWriteExecBlock::~ParamWriteExecBlock() = default;

void ParamWriteExecBlock::Output(int)
{
    access().write(this);
}

// ---- code constructors ------------------------------------------------------------------------------

XCGCGParamRead::XCGCGParamRead(SFun_Block_Impl* impl) : mImpl(impl, this) {}

XCGCGParamRead::~XCGCGParamRead() = default;

void XCGCGParamRead::cgOutput()
{
    if (SFun_Block_getBlock(mImpl.get()) == nullptr) {
        XCG::raiseLastError();
    }
    // The Reader's value comes from the parameter's own variable: nothing to emit.
}

XCGCGParamWrite::XCGCGParamWrite(SFun_Block_Impl* impl) : mImpl(impl, this) {}

XCGCGParamWrite::~XCGCGParamWrite() = default;

void XCGCGParamWrite::cgOutput()
{
    auto* writer = static_cast<ParamAccessorBlock*>(SFun_Block_getBlock(mImpl.get()));
    if (writer == nullptr) {
        XCG::raiseLastError();
    }
    const vnEvaledDlgPrm* edp = writer->getGrEDP(writer->getPrmDescs()->getParamOwnerPrmDesc());
    const vnParam_tag* param = gast_TermWSParamForXCG(edp);
    CG::Var* target = gsp_dataConnectorVar(param);
    if (target == nullptr) {
        target = gsp_cgVar(param);
    }
    XCGCG::XCGCGCtx* context = SFun_Block_xcgcgCtx(mImpl.get());
    auto* blockIf = context == nullptr ? nullptr : static_cast<XCGCG::CGIR_Block_IF*>(context->getBlock());
    if (blockIf == nullptr) {
        xcgcg_assertion_failed(__FILE__, __LINE__, "current code-generation block");
        return;
    }
    if (target == nullptr) {
        // An owner parameter without a variable: nothing can be written, and guessing one would
        // produce wrong code.
        internalError(writer, "XCGCGParamWrite: the owner's parameter has no variable in generated code");
    }
    XCGCG::IRNode* input = blockIf->getInputVar(0);
    if (input == nullptr) {
        input = context->getInputExpr(0);
    }
    context->assign(target, input);
}

// ---- the two blocks ---------------------------------------------------------------------------------

VNBlock* ParamReadBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string blockName(u"Parameter Reader");
    auto block = std::make_unique<ParamReadBlock>(context);
    configureDefaultBlock(block.get(), blockName, 0, 1, 1U << 14);
    return block.release();
}

ParamReadBlock::ParamReadBlock(VnBlockContext* context) : ParamAccessorBlock(PARAMREADER_BLOCK, context) {}

ParamReadBlock::ParamReadBlock(const ParamReadBlock* other) : ParamAccessorBlock(*other) {}

ParamReadBlock::~ParamReadBlock() = default;

VNExecBlock* ParamReadBlock::CreateExecutionBlock()
{
    return new ParamReadExecBlock(this);
}

VNBlock* ParamReadBlock::Clone() const
{
    return new ParamReadBlock(this);
}

void ParamReadBlock::XCGCG(void* context)
{
    XCG::construct_code_for_builtin_block<XCGCGParamRead>(nullptr, static_cast<XCG::BuilderContext*>(context));
}

void ParamReadBlock::InitOrCheckPreCompileData()
{
    setPreCompOutputPortDimensionsMode(0, 0);
    setPreCompOutputPortFrameData(0, 0);
    setPreCompOutputPortDims(0, VnDims::DYN_DIMS);
    setPreCompOutputPortDataType(0, -1);
    setPreCompOutputPortComplexSignal(0, -1);
    setPreCompNDSignalCompliant(true);
}

void ParamReadBlock::setDefaultCompPortDimsFcn()
{
    VNBlock::setDefaultCompPortDimsFcn();
}

ParamAccessorBlkPrmDescs* ParamReadBlock::getPrmDescs() const
{
    return ParamReadBlkPrmDescs::getInstance();
}

VNBlock* ParamWriteBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string blockName(u"Parameter Writer");
    auto block = std::make_unique<ParamWriteBlock>(context);
    configureDefaultBlock(block.get(), blockName, 1, 0, (1U << 14) | (1U << 1));
    return block.release();
}

ParamWriteBlock::ParamWriteBlock(VnBlockContext* context) : ParamAccessorBlock(PARAMWRITER_BLOCK, context) {}

ParamWriteBlock::ParamWriteBlock(const ParamWriteBlock* other) : ParamAccessorBlock(*other) {}

ParamWriteBlock::~ParamWriteBlock() = default;

VNExecBlock* ParamWriteBlock::CreateExecutionBlock()
{
    return new ParamWriteExecBlock(this);
}

VNBlock* ParamWriteBlock::Clone() const
{
    return new ParamWriteBlock(this);
}

void ParamWriteBlock::XCGCG(void* context)
{
    XCG::construct_code_for_builtin_block<XCGCGParamWrite>(nullptr, static_cast<XCG::BuilderContext*>(context));
}

void ParamWriteBlock::InitOrCheckPreCompileData()
{
    setPreCompDirectFeedthrough(true);
    setPreCompDisableInputScalarExpansion(true);
    setPreCompInputPortDimensionsMode(0, 0);
    setPreCompInputPortFrameData(0, 0);
    setPreCompInputPortDims(0, VnDims::DYN_DIMS);
    setPreCompInputPortDataType(0, -1);
    setPreCompInputPortComplexSignal(0, -1);
    setPreCompNDSignalCompliant(true);
}

ParamAccessorBlkPrmDescs* ParamWriteBlock::getPrmDescs() const
{
    return ParamWriteBlkPrmDescs::getInstance();
}

VN_FILE_STATICS();

#include "langblocks/domain/DomainBlockBase.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/message/SFcnMessageAPI.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Domain.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/RunTimeElementPtr.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnuConnectionPorts.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cctype>

VN_FILE_STATICS();

VN_DEFINE_FEATURE(NewDESAnimation, "Animation delay for entity move transactions in New Discrete Event Simulator",
                  "domain/DomainBlockBase", "Vantric Event Semantics", 0, 0, nullptr);

namespace {

constexpr int kVirtualSubsystem = 2;
constexpr int kAtomicSubsystem = 3;
constexpr int kFcnCallSubsystem = 7;
constexpr int kUnsetBlockPriority = 2147483647;

const SubsystemBlock* asSubsystem(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK ? dynamic_cast<const SubsystemBlock*>(block)
                                                                        : nullptr;
}

int subsystemKind(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem == nullptr ? -1 : subsystem->getSubsystemType();
}

// The owner subsystem of the graph holding the block (null at the root).
const VNBlock* ownerOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

const VNRootBD* diagramOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getBlockDiagram();
}

// A chart stands for its S-function block in message queries.
VNBlock* messageBlockOf(VNBlock* block)
{
    if (BlockIsQuillan(block)) {
        return const_cast<VNBlock*>(GetQuillanSFcnBlock(block));
    }
    return block;
}

std::string withoutWhitespace(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

// ---- forwarders ------------------------------------------------------------------------------------

int DomainBlockBase::GetActPortsConnectedToConnPort(vnPort* connPort, std::vector<vnPort*>& ports) const
{
    return VnGrClasses::GetVNContext().getActPortsConnectedToConnPort(this, connPort, &ports);
}

bool DomainBlockBase::IsVantricFunction(const VNBlock* block)
{
    return VnFcnCallUtil::IsVantricFunctionContainedBlock(block, -1, nullptr);
}

bool DomainBlockBase::IsInsertedInitBlkForVantricFunctionConnections(const VNBlock* block)
{
    return VnFcnCallUtil::IsInsertedInitBlkForVantricFunctionConnections(block);
}

bool DomainBlockBase::CheckAtomicWithPeriodicTs(const VNBlock* block)
{
    return SubsystemBlock::IsAtomicSSWithPeriodicRate(block);
}

bool DomainBlockBase::IsQuillanOrEDX(const VNBlock* block)
{
    return BlockIsQuillan(block);
}

VNBlock* DomainBlockBase::HandleToBlock(double handle)
{
    return VNBlock::Handle2Block(handle);
}

bool DomainBlockBase::IsFCCalledInputPort(const VNBlock* block, int port)
{
    return VnFcnCallUtil::IsFCCalledInputPort(block, port);
}

VNBlock* DomainBlockBase::GetParentQuillanChart(const VNBlock* block)
{
    return BlockGetParentQuillanChart(block);
}

const VNBlock* DomainBlockBase::GetSFcnBlockForQuillanChart(const VNBlock* block)
{
    return FindQuillanSFcnBlockForQuillanSubsystem(block);
}

bool DomainBlockBase::IsVariantSubsystem(const VNBlock* subsystem)
{
    const SubsystemBlock* s = asSubsystem(subsystem);
    return s != nullptr && s->IsVariantSubsystem();
}

void* DomainBlockBase::GetElRealPtr(VNExecBlock* execBlock, int port, int element)
{
    return U_GetElRealPtr(execBlock, port, element);
}

int DomainBlockBase::GetGrConnectedPortsForConnPort(const vnPort* port, Set_tag* ports)
{
    return vnuGetGraphicalConnectionPorts(port, ports);
}

vnsvDiagnosticImpl* DomainBlockBase::BlockEvalParams(VNBlock* block)
{
    return VnGrClasses::GetVNContext().evalBlockParams(block, true);
}

int DomainBlockBase::RegisterValidBusObject(const VNBlock* block, const std::string& busName, int* status)
{
    return VnGrClasses::GetVNContext().registerValidBusObject(block, busName, status, 1, 0, 1);
}

vnsvDiagnosticImpl* DomainBlockBase::TokenizeVantricFunctionPrototype(const std::string* prototype,
                                                                      VnFcnCallArgSpecs* specs, const VNBlock* block)
{
    return VnFcnCallUtil::TokenizeVantricFunctionPrototype(prototype, specs, block);
}

std::string DomainBlockBase::CreatePrototypeFromSpecs(std::string functionName, const VnFcnCallArgSpecs* specs)
{
    return VnFcnCallUtil::CreatePrototypeFromSpecs(std::move(functionName), specs);
}

int DomainBlockBase::RegisterBusDataType(VNTypeSys::DataTypeTable* table, const std::string& name,
                                         VNTypeSys::DataTypeSource source, const char* text)
{
    return table->registerBusDataType(name, source, text);
}

int DomainBlockBase::GetDTypeIdFromNumericDxArray(const VNRootBD* diagram, const dxArray_tag* array, int* dataType)
{
    return VnGrClasses::GetVNContext().getDTypeIdFromNumericDxArray(diagram, array, dataType);
}

void* DomainBlockBase::GetImage(const std::string& name) const
{
    return VnGrClasses::GetVNContext().getBlockImage(name, unnamed46a());
}

// ---- queries ---------------------------------------------------------------------------------------

bool DomainBlockBase::IsFcnCallSubsystem(const VNBlock* block)
{
    return subsystemKind(block) == kFcnCallSubsystem;
}

bool DomainBlockBase::IsAtomicSubsystem(const VNBlock* block)
{
    return subsystemKind(block) == kAtomicSubsystem;
}

bool DomainBlockBase::IsCondExecSubsystem(const VNBlock* block)
{
    return block != nullptr && IsCondExecSystem(block->getGraph());
}

int DomainBlockBase::GetBlockSortedOrderIndex(const VNBlock* block)
{
    return block->getCompSortedOrderIndex();
}

VNBlock* DomainBlockBase::GetNonVirtualParentSS(const VNBlock* block)
{
    for (const VNBlock* owner = ownerOf(block); owner != nullptr; owner = ownerOf(owner)) {
        if (subsystemKind(owner) != kVirtualSubsystem) {
            return const_cast<VNBlock*>(owner);
        }
    }
    return nullptr;
}

VNBlock* DomainBlockBase::GetNonVirtualOrVariantParentSS(const VNBlock* block)
{
    for (const VNBlock* owner = ownerOf(block); owner != nullptr; owner = ownerOf(owner)) {
        if (subsystemKind(owner) != kVirtualSubsystem || IsVariantSubsystem(owner)) {
            return const_cast<VNBlock*>(owner);
        }
    }
    return nullptr;
}

bool DomainBlockBase::IsForEachSubsystem(const VNBlock* block)
{
    return VNImplicitIterSSUtil::IsForEachSS(block) || VNImplicitIterSSUtil::IsImplicitIterSS(block);
}

bool DomainBlockBase::IsDesChart(const VNBlock* block)
{
    if (!BlockIsQuillan(block)) {
        return false;
    }
    dxArray* args[2] = {dxCreateString("is_des_chart_block"), dxCreateDoubleScalar(block->getHandle())};
    dxArray* result[1] = {nullptr};
    const int failed = inCallFcnWithTrap(1, result, 2, args, "qnprivate");
    const bool isDes = failed == 0 && result[0] != nullptr && !dxIsEmpty(result[0]) &&
                       dxGetNumberOfElements(result[0]) == 1 && dxGetScalar(result[0]) > 0.0;
    dxDestroyArray(args[0]);
    dxDestroyArray(args[1]);
    dxDestroyArray(result[0]);
    return isDes;
}

vnmsg::SFcnReceiveIntrf* DomainBlockBase::SFcnGetRxMsgAPI(VNBlock* block)
{
    return ::SFcnGetRxMsgAPI(messageBlockOf(block));
}

vnmsg::LocalQueueIntrf* DomainBlockBase::SFcnGetLocalQueueMsgAPI(VNBlock* block)
{
    return ::SFcnGetLocalQueueMsgAPI(messageBlockOf(block));
}

int DomainBlockBase::GetTIDForInputPort(const VNBlock* block, int port)
{
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    return context.getTIDForSampleTime(diagramOf(block), context.getCompiledInputPortSampleTime(block, port));
}

int DomainBlockBase::GetTIDForOutputPort(const VNBlock* block, int port)
{
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    return context.getTIDForSampleTime(diagramOf(block), context.getCompiledOutputPortSampleTime(block, port, 0));
}

int DomainBlockBase::GetTIDForInputPort(int port) const
{
    return GetTIDForInputPort(this, port);
}

int DomainBlockBase::GetTIDForOutputPort(int port) const
{
    return GetTIDForOutputPort(this, port);
}

void* DomainBlockBase::GetVoidInputForSubsystem(const VNBlock* block, int port, int element)
{
    const VneCompilerData* data = block->getBlockType() == INPORTSHADOW_BLOCK
                                      ? VNCompBlockPlatformInfo::getCompCompilerDataForInputShadow(block)
                                      : VNCompBlockPlatformInfo::getCompCompilerData(block);
    if (data == nullptr || port < 0 || port >= data->getNumInputs()) {
        return nullptr;
    }
    int total = 0;
    for (const VneActSrc& region : data->getActSrcs(port)) {
        total += region.getWidth();
        if (element < total) {
            const int offset = element - (total - region.getWidth()) + region.getStart();
            return VnGrClasses::GetVNContext().getSignalElementAddress(
                diagramOf(block), region.getBlock(), region.getPort(), static_cast<std::int16_t>(region.hasBusSelection()),
                region.getThirdAttribute(), offset, block->getCompInputPortDataType(port), 0);
        }
    }
    return nullptr;
}

void* DomainBlockBase::GetVoidOutputForSubsystem(const VNBlock* subsystem, int outport, int element)
{
    const SubsystemBlock* s = asSubsystem(subsystem);
    const VNBlock* out = s == nullptr ? nullptr : s->getOutportBlock(outport);
    if (out == nullptr) {
        return nullptr;
    }
    const VneCompilerData* data = VNCompBlockPlatformInfo::getCompCompilerData(out);
    const VneBlockPort feeder = data == nullptr ? VneBlockPort{} : data->getSrc(0);
    const vnPort* port = feeder.block == nullptr ? nullptr : feeder.block->getGrOutputPort(feeder.port);
    return U_RealPtrFromActSrcCache(port, element, out->getCompInputPortDataType(0));
}

int DomainBlockBase::RenderImageOnBlock(WinRec_tag* window, const char* imageName, const krrect* rect, bool flag,
                                        IconLocationType location) const
{
    void* image = GetImage(imageName == nullptr ? std::string() : std::string(imageName));
    if (image != nullptr) {
        return VnGrClasses::GetVNContext().drawImageOnBlock(this, rect, image, flag, static_cast<int>(location),
                                                           window);
    }
    blk_wm_SetTextAlignment(window, 1, 2);
    blk_wm_MoveTo(window, h_center(rect), v_center(rect));
    blk_wm_DrawString(window, getBlockTypeName().ustring());
    blk_wm_SetTextAlignment(window, 0, 3);
    return 0;
}

int DomainBlockBase::CheckEventPriorityAgainstVNBlockPriority() const
{
    if (!hasEventPriority()) {
        return 0;
    }
    const std::int32_t eventPriority = getEventPriority();
    if (eventPriority == kNoEventPriority || getGrPriority() == kUnsetBlockPriority) {
        return 0;
    }
    vnsvReportAsWarning(vnsvCreateDiagnostic(
        Vantric::Domain::UseEventPriorityInsteadOfBlockPriority(getFullPath(), eventPriority, getGrPriority()), ""));
    return 0;
}

// ---- prototype check -------------------------------------------------------------------------------

int DomainBlockBase::CheckFunction(const std::string& prototypes, std::vector<tFunctionInfo>& functions,
                                   std::string* badPrototype, std::string* functionInfo)
{
    int result = 1;
    std::size_t from = 0;
    while (from <= prototypes.size()) {
        const std::size_t semicolon = prototypes.find(';', from);
        const std::size_t end = semicolon == std::string::npos ? prototypes.size() : semicolon;
        const std::string segment = withoutWhitespace(prototypes.substr(from, end - from));
        from = end + 1;
        if (segment.empty()) {
            if (semicolon == std::string::npos) {
                break;
            }
            continue;
        }
        const std::size_t equals = segment.find('=');
        const std::size_t nameStart = equals == std::string::npos ? 0 : equals + 1;
        const std::size_t paren = segment.find('(', nameStart);
        std::string name = segment.substr(nameStart, paren == std::string::npos ? std::string::npos : paren - nameStart);
        std::string scope;
        if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) {
            scope = name.substr(0, dot);
            name = name.substr(dot + 1);
        }
        if (badPrototype != nullptr) {
            badPrototype->clear();
        }
        if (functionInfo != nullptr) {
            functionInfo->clear();
        }
        for (tFunctionInfo& f : functions) {
            f.prototype = withoutWhitespace(f.prototype);
            if (name != f.functionName) {
                if (result == 0) {
                    result = 1;
                }
                continue;
            }
            std::string scoped = f.prototype;
            if (f.isScoped) {
                // The name must occur in its own prototype: std::out_of_range otherwise.
                scoped.insert(f.prototype.find(f.functionName), f.scopeName + ".");
            }
            if (segment == f.prototype || segment == scoped) {
                result = 0;
                break;
            }
            if (scope == f.scopeName || (scope.empty() && f.isScoped)) {
                result = 2;
                if (functionInfo != nullptr) {
                    *functionInfo = f.prototype;
                }
                break;
            }
            if (functionInfo != nullptr) {
                *functionInfo = f.prototype;
            }
            result = 3;
        }
        if (result == 1 && scope.empty() && functionInfo != nullptr) {
            *functionInfo = segment;
        }
        if (result != 0) {
            if (badPrototype != nullptr) {
                *badPrototype = segment;
            }
            return result;
        }
        if (semicolon == std::string::npos) {
            break;
        }
    }
    return result;
}

int opAssign(int value)
{
    return value + 7000;
}

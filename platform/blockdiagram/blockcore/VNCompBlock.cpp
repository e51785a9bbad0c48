#include "platform/blockdiagram/blockcore/VNCompBlock.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDimsRules.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <stdexcept>
#include <string>

namespace {

int aliasedThru(const VNTypeSys::DataTypeTable* table, int dataType)
{
    if (dataType == -1 || dataType == VN_DTYPE_NONE || table == nullptr) {
        return dataType;
    }
    return table->getDataTypeAliasedThruTo(dataType);
}

} // namespace

void VNCompBlock::throwNoSuchPort(bool input, int index)
{
    throw std::out_of_range(std::string(input ? "input" : "output") + " port " + std::to_string(index) +
                            " does not exist");
}

VNCompBlock::VNCompBlock() : mSamplingInfo(std::make_unique<BlockSamplingInfo>()) {}

VNCompBlock::VNCompBlock(const VNCompBlock& other)
    : VNRootBlock(other), mBaseTypesOnly(other.mBaseTypesOnly), mSamplingInfo(std::make_unique<BlockSamplingInfo>())
{
}

VNCompBlock::~VNCompBlock() = default;

void VNCompBlock::resetCompiledData()
{
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        getGrInputPort(i)->comp() = VNCompPortRecord();
    }
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        getGrOutputPort(i)->comp() = VNCompPortRecord();
    }
    mCompFlags = 0;
    mCompFlags2 = 0;
    mCompilerData = nullptr;
    mOwnerSystem = nullptr;
    mOwnerSystemKey = 0;
    mSimBlockIndex = -1;
    *mSamplingInfo = BlockSamplingInfo();
    mJacobianConfig = 0;
    mJacobianFlag = 0;
    mJacobianFlagText.clear();
    mForceEmitLevel = 0;
}

namespace {

void setAttribBit(VNCompPortRecord& record, int bit, bool on)
{
    const std::uint64_t mask = std::uint64_t{1} << bit;
    record.attribWord = on ? (record.attribWord | mask) : (record.attribWord & ~mask);
}

} // namespace

void VNCompBlock::setCompInputPortAttribBit(int bit, int port, bool on)
{
    setAttribBit(getCompInputPortRecord(port), bit, on);
}

void VNCompBlock::setCompOutputPortAttribBit(int bit, int port, bool on)
{
    setAttribBit(getCompOutputPortRecord(port), bit, on);
}

void VNCompBlock::setCompInputPortDataType(int port, int dataType)
{
    getCompInputPortRecord(port).storeDataType(dataType);
}

void VNCompBlock::setCompOutputPortDataType(int port, int dataType)
{
    getCompOutputPortRecord(port).storeDataType(dataType);
}

void VNCompBlock::setCompInputPortSymbolicDims(int port, int id)
{
    getCompInputPortRecord(port).storeSymbolicDims(id);
}

void VNCompBlock::setCompOutputPortSymbolicDims(int port, int id)
{
    getCompOutputPortRecord(port).storeSymbolicDims(id);
}

void VNCompBlock::setCompInputPortUnit(int port, int unit)
{
    getCompInputPortRecord(port).storeUnit(unit);
}

void VNCompBlock::setCompOutputPortUnit(int port, int unit)
{
    getCompOutputPortRecord(port).storeUnit(unit);
}

int VNCompBlock::getCompInputPortDimensionsMode(int port) const
{
    return getCompInputPortRecord(port).dimensionsMode;
}

void VNCompBlock::setCompInputPortDimensionsMode(int port, const VnPropagatedInfo<DimensionsMode_T>* mode)
{
    VNCompPortRecord& r = getCompInputPortRecord(port);
    if (mode != nullptr) {
        r.dimensionsMode = mode->value.mode;
    }
}

int VNCompBlock::getCompInputPortSamplingMode(int port) const
{
    return getCompInputPortRecord(port).samplingMode;
}

void VNCompBlock::setCompInputPortSamplingMode(int port, const VnPropagatedInfo<int>* mode)
{
    VNCompPortRecord& r = getCompInputPortRecord(port);
    if (mode != nullptr) {
        r.samplingMode = mode->value;
    }
}

void VNCompBlock::setCompOutputPortSamplingMode(int port, const VnPropagatedInfo<int>* mode)
{
    VNCompPortRecord& r = getCompOutputPortRecord(port);
    if (mode != nullptr) {
        r.samplingMode = mode->value;
    }
}

bool VNCompBlock::getCompContigInputRequired(int port) const
{
    return getCompInputPortRecord(port).testFlag(VNCompPortRecord::CONTIG_INPUT_REQUIRED);
}

void VNCompBlock::setCompContigInputRequired(int port, bool on)
{
    getCompInputPortRecord(port).setFlag(VNCompPortRecord::CONTIG_INPUT_REQUIRED, on);
}

void VNCompBlock::setCompInputPortComplexSignal(int port, int complexity)
{
    getCompInputPortRecord(port).setComplexity(complexity);
}

void VNCompBlock::setCompOutputPortComplexSignal(int port, int complexity)
{
    getCompOutputPortRecord(port).setComplexity(complexity);
}

const VnDims& VNCompBlock::getCompInputPortDims(int port) const
{
    return getCompInputPortRecord(port).dims;
}

const VnDims& VNCompBlock::getCompOutputPortDims(int port) const
{
    return getCompOutputPortRecord(port).dims;
}

void VNCompBlock::setCompInputPortDims(int port, const VnDims& dims)
{
    getCompInputPortRecord(port).dims = dims;
}

void VNCompBlock::setCompOutputPortDims(int port, const VnDims& dims)
{
    getCompOutputPortRecord(port).dims = dims;
}

int VNCompBlock::getCompInputPortAliasedThruDataType(int port) const
{
    return aliasedThru(getGrDataTypeTable(), getCompInputPortDataType(port));
}

int VNCompBlock::getCompOutputPortAliasedThruDataType(int port) const
{
    return aliasedThru(getGrDataTypeTable(), getCompOutputPortDataType(port));
}

bool VNCompBlock::getCompAllElsFcnCalls(int port) const
{
    return getCompOutputPortRecord(port).testFlag(VNCompPortRecord::ALL_ELS_FCN_CALLS);
}

void VNCompBlock::setCompAllElsFcnCalls(int port, bool on)
{
    getCompOutputPortRecord(port).setFlag(VNCompPortRecord::ALL_ELS_FCN_CALLS, on);
}

void VNCompBlock::setCompNumDWork(int n)
{
    mDWorks.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
}

VNCompBlock::DWork& VNCompBlock::getCompDWork(int i)
{
    return mDWorks.at(static_cast<std::size_t>(i));
}

const VNCompBlock::DWork& VNCompBlock::getCompDWork(int i) const
{
    return mDWorks.at(static_cast<std::size_t>(i));
}

const std::string& VNCompBlock::getCompDWorkName(int i) const
{
    static const std::string none;
    return i >= 0 && i < getCompNumDWork() ? mDWorks[static_cast<std::size_t>(i)].name : none;
}

namespace {
int gDWorkNamingsBeforeFailure = -1;
}

void VNCompBlock::failDWorkNaming(int succeedingFirst) noexcept
{
    gDWorkNamingsBeforeFailure = succeedingFirst;
}

void VNCompBlock::setCompDWorkName(int i, const std::string& name)
{
    DWork& w = getCompDWork(i);
    if (gDWorkNamingsBeforeFailure == 0) {
        gDWorkNamingsBeforeFailure = -1;
        throw fl::except::bad_alloc();
    }
    if (gDWorkNamingsBeforeFailure > 0) {
        --gDWorkNamingsBeforeFailure;
    }
    w.name = name;
}

void VNCompBlock::setCompDWorkInfo(int i, int width, int dataType, int complexity)
{
    DWork& w = getCompDWork(i);
    w.dims = VnDims(width);
    w.dataType = dataType;
    w.complexity = complexity;
}

void VNCompBlock::setCompDWorkXCGProperties(int i, const std::string& identifier, bool resolveIdentifier,
                                            int storageClass, const std::string& typeQualifier)
{
    DWork& w = getCompDWork(i);
    w.cgIdentifier = identifier;
    w.resolveIdentifier = resolveIdentifier;
    w.storageClass = storageClass;
    w.typeQualifier = typeQualifier;
}

bool VNCompBlock::QuerySimStatusSetting(int setting, bool flag) const
{
    const VNBlock* self = static_cast<const VNBlock*>(this);
    VnBlockContext* context = self->getBlockContext();
    return context != nullptr && context->querySimStatusSetting(self, setting, flag);
}

void VNCompBlock::setCompOutputPortDefinedDimsDependRules(int port, std::shared_ptr<const VnDimsRules> rules)
{
    (void)getCompOutputPortRecord(port); // an unknown port throws
    if (static_cast<std::size_t>(port) >= mDefinedDimsRules.size()) {
        mDefinedDimsRules.resize(static_cast<std::size_t>(port) + 1);
    }
    mDefinedDimsRules[static_cast<std::size_t>(port)] = std::move(rules);
}

const VnDimsRules* VNCompBlock::getCompOutputPortDefinedDimsDependRules(int port) const noexcept
{
    return port < 0 || static_cast<std::size_t>(port) >= mDefinedDimsRules.size()
               ? nullptr
               : mDefinedDimsRules[static_cast<std::size_t>(port)].get();
}

std::size_t VNCompBlock::getCompOutputPortElementSize(int port) const
{
    return vnuDataTypeElementSize(getCompOutputPortDataType(port));
}

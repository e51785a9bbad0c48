#pragma once
// The base class of logging blocks whose inputs may be buses.
//
// It fixes how such a block meets the engine: one input port by default and no outputs; inputs that
// take any dimensions, data type and complexity until propagation settles them; bus inputs expanded
// by the engine (only the first input takes a bus, and only when it is the block's only input);
// every input read from contiguous memory; the rate registered per input port and for the block;
// and one "linear interpolation" flag per input port, taken from the logging service of the block's
// engine context after propagation.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <cstdint>
#include <string>
#include <vector>

class VnSigHierInfo;

namespace vng_blk {

class VN_EXPORT BusLoggingBlock : public VNBlock {
public:
    BusLoggingBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    BusLoggingBlock(InternalBlockTypeEnum type, bool flag, VnBlockContext* context);
    // A copy of the block base; the interpolation flags are not copied.
    explicit BusLoggingBlock(const BusLoggingBlock* other);
    BusLoggingBlock(const BusLoggingBlock* other, bool flag);
    ~BusLoggingBlock() override;

    // The block-base attributes every logging block has (each constructor sets them).
    void init();
    // A new block's ports: one input, no output.
    void configureDefaultBlock();

    // ---- block base operations ----------------------------------------------------------------
    void InitGrSigHierAndBusTypePropInfo() override;
    void DoPostPropagationTasks() override;
    void InitOrCheckPreCompileData() override;
    void setCompInputPortDataTypeFcn(int port, int dataType) override;
    void setDefaultCompiledPortDataTypeFcn() override;
    void setCompInputPortSymbolicDimsFcn(int port, int id) override;
    void setCompInputPortComplexSignalFcn(int port, int complexity) override;
    void setDefaultCompiledPortComplexSignalsFcn() override;
    void setCompInputPortDimsFcn(int port, const VnDims& dims) override;
    void setCompInputPortDimensionsModeFcn(int port, const VnPropagatedInfo<DimensionsMode_T>* mode) override;
    void setCompInputPortSamplingModeFcn(int port, const VnPropagatedInfo<int>* mode) override;
    void initSampleTimes() override;
    void setCompInputPortTsFcn(int port, const SampleTimeHandle& rate) override;
    void getBusInportsFcn(int** ports, int* count) const override;
    int getBusExpansionPolicy() const override;
    int parameterizeBusExpandedBlock(VNBlock* first, VNBlock* second, const VnSigHierInfoIter* it) override;

    // ---- what a logging block answers -----------------------------------------------------------
    virtual bool areBusesSupported() const;
    virtual bool isNeverFixedInMinorStep() = 0;
    // Receives what the data-type service tells of a bus the engine expands into the inputs.
    virtual void setExpandedBusInfo(const VnSigHierInfo* info) = 0;
    virtual void unnamedLogging04() = 0;
    // The dialog parameter that stores the number of input ports, or a negative value for none.
    virtual int getNumInputPortsParamIndex() = 0;

    // ---- for the logging blocks -----------------------------------------------------------------
    // The pre-compile port attributes (as InitOrCheckPreCompileData).
    void setFuncInputPortAttributes();
    void setPreCompSampleTimeAttributes();
    void clearPortsLinearInterpSetting();
    // Appends one flag per input port from the logging service (clearPortsLinearInterpSetting first).
    void setPortLinearInterpSetting();
    // The flag of an input port, and its display text; an index without a flag is refused with an
    // internal error.
    bool getPortLinearInterpSetting(int port) const;
    std::u16string getPortLinearInterpSettingStr(int port) const;
    const std::uint8_t* getPortLinearInterpSettingAddr() const noexcept;
    int getPortLinearInterpSettingSize() const noexcept;

private:
    void checkFlagIndex(int port) const;

    std::vector<std::uint8_t> linearInterp;
};

} // namespace vng_blk

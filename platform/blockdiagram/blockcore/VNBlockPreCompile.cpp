// The block base's pre-compile record: the pre-compile attributes of its ports and its block-level
// pre-compile settings.
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

#include <stdexcept>
#include <string>

namespace {

// Does not return, which lets preIn and preOut dereference the port right after their null test.
// For input port 3 the text reads "input port 3 does not exist".
[[noreturn]] void badPort(bool input, int port)
{
    throw std::out_of_range(std::string(input ? "input" : "output") + " port " + std::to_string(port) +
                            " does not exist");
}

// Finds the record behind the input-port accessors below. It takes a const block yet returns a
// writable record, because the record belongs to the port object; getters and setters can
// therefore share it. An unknown port throws std::out_of_range instead of yielding a default.
VNPreCompPortRecord& preIn(const VNBlock& b, int port)
{
    vnPort* p = b.getGrInputPort(port);
    if (p == nullptr) {
        badPort(true, port);
    }
    return p->preComp();
}

// Output counterpart of preIn, with the same exception for an unknown port.
VNPreCompPortRecord& preOut(const VNBlock& b, int port)
{
    vnPort* p = b.getGrOutputPort(port);
    if (p == nullptr) {
        badPort(false, port);
    }
    return p->preComp();
}

} // namespace

// ---- pre-compile record ------------------------------------------------------------------------

int VNBlock::getPreCompInputPortDataType(int port) const
{
    // The getters return the stored field as it is, with no alias resolution and no fallback to
    // the compiled attributes.
    return preIn(*this, port).dataType;
}
int VNBlock::getPreCompOutputPortDataType(int port) const
{
    return preOut(*this, port).dataType;
}
int VNBlock::getPreCompInputPortComplexSignal(int port) const
{
    return preIn(*this, port).complexity;
}
int VNBlock::getPreCompOutputPortComplexSignal(int port) const
{
    return preOut(*this, port).complexity;
}
int VNBlock::getPreCompInputPortUnit(int port) const
{
    return preIn(*this, port).unit;
}
int VNBlock::getPreCompOutputPortUnit(int port) const
{
    return preOut(*this, port).unit;
}
int VNBlock::getPreCompInputPortSymbolicDims(int port) const
{
    return preIn(*this, port).symbolicDims;
}
int VNBlock::getPreCompOutputPortSymbolicDims(int port) const
{
    return preOut(*this, port).symbolicDims;
}
const VnDims& VNBlock::getPreCompInputPortDims(int port) const
{
    // Returns a reference into the port's record, so a later setPreCompInputPortDims on the same
    // port changes what the caller sees. Copy the dimensions if the old value is still needed.
    return preIn(*this, port).dims;
}
const VnDims& VNBlock::getPreCompOutputPortDims(int port) const
{
    // Also a reference into the record; it must not be used after the port is gone.
    return preOut(*this, port).dims;
}
void VNBlock::setPreCompInputPortDataType(int port, int dataType)
{
    // The setters write the record and nothing else: the value is not checked, and neither the
    // compiled record nor the other ports are updated.
    preIn(*this, port).dataType = dataType;
}
void VNBlock::setPreCompOutputPortDataType(int port, int dataType)
{
    preOut(*this, port).dataType = dataType;
}
void VNBlock::setPreCompInputPortComplexSignal(int port, int complexity)
{
    preIn(*this, port).complexity = complexity;
}
void VNBlock::setPreCompOutputPortComplexSignal(int port, int complexity)
{
    preOut(*this, port).complexity = complexity;
}
void VNBlock::setPreCompInputPortUnit(int port, int unit)
{
    preIn(*this, port).unit = unit;
}
void VNBlock::setPreCompOutputPortUnit(int port, int unit)
{
    preOut(*this, port).unit = unit;
}
void VNBlock::setPreCompInputPortSymbolicDims(int port, int id)
{
    preIn(*this, port).symbolicDims = id;
}
void VNBlock::setPreCompOutputPortSymbolicDims(int port, int id)
{
    preOut(*this, port).symbolicDims = id;
}
void VNBlock::setPreCompInputPortDims(int port, const VnDims& dims)
{
    // Copies the dimensions into the record, so the caller's object may go away afterwards.
    preIn(*this, port).dims = dims;
}
void VNBlock::setPreCompOutputPortDims(int port, const VnDims& dims)
{
    preOut(*this, port).dims = dims;
}
void VNBlock::setPreCompInputPortDimensionsMode(int port, int mode)
{
    // The mode is written independently of dims: changing one does not adjust the other, so a
    // caller that needs both must set both.
    preIn(*this, port).dimensionsMode = mode;
}
void VNBlock::setPreCompOutputPortDimensionsMode(int port, int mode)
{
    preOut(*this, port).dimensionsMode = mode;
}
void VNBlock::setPreCompInputPortFrameData(int port, int frameData)
{
    preIn(*this, port).frameData = frameData;
}
void VNBlock::setPreCompOutputPortFrameData(int port, int frameData)
{
    preOut(*this, port).frameData = frameData;
}
void VNBlock::setPreCompOutputPortICAttribs(int port, int attribs)
{
    // Stored as one integer that replaces the previous attributes. To add a flag to those already
    // set, the caller has to pass the combined value.
    preOut(*this, port).icAttribs = attribs;
}
void VNBlock::setPreCompInputPortNotReusable(int port, bool on)
{
    preIn(*this, port).notReusable = on;
}
bool VNBlock::getPreCompInputPortNotReusable(int port) const
{
    return preIn(*this, port).notReusable;
}
void VNBlock::setPreCompOutputPortNotReusable(int port, bool on)
{
    preOut(*this, port).notReusable = on;
}
bool VNBlock::getPreCompOutputPortNotReusable(int port) const
{
    return preOut(*this, port).notReusable;
}
void VNBlock::setPreCompOutputPortGlobalInCG(int port, bool on)
{
    preOut(*this, port).globalInCG = on;
}
bool VNBlock::getPreCompOutputPortGlobalInCG(int port) const
{
    return preOut(*this, port).globalInCG;
}
void VNBlock::setPreCompInputPortBusType(int port, int busType)
{
    // The bus type and the bus type transition are separate fields, and setting one leaves the
    // other as it was.
    preIn(*this, port).busType = busType;
}
int VNBlock::getPreCompInputPortBusType(int port) const
{
    return preIn(*this, port).busType;
}
void VNBlock::setPreCompOutputPortBusType(int port, int busType)
{
    preOut(*this, port).busType = busType;
}
int VNBlock::getPreCompOutputPortBusType(int port) const
{
    return preOut(*this, port).busType;
}
void VNBlock::setPreCompInputPortBusTypeTransition(int port, int transition)
{
    preIn(*this, port).busTypeTransition = transition;
}
int VNBlock::getPreCompInputPortBusTypeTransition(int port) const
{
    return preIn(*this, port).busTypeTransition;
}
void VNBlock::setPreCompOutputPortBusTypeTransition(int port, int transition)
{
    preOut(*this, port).busTypeTransition = transition;
}
int VNBlock::getPreCompOutputPortBusTypeTransition(int port) const
{
    return preOut(*this, port).busTypeTransition;
}
void VNBlock::setPreCompInputPortFixedInMinorStep(int port, bool on)
{
    // The field is an integer although the setter takes a bool: it writes just 0 or 1, while the
    // getter returns the raw integer, which before the first call is the record's initial value.
    preIn(*this, port).fixedInMinorStep = on ? 1 : 0;
}
int VNBlock::getPreCompInputPortFixedInMinorStep(int port) const
{
    return preIn(*this, port).fixedInMinorStep;
}

void VNBlock::setPreCompBlockRateSpec(double period, double offset) noexcept
{
    // Passes no rate type, so the RateSpec constructor decides it. Use the three-argument form
    // when the type matters.
    setPreCompBlockRateSpec(vnexec::execspec::rate::RateSpec(period, offset));
}

void VNBlock::setPreCompBlockRateSpec(double period, double offset, std::uint8_t rateType) noexcept
{
    setPreCompBlockRateSpec(vnexec::execspec::rate::RateSpec(period, offset, rateType));
}

// The other two overloads end here, so this is the one place that stores the block's rate. The
// flag is set together with the rate because a stored period and offset alone could not be told
// from a record that was never given one.
void VNBlock::setPreCompBlockRateSpec(const vnexec::execspec::rate::RateSpec& spec) noexcept
{
    mPreComp.hasRateSpec = true;
    mPreComp.rate = spec;
}

void VNBlock::setPreCompInputPortDirectFeedthrough(int port, bool on)
{
    // Feedthrough is kept per input port, so a block with several inputs needs one call for each
    // port it wants to change.
    preIn(*this, port).directFeedthrough = on;
}
bool VNBlock::getPreCompInputPortDirectFeedthrough(int port) const
{
    return preIn(*this, port).directFeedthrough;
}
void VNBlock::setPreCompInputPortNeededInStart(int port, bool on)
{
    preIn(*this, port).neededInStart = on;
}
bool VNBlock::getPreCompInputPortNeededInStart(int port) const
{
    return preIn(*this, port).neededInStart;
}
void VNBlock::setPreCompOutputPortComputableInStart(int port, bool on)
{
    preOut(*this, port).computableInStart = on;
}
bool VNBlock::getPreCompOutputPortComputableInStart(int port) const
{
    return preOut(*this, port).computableInStart;
}
void VNBlock::setPreCompOutputPortExplicitFCEnableDisable(int port, int value)
{
    // Takes an integer, not a bool, and stores it unconverted, so the getter returns exactly what
    // was set.
    preOut(*this, port).explicitFCEnableDisable = value;
}
int VNBlock::getPreCompOutputPortExplicitFCEnableDisable(int port) const
{
    return preOut(*this, port).explicitFCEnableDisable;
}

// Default handling of a frame setting that reaches an input: the input takes it, and outputs that
// have no sampling mode yet take it too. A null frameData changes nothing, and the result is null
// in either case, so this default raises no diagnostic.
vnsvDiagnosticImpl* VNBlock::SetDefaultCompInputPortFrameDataFcn(int port, int /*second*/, const int* frameData)
{
    if (frameData == nullptr) {
        return nullptr;
    }
    // Lives on the stack and is passed by address, so the sampling mode setters must copy the
    // value during the call, as those of VNCompBlock do.
    const VnPropagatedInfo<int> mode{this, *frameData};
    setCompInputPortSamplingMode(port, &mode);
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        // A mode of -1 means not set. With frame data 1 and outputs at -1 and 0, the first output
        // becomes 1 and the second keeps 0.
        if (getCompOutputPortSamplingMode(i) == -1) {
            setCompOutputPortSamplingMode(i, &mode);
        }
    }
    return nullptr;
}

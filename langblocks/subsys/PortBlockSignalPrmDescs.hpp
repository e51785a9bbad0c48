#pragma once
// What the Inport's and the Outport's parameter lists make alike: the small makers of their tables,
// and the run of signal attributes (bus object to sample-time type) both lists hold under the same
// names, prompts and flags, in the same order.

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/common/vnpdOutputPrmDescs.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/DataTypeCompatMapper.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypeModePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNDesignMinPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNEnginePrmDescFactories.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimeTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnitPrmDesc.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace portblockprm {

constexpr ParamCategory CATEGORY = PARAM_CATEGORY_BLOCK_DIALOG;
constexpr const char* MAIN = "Vantric:dialog:Main";
constexpr const char* SIGNAL_ATTRIBUTES = "Vantric:dialog:SignalAttributes";
constexpr int MAIN_TAB = 0;
constexpr int SIGNAL_TAB = 1;

template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

inline VNPrmAttribs flags(std::initializer_list<std::uint64_t> words)
{
    std::uint64_t word = 0;
    for (std::uint64_t w : words) {
        word |= w;
    }
    return VNPrmAttribs(word);
}

template <class T>
std::shared_ptr<VNPrmDesc> owned(T* desc)
{
    return std::shared_ptr<VNPrmDesc>(desc);
}

// An on/off setting of the block dialog, read and written through the block's bridge.
inline std::shared_ptr<VNPrmDesc> onOff(const char* name, const char* alias, int tab, const char* group,
                                        const vnsvStringOrID& prompt, VNPrmAttribs attribs,
                                        VnFeature* feature = nullptr)
{
    auto desc = std::make_shared<VNBooleanPrmDesc<VNBlock, VNBlock>>(name, alias, tab, group, prompt, attribs,
                                                                     nullptr, feature, CATEGORY);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    return desc;
}

// The signal attributes from the bus object switch to the sample-time type, made into the list's
// positions through `at` (P is the list, whose positions carry the same names); the bus-as-struct
// setting has the kind's own prompt. Returns the sample time, which the list adds as its own.
template <class P, class At>
std::shared_ptr<VNSampleTimePrmDesc> makeSignalAttributeDescs(At& at, const DataTypeCompatMapper& compatMapper,
                                                              const vnsvStringOrID& busOutputAsStructPrompt)
{
    using namespace Vantric::blkprm_prompts;
    const VNPrmAttribs base = flags({0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000});
    at(P::BUS_OBJECT_SWITCH) = owned(vnpdCreateBusObjectSwitchPrmDesc());
    at(P::BUS_OBJECT) = owned(vnpdCreateBusObjectNamePrmDesc());
    at(P::OUT_MIN) = owned(vnpdOutputDesignMin(msg<DesignMin>(), "OutMin", SIGNAL_TAB, SIGNAL_ATTRIBUTES, nullptr));
    at(P::OUT_MAX) = owned(vnpdOutputDesignMax(msg<DesignMax>(), "OutMax", SIGNAL_TAB, SIGNAL_ATTRIBUTES, nullptr));
    at(P::DATA_TYPE_MODE) = owned(VNDataTypeModePrmDesc::CreateOutputDataTypeAsDataTypeMode(
        &compatMapper, &InportDataType_EnumStr, vnsvStringOrID(), "DataType", nullptr));
    at(P::DATA_TYPE_MODE)->setGroupId(SIGNAL_TAB);
    at(P::DATA_TYPE_MODE)->setGroupStr(SIGNAL_ATTRIBUTES);
    at(P::OUT_DATA_TYPE) = owned(vnpdOutputDataType(&compatMapper, msg<OutputDataType_EditField>(), "OutDataType"));
    at(P::OUT_SCALING) = owned(vnpdOutputScaling(&compatMapper, msg<OutputScaling_EditField>(), "OutScaling"));
    const VNDataTypePrmCapabilities capabilities(&VNDataTypePrmCapabilities::mInherit_Auto_EnumStrs,
                                                 &VNDataTypePrmCapabilities::mBuiltin_NumBool_EnumStrs,
                                                 &VNDataTypePrmCapabilities::mScaling_BPt_SB_Best_EnumStrs,
                                                 &VNDataTypePrmCapabilities::mSign_SU_EnumStrs, true, true);
    at(P::OUT_DATA_TYPE_STR) = owned(vnpdOutputUnifiedDataType(&compatMapper, capabilities, msg<UNIFIEDDATATYPE>(),
                                                               "OutDataTypeStr", nullptr, SIGNAL_TAB,
                                                               SIGNAL_ATTRIBUTES, nullptr));
    at(P::LOCK_SCALE) = owned(vnpdOutputLockScale(msg<LockScale>(), SIGNAL_TAB, SIGNAL_ATTRIBUTES, nullptr));
    at(P::BUS_OUTPUT_AS_STRUCT) =
        onOff("BusOutputAsStruct", nullptr, SIGNAL_TAB, SIGNAL_ATTRIBUTES, busOutputAsStructPrompt, base);
    at(P::UNIT) = owned(vnpdUnit(msg<OutputUnit_EditField>(), "Unit"));
    at(P::UNIT_NO_PROP) = owned(VNUnitPrmDesc::CreateUnitNoProp(P::UNIT, "UnitNoProp"));
    at(P::PORT_DIMENSIONS) = std::make_shared<VNNumericExprPrmDesc>(
        "PortDimensions", "PortWidth", SIGNAL_TAB, SIGNAL_ATTRIBUTES, msg<InportPortDims>(),
        flags({0x1, 0x4, 0x10, 0x2000, 0x4000000, 0x100000000, 0x200000000}), nullptr, nullptr, CATEGORY, nullptr,
        VNValidityAttribs());
    at(P::VAR_SIZE_SIG) = owned(CreateDimsModePrmDesc());
    auto sampleTime = std::make_shared<VNSampleTimePrmDesc>("SampleTime", nullptr, SIGNAL_TAB, SIGNAL_ATTRIBUTES,
                                                            msg<AllBlksSampleTime>(), base, nullptr, nullptr,
                                                            CATEGORY, true, 60);
    at(P::SAMPLE_TIME) = sampleTime;
    at(P::SAMPLE_TIME_TYPE) = owned(VNSampleTimeTypePrmDesc::getSampleTimeTypePrmDesc(sampleTime.get()));
    return sampleTime;
}

// The output data-type settings both kinds default alike, in this order.
template <class P>
void setDataTypeDefaults(VNBlock* block)
{
    block->setGrParamValue(P::OUT_MIN, "[]");
    block->setGrParamValue(P::OUT_MAX, "[]");
    block->setGrParamValue(P::DATA_TYPE_MODE, "auto");
    block->setGrParamValue(P::OUT_DATA_TYPE, "fixdt(1,16,0)");
    block->setGrParamValue(P::OUT_SCALING, "[]");
    block->setGrParamValue(P::OUT_DATA_TYPE_STR, "Inherit: auto");
    block->setGrPrmValue(P::LOCK_SCALE, "off");
}

// The settings associated with the port's signal: its data type, unit and bus object.
template <class P>
inline constexpr int SIGNAL_PRM_ASSOC[] = {P::OUT_MIN,       P::OUT_MAX,     P::OUT_DATA_TYPE_STR,
                                           P::DATA_TYPE_MODE, P::OUT_DATA_TYPE, P::OUT_SCALING,
                                           P::UNIT,          P::BUS_OBJECT_SWITCH, P::BUS_OBJECT};

} // namespace portblockprm

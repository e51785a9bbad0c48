#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VNPrmDescListSingleton.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/common/vnpdOutputPrmDescs.hpp"

#include "messages/VnTest/paramdesc.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/DataTypeCompatMapper.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace VnTest::paramdesc;

vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Choice>());
}

EnumMsgIdPairs Sample_values[] = {{std::make_shared<Alpha_CB>(), 0}, {std::make_shared<Beta_CB>(), 1}};
EnumMsgIds Sample_EnumStr(2, Sample_values, false);

constexpr DataTypeCompatMapper SampleMapper(-1, 6, 5, -1, 7, -1, -1, -1, -1, -1);

// A list of the kind every block kind declares, with one descriptor of each family.
class SampleBlockPrmDescs : public VNPrmDescList, public VNPrmDescListSingleton<SampleBlockPrmDescs> {
public:
    static inline int constructions = 0;
    static inline bool failNext = false;

    SampleBlockPrmDescs()
    {
        ++constructions;
        const VNPrmAttribs attribs = VNPrmAttribs::create(0x1, 0x4, 0x10, 0x100000000, 0x200000000, 0);
        add(new VNEnumPrmDesc<VNBlock, int, VNBlock>("Mode", nullptr, 0, "Vantric:dialog:Main", prompt(), attribs,
                                                     &Sample_EnumStr, nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG));
        auto* flag = new VNBooleanPrmDesc<VNBlock, VNBlock>("Flag", nullptr, 0, "Vantric:dialog:Main", prompt(),
                                                            attribs, "off", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
        flag->setPrmDescBridge(getBlockPrmDescBridge(), false);
        getBlockPrmDescBridge()->attachPrmDesc(flag);
        add(flag);
        add(new VNStringPrmDesc("Label", nullptr, 0, "Vantric:dialog:Main", prompt(), attribs, "", nullptr,
                                PARAM_CATEGORY_BLOCK_DIALOG));
        add(new VNDxArrayPrmDesc<VNBlock>("Values", attribs, PARAM_CATEGORY_BLOCK_DIALOG,
                                          VNDxArrayPrmDesc<VNBlock>::Setter(), VNDxArrayPrmDesc<VNBlock>::Getter()));
        if (failNext) {
            failNext = false;
            throw std::runtime_error("list construction failed");
        }
        add(CreateDimsModePrmDesc());
        add(vnpdOutputDataType(&SampleMapper, prompt(), "OutDataType"));
        add(vnpdOutputDataTypeMode(&SampleMapper, &VNDataTypePrmCapabilities::mInherit_Auto_EnumStrs, prompt(),
                                   "OutDataTypeMode", "OutputDataTypeScalingMode"));
        add(vnpdOutputScaling(&SampleMapper, prompt(), "OutScaling"));
        add(vnpdOutputLockScale(prompt(), 1, "Vantric:dialog:SignalAttributes", nullptr));
        add(vnpdRTPValue("InitialCondition", nullptr, prompt(), nullptr, VNValidityAttribs::create(0), nullptr));
        auto* sampleTime = new VNSampleTimePrmDesc("SampleTime", nullptr, 1, "Vantric:dialog:SignalAttributes",
                                                   prompt(), 0x4000000, "-1", nullptr, PARAM_CATEGORY_BLOCK_DIALOG,
                                                   true, 60);
        mOwned.emplace_back(sampleTime);
        addPrmDesc(sampleTime, true);
        for (ControlPortType kind : {CONTROLPORT_ENABLE, CONTROLPORT_RESET}) {
            add(CreateVarSizeTypePrmDesc(kind));
        }
    }

private:
    void add(VNPrmDesc* desc)
    {
        mOwned.emplace_back(desc);
        addPrmDesc(desc);
    }

    std::vector<std::unique_ptr<VNPrmDesc>> mOwned;
};

// Every block kind's list: its process-wide instance and a list of its own made afresh, as on first
// use (whether or not the process has made the instance already). A block kind's list joins this
// table when it is built.
struct ListKind {
    const char* name;
    std::function<VNPrmDescList*()> instance;
    std::function<std::unique_ptr<VNPrmDescList>()> fresh;
};
const std::vector<ListKind> AllLists = {
    {"SampleBlockPrmDescs", [] { return SampleBlockPrmDescs::getInstance(); },
     [] { return std::make_unique<SampleBlockPrmDescs>(); }},
};

} // namespace

TEST(PrmDescLists, AFailedConstructionIsRetried)
{
    if (SampleBlockPrmDescs::exists()) {
        GTEST_SKIP() << "the list was made earlier in this process";
    }
    const int before = SampleBlockPrmDescs::constructions;
    SampleBlockPrmDescs::failNext = true;
    EXPECT_THROW(SampleBlockPrmDescs::getInstance(), std::runtime_error);
    EXPECT_FALSE(SampleBlockPrmDescs::exists());
    SampleBlockPrmDescs* list = SampleBlockPrmDescs::getInstance();
    EXPECT_EQ(SampleBlockPrmDescs::constructions, before + 2);
    EXPECT_EQ(list->getNumPrmDescs(), 13);
    EXPECT_NE(list->getSampleTimePrmDesc(), nullptr);
}

TEST(PrmDescLists, AreMadeOnFirstUseWithoutCatalogueLookups)
{
    for (const ListKind& kind : AllLists) {
        const char* name = kind.name;
        const long lookups = fl::i18n::MessageCatalog::lookup_count();
        const std::unique_ptr<VNPrmDescList> fresh = kind.fresh();
        EXPECT_EQ(fl::i18n::MessageCatalog::lookup_count(), lookups) << name << ": prompts stay identifiers";
        EXPECT_GT(fresh->getNumPrmDescs(), 0) << name;
        VNPrmDescList* list = kind.instance();
        ASSERT_NE(list, nullptr) << name;
        EXPECT_EQ(kind.instance(), list) << name << ": one list per process";
        for (int id = 0; id < list->getNumPrmDescs(); ++id) {
            EXPECT_EQ(list->getPrmDescs()[id]->getID(), id) << name;
        }
    }
}

TEST(PrmDescLists, OutputFactoriesMakeTheLibrarysDescriptors)
{
    std::unique_ptr<VNDataTypePrmDesc> dataType(vnpdOutputDataType(&SampleMapper, prompt(), "OutDataType"));
    EXPECT_EQ(dataType->getGroupId(), 1);
    EXPECT_STREQ(dataType->getGroupStr(), "Vantric:dialog:SignalAttributes");
    EXPECT_EQ(dataType->getMapper()->position(DataTypeCompatMapper::OUTPUT_DATA_TYPE), 5);
    std::unique_ptr<VNDataTypeModePrmDesc> mode(vnpdOutputDataTypeMode(
        &SampleMapper, &VNDataTypePrmCapabilities::mInherit_Auto_EnumStrs, prompt(), "OutDataTypeMode", "Alias"));
    EXPECT_STREQ(mode->getAlias(), "Alias");
    EXPECT_EQ(mode->getEnumStrValues(nullptr), &VNDataTypePrmCapabilities::mInherit_Auto_EnumStrs);
    std::unique_ptr<VNLockScalePrmDesc> lock(vnpdOutputLockScale(prompt(), 1, "Vantric:dialog:SignalAttributes", nullptr));
    EXPECT_EQ(lock->getName(), "LockScale");
    EXPECT_EQ(lock->getGroupId(), 1);
    std::unique_ptr<VNRTPValuePrmDesc> value(
        vnpdRTPValue("InitialCondition", "IC", prompt(), nullptr, VNValidityAttribs::create(0x1, 0), nullptr));
    EXPECT_EQ(value->getValidityAttribs().word(), 0x40000001u);
    EXPECT_STREQ(value->getAlias(), "IC");
    EXPECT_EQ(**value->getPrompt().getID(), Choice()); // the prompt stays the identifier

    const VNDataTypePrmCapabilities noInherit(nullptr, &VNDataTypePrmCapabilities::mBuiltin_NumBool_EnumStrs,
                                              &VNDataTypePrmCapabilities::mScaling_BPt_SB_Best_EnumStrs,
                                              &VNDataTypePrmCapabilities::mSign_SU_EnumStrs, false, false);
    EXPECT_EQ(noInherit.inheritRules(), nullptr);
    EXPECT_EQ(noInherit.builtinTypes()->numEntries, 9);
}

/*
 * Checks the registry of control port kinds: which records it lists, how port type codes and kind
 * numbers lead to a record, and what a record reports when a second port of its kind appears. The
 * registry and its name tables are static and outlive a test, so tests that change the reset
 * switch do it through a scoped sstest::RegistryWithResettable object. One test stands apart and
 * covers a trigger port, whose stored type outranks its parameter.
 */
#include "langblocks/ctrlport/ControlPortMgr.hpp"

#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the static list afresh on each call, so the same helper serves before, inside and after a
// switch scope. Comparing the whole vector checks order and duplicates as well as membership.
std::vector<unsigned> registeredKinds()
{
    std::vector<unsigned> kinds;
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        kinds.push_back(entry->fIndex);
    }
    return kinds;
}

} // namespace

TEST(ControlPortMgr, TheResetKindIsRegisteredOnlyWhileItsSwitchIsOn)
{
    const VnFeatureBase* feature = vnfeature::find("ResettableSubsystem");
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->defaultValue(), 2);
    EXPECT_EQ(feature->source(), "ctrlport/ResetPortBlockPrmDescs");
    EXPECT_EQ(registeredKinds(), (std::vector<unsigned>{0, 1, 2, 3})); // built at load with the default
    EXPECT_EQ(GetNumPortTypes(), 9);
    {
        // The object has to live until the closing brace, since the checks below hold only while
        // the switch is 0. Kind 3 leaves the list and the port type count drops from 9 to 8.
        const sstest::RegistryWithResettable off(0);
        EXPECT_EQ(registeredKinds(), (std::vector<unsigned>{0, 1, 2}));
        EXPECT_EQ(GetNumPortTypes(), 8);
        EXPECT_FALSE(ControlPortMgr::isRegistered(CONTROLPORT_RESET));
        // Leaving the list does not take the record or the name away: the port type still resolves
        // to the reset record, and slot 8 still reads "Reset".
        EXPECT_EQ(&ControlPortMgr::lookupPortSignalType(INPUT_PORT_RESET), &REGISTRY_ENTRY_RESET_PORT);
        EXPECT_STREQ(ControlPortMgr::fCompPortFieldNames[8], "Reset");
    }
    // The scope has ended, so kind 3 must be back; otherwise later tests would start from a
    // shortened list.
    EXPECT_EQ(registeredKinds(), (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_EQ(ControlPortMgr::GetNumCompPortFieldNames(), 9);
}

TEST(ControlPortMgr, PortTypeCodesLeadToTheirKinds)
{
    struct Row {
        int portType;
        const ControlPortMgr::RegistryEntry* entry;
    };
    // Codes 0 and 3 lie inside the six-entry lookup table, 6 and -1 outside it. All four must give
    // the invalid record, so the lookup has to guard both ends of the range.
    for (const Row& r :
         {Row{0, &REGISTRY_ENTRY_INVALID}, Row{1, &REGISTRY_ENTRY_ENABLE_PORT}, Row{2, &REGISTRY_ENTRY_TRIGGER_PORT},
          Row{3, &REGISTRY_ENTRY_INVALID}, Row{4, &REGISTRY_ENTRY_ACTION_PORT}, Row{5, &REGISTRY_ENTRY_RESET_PORT},
          Row{6, &REGISTRY_ENTRY_INVALID}, Row{-1, &REGISTRY_ENTRY_INVALID}}) {
        EXPECT_EQ(&ControlPortMgr::lookupPortSignalType(r.portType), r.entry) << r.portType;
    }
    // The invalid record's index is one past the last real kind, 3. Its error method throws
    // nothing, so a caller can use whatever record a lookup returns without testing it first.
    EXPECT_EQ(REGISTRY_ENTRY_INVALID.fIndex, 4U);
    EXPECT_EQ(REGISTRY_ENTRY_INVALID.fPortVectorIndex, -1);
    EXPECT_NO_THROW(REGISTRY_ENTRY_INVALID.throwDoublePortError(u"model/S"));
    EXPECT_STREQ(REGISTRY_ENTRY_ACTION_PORT.fPortTypeName, "ifaction");
    // The padding belongs to the value: one letter and four blanks make five characters.
    EXPECT_STREQ(REGISTRY_ENTRY_TRIGGER_PORT.fShortLabel, "t    ");
    EXPECT_EQ(REGISTRY_ENTRY_RESET_PORT.fBlockType, 111U);
}

TEST(TriggerPortBlock, TheTypeItKeepsWinsOverItsParameter)
{
    TriggerPortBlock port(static_cast<VnBlockContext*>(nullptr));
    port.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    // Setting the parameter leaves the stored type unknown, and GetBlockTriggerType then falls
    // back to the parameter.
    EXPECT_EQ(port.getStoredTriggerType(), TRIGGER_NOT_YET_KNOWN);
    EXPECT_EQ(GetBlockTriggerType(&port), TRIGGER_FUNCTION_CALL);
    EXPECT_FALSE(port.getIsVantricFunction());
    port.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
    EXPECT_TRUE(port.getIsVantricFunction());

    // The parameter still says function call here, so the result below can only come from the
    // stored type.
    port.setStoredTriggerType(TRIGGER_EITHER);
    EXPECT_EQ(GetBlockTriggerType(&port), TRIGGER_EITHER);
    EXPECT_EQ(GetBlockTriggerType(nullptr), TRIGGER_RISING);
    std::unique_ptr<VNBlock> copy(port.Clone());
    EXPECT_EQ(dynamic_cast<TriggerPortBlock&>(*copy).getRegistryIndex(), static_cast<unsigned>(CONTROLPORT_TRIGGER));
}

TEST(ControlPortMgr, TheTablesFollowTheResetSwitchAndRebuildFromScratch)
{
    struct Case {
        int resettable;
        std::vector<unsigned> kinds;
        int numPortTypes;
    };
    // Both nonzero values, 1 and 2, list the reset kind; 0 drops it. Each pass builds its own
    // scope object, which is destroyed before the next case starts.
    for (const Case& c : {Case{0, {0, 1, 2}, 8}, Case{2, {0, 1, 2, 3}, 9}, Case{1, {0, 1, 2, 3}, 9}}) {
        SCOPED_TRACE(c.resettable);
        const sstest::RegistryWithResettable scope(c.resettable);
        ControlPortMgr::InitializeRegistry(); // a second build accumulates nothing
        // A build that appended to the old list would show up here, for example as 0, 1, 2, 0, 1,
        // 2 in the first case.
        EXPECT_EQ(registeredKinds(), c.kinds);
        EXPECT_EQ(GetNumPortTypes(), c.numPortTypes);
        EXPECT_STREQ(ControlPortMgr::fCompPortFieldNames[8], "Reset");
        EXPECT_STREQ(ControlPortMgr::fCompPortFieldNames[7], "Ifaction");
        EXPECT_STREQ(ControlPortMgr::fCompPortFieldNames[4], "State");
        // The size is asserted first because the lines below index the table directly, up to entry
        // 5.
        ASSERT_EQ(ControlPortMgr::fPortSignalTypeLookup.size(), 6U);
        EXPECT_EQ(ControlPortMgr::fPortSignalTypeLookup[5], &REGISTRY_ENTRY_RESET_PORT);
        for (int code : {0, 3}) {
            const ControlPortMgr::RegistryEntry* invalid = ControlPortMgr::fPortSignalTypeLookup[code];
            EXPECT_EQ(invalid, &REGISTRY_ENTRY_INVALID);
            EXPECT_EQ(invalid->fIndex, 4U);
            EXPECT_EQ(invalid->fPortVectorIndex, -1);
            EXPECT_NO_THROW(invalid->throwDoublePortError(u"model/S"));
        }
    }
}

TEST(ControlPortMgr, EachKindReportsItsOwnSecondPortWithTheGraphPath)
{
    struct Case {
        const ControlPortMgr::RegistryEntry* entry;
        const char* expected;
    };
    for (const Case& c : {Case{&REGISTRY_ENTRY_ENABLE_PORT, "Vantric:blocks:EnablePortExists"},
                          Case{&REGISTRY_ENTRY_TRIGGER_PORT, "Vantric:blocks:TriggerPortExists"},
                          Case{&REGISTRY_ENTRY_ACTION_PORT, "Vantric:blocks:ActionPortExists"},
                          Case{&REGISTRY_ENTRY_RESET_PORT, "Vantric:blocks:ResetPortExists"}}) {
        SCOPED_TRACE(c.expected);
        try {
            c.entry->throwDoublePortError(u"model/A/B");
            // Reached only if the call returned. The failure is recorded without leaving the loop,
            // so the remaining kinds are still checked.
            ADD_FAILURE() << "nothing thrown";
        } catch (const vnsv::except::DiagnosticException& e) {
            EXPECT_EQ(e.diagnostic().items.front().identifier(), c.expected);
            EXPECT_NE(e.diagnostic().items.front().text().find(u"model/A/B"), std::u16string::npos);
        }
        EXPECT_FALSE(c.entry->unnamedQuery());
    }
}

TEST(ControlPortMgr, AResetPortFindsItsRecordWhileItsKindIsNotRegistered)
{
    const sstest::RegistryWithResettable off(0);
    // With three entries, using kind number 3 as an index would read past the end. The port below
    // must therefore reach its record in another way.
    ASSERT_EQ(ControlPortMgr::Registry.size(), 3U); // Registry[3] does not exist
    lbtest::TestControlPort reset(CONTROLPORT_RESET, nullptr, nullptr);
    // The reset kind goes by three different numbers: 3 as a kind, 5 as a port signal type and 8
    // as a port vector index.
    EXPECT_EQ(reset.getPortSignalType(), 5);
    EXPECT_EQ(reset.getPortVectorIndex(), 8);
    EXPECT_STREQ(reset.getTypeStrForLoopErrMsg(), "Reset");
    EXPECT_EQ(&ControlPortMgr::entryForKind(CONTROLPORT_RESET), &REGISTRY_ENTRY_RESET_PORT);
    // The number 4 is the invalid record's own index, so it must not pass for a kind.
    EXPECT_EQ(&ControlPortMgr::entryForKind(4), &REGISTRY_ENTRY_INVALID);
}

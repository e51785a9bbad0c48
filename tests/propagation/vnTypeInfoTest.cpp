// The list operations, one table over them, and the record pool.

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace proptest;

namespace {

// A diagram whose tables hold two aliases of double (10, 11), two equivalent length units, a
// length at another scale, and a run object in any mode.
struct ListFixture {
    // Declared before run, so the diagram is destroyed after the run object built over it.
    vntest::DiagramBuilder b;
    int myDouble = -1;
    int otherDouble = -1;
    int m = -1;
    int meter = -1;
    int km = -1;
    std::unique_ptr<PropMgr> run;

    explicit ListFixture(Mode mode)
    {
        // The order of registration matters: the case table writes the resulting ids as plain
        // numbers, 10 and 11 for the types and 1, 2 and 3 for the units. Another type or unit
        // registered in between would shift them.
        VNTypeSys::DataTypeTable& types = b.diagram().getDataTypeTable();
        myDouble = types.registerDataType("myDouble", 0);
        types.setDataTypeIdAliasedTo(myDouble, VN_DTYPE_DOUBLE);
        otherDouble = types.registerDataType("otherDouble", 0);
        types.setDataTypeIdAliasedTo(otherDouble, VN_DTYPE_DOUBLE);
        VNUnitSys::UnitTable& units = b.diagram().getUnitTable();
        m = units.addUnit("m", "length", 1.0);
        meter = units.addUnit("meter", "length", 1.0);
        km = units.addUnit("km", "length", 1000.0);
        run = std::make_unique<PropMgr>(b.diagram());
        // The TypesProp has to be set before the mode, which is stored through it, and before
        // lists are made from the run. The fixture keeps no pointer of its own to it.
        run->setTypesProp(new TypesProp);
        run->getTypesProp()->setMode(mode);
    }
};

// CompareNoFlag and ReduceByClass call the same functions as Compare and Reduce, with the last
// argument switched.
enum class Op { Rate, Value, Compare, CompareNoFlag, Reduce, ReduceByClass, Update, Break, SetUnknown };

// Lists are written as (count, value) runs, where -1 is unknown and -2 is mixed. The after list is
// checked for Reduce, Update, Break and SetUnknown; for the other operations only result is.
struct ListCase {
    const char* name;
    Mode mode;
    Op op;
    Runs a;
    Runs b;      // second list (Compare, Update: destination)
    int arg;     // Break: position; SetUnknown: value
    int result;  // rate, value, comparison, changed (Update), records of the rest (Break)
    Runs after;  // the list operated on, afterwards (a; Update: b)
};

constexpr Mode DT = TypesProp::DATA_TYPE;
constexpr Mode UN = TypesProp::UNIT;
constexpr Mode CX = TypesProp::COMPLEXITY;
// Fills arg or result where the operation doesn't use it.
constexpr int NONE = 0;

} // namespace

// Lists compare by position, not by record: {2,2},{2,0} equals {1,2},{1,2},{2,0} because both
// spell 2 2 0 0. The table fixes these Compare results: 0 equal, 1 mismatch, -1 the second list
// fills unknowns of the first, -2 only the first knows more, -3 aliases, -4 aliases together with
// unknowns. When each list knows something the other lacks, -1 wins over -2, whichever comes
// first.
TEST(vnTypeInfo, ListOperations)
{
    // 10 and 11 are aliases of double (0); 2 is int8; units 1 "m", 2 "meter" (equivalent), 3 "km".
    const ListCase cases[] = {
        {"rate of an all-unknown list", DT, Op::Rate, {{4, -1}}, {}, NONE, 0, {{4, -1}}},
        {"rate of a partly known list", DT, Op::Rate, {{2, 2}, {2, -1}}, {}, NONE, 1, {{2, 2}, {2, -1}}},
        {"rate of a mixed-only list", DT, Op::Rate, {{3, -2}}, {}, NONE, 2, {{3, -2}}},
        {"value of an all-unknown list", DT, Op::Value, {{4, -1}}, {}, NONE, -1, {{4, -1}}},
        {"value of one base type is the common ancestor", DT, Op::Value, {{1, 10}, {1, 11}}, {}, NONE, 0, {}},
        {"value of two base types is mixed", DT, Op::Value, {{1, 0}, {1, 2}}, {}, NONE, -2, {}},
        {"value of equivalent units is the first", UN, Op::Value, {{1, 2}, {1, 1}}, {}, NONE, 2, {}},
        {"value with the empty unit is mixed", UN, Op::Value, {{1, 0}, {1, 1}}, {}, NONE, -2, {}},
        {"value of units at another scale is mixed", UN, Op::Value, {{1, 1}, {1, 3}}, {}, NONE, -2, {}},
        {"value of real and complex is mixed", CX, Op::Value, {{1, 0}, {1, 1}}, {}, NONE, -2, {}},
        {"compare: totals differ, all unknown", DT, Op::Compare, {{4, -1}}, {{3, -1}}, NONE, 1, {}},
        {"compare: equal", DT, Op::Compare, {{2, 2}, {2, 0}}, {{1, 2}, {1, 2}, {2, 0}}, NONE, 0, {}},
        {"compare: first knows more", DT, Op::Compare, {{4, 2}}, {{2, 2}, {2, -1}}, NONE, -2, {}},
        {"compare: second fills the first", DT, Op::Compare, {{2, -1}, {2, 2}}, {{4, 2}}, NONE, -1, {}},
        {"compare: knows more, then second fills", DT, Op::Compare, {{1, 2}, {1, -1}}, {{1, -1}, {1, 2}}, NONE, -1, {}},
        {"compare: second fills, then first knows more", DT, Op::Compare, {{1, -1}, {1, 2}}, {{1, 2}, {1, -1}}, NONE,
         -1, {}},
        {"compare: alias", DT, Op::Compare, {{2, 0}}, {{2, 10}}, NONE, -3, {}},
        {"compare: alias without the flag", DT, Op::CompareNoFlag, {{2, 0}}, {{2, 10}}, NONE, 0, {}},
        {"compare: alias and unknown", DT, Op::Compare, {{1, 0}, {1, -1}}, {{1, 10}, {1, 2}}, NONE, -4, {}},
        {"compare: mismatch", DT, Op::Compare, {{1, 2}, {1, 0}}, {{2, 2}}, NONE, 1, {}},
        {"compare: complexity always mismatches", CX, Op::Compare, {{1, 0}}, {{1, 1}}, NONE, 1, {}},
        {"reduce: equal neighbours", DT, Op::Reduce, {{2, 2}, {3, 2}, {1, 0}}, {}, NONE, NONE, {{5, 2}, {1, 0}}},
        {"reduce: by class into the ancestor", DT, Op::ReduceByClass, {{2, 10}, {2, 11}}, {}, NONE, NONE, {{4, 0}}},
        {"reduce: by class keeps other bases", DT, Op::ReduceByClass, {{2, 0}, {2, 2}}, {}, NONE, NONE,
         {{2, 0}, {2, 2}}},
        {"update: fills unknown parts", DT, Op::Update, {{2, 2}, {2, -1}}, {{2, -1}, {2, 0}}, NONE, 1, {{2, 2}, {2, 0}}},
        {"update: ancestor of aliases", DT, Op::Update, {{4, 10}}, {{4, 11}}, NONE, 1, {{4, 0}}},
        {"update: all-unknown source changes nothing", DT, Op::Update, {{4, -1}}, {{1, 2}, {3, -1}}, NONE, 0,
         {{1, 2}, {3, -1}}},
        {"update: source wins outside the data type mode", CX, Op::Update, {{2, 1}}, {{2, 0}}, NONE, 1, {{2, 1}}},
        {"break: at a record boundary", DT, Op::Break, {{2, 2}, {3, 0}}, {}, 2, 1, {{2, 2}}},
        {"break: inside a record", DT, Op::Break, {{2, 2}, {3, 0}}, {}, 3, 1, {{2, 2}, {1, 0}}},
        {"break: at the end", DT, Op::Break, {{2, 2}, {3, 0}}, {}, 5, 0, {{2, 2}, {3, 0}}},
        {"break: beyond the end is the end", DT, Op::Break, {{2, 2}}, {}, 9, 0, {{2, 2}}},
        {"set unknown: default and merge", DT, Op::SetUnknown, {{2, -1}, {1, 0}, {1, -2}}, {}, -1, NONE, {{4, 0}}},
        {"set unknown: value", DT, Op::SetUnknown, {{2, -1}, {1, 0}}, {}, 2, NONE, {{2, 2}, {1, 0}}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case gives it its own mode and its own pool, so free-record
        // counts don't depend on the cases before it.
        ListFixture f(c.mode);
        PropMgr& run = *f.run;
        vnTypeInfo* a = makeList(run, c.a);
        vnTypeInfo* b = makeList(run, c.b);
        switch (c.op) {
        // The rate is 0 when nothing is known, 1 when some records are unknown and 2 when none is.
        // Mixed counts as known, so {3,-2} has rate 2.
        case Op::Rate:
            EXPECT_EQ(vnTypeInfo::GetRate(a), c.result);
            break;
        // One value stands for the whole list where its entries are compatible. Types 10 and 11
        // give their ancestor 0, and units 2 then 1 give 2, the first one. Units 1 and 3 differ in
        // scale and give -2.
        case Op::Value:
            EXPECT_EQ(vnTypeInfo::GetValue(a, run), c.result);
            break;
        case Op::Compare:
        case Op::CompareNoFlag:
            // The flag decides whether aliases are told apart: 0 against 10 gives -3 with it and 0
            // without it.
            EXPECT_EQ(vnTypeInfo::Compare(a, b, run, c.op == Op::Compare), c.result);
            break;
        case Op::Reduce:
        case Op::ReduceByClass:
            // Neighbours with equal values merge and their counts add up: {2,2},{3,2},{1,0}
            // becomes {5,2},{1,0}. By class, aliases of one base merge too, taking the ancestor's
            // id, so {2,10},{2,11} becomes {4,0}.
            vnTypeInfo::Reduce(a, run, c.op == Op::ReduceByClass);
            EXPECT_EQ(text(runsOf(a)), text(c.after));
            break;
        case Op::Update: {
            bool changed = false;
            vnTypeInfo* head = b;
            // The first list is the source and the second the destination. Source {2,2},{2,-1}
            // over {2,-1},{2,0} leaves {2,2},{2,0}: known values fill unknown places, and an
            // unknown source value doesn't erase a known one.
            vnTypeInfo::Update(a, b, run, &changed);
            EXPECT_EQ(b, head); // the destination keeps its head record
            EXPECT_EQ(changed, c.result == 1);
            EXPECT_EQ(text(runsOf(b)), text(c.after));
            break;
        }
        case Op::Break: {
            vnTypeInfo* rest = nullptr;
            vnTypeInfo* last = nullptr;
            // Counted after both lists were made, so the difference is due to Break alone.
            const int before = run.getTypesProp()->getNumFreeRecords();
            // Cuts the list after c.arg positions. For {2,2},{3,0} cut at 3, the first record
            // covers two positions and one more comes from the second, so the list keeps
            // {2,2},{1,0} and the rest is one record. A cut at or past the end leaves no rest.
            vnTypeInfo::Break(a, c.arg, &rest, &last, run);
            EXPECT_EQ(vnTypeInfo::GetLengthOfTypeInfoList(rest), c.result);
            EXPECT_EQ(text(runsOf(a)), text(c.after));
            // Fatal, because the next check reads through last. It ends the whole test, so the
            // cases after this one don't run.
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->next, nullptr);
            // Only a split takes a record.
            const bool split = c.arg > 0 && c.after.back().first != c.a[c.after.size() - 1].first;
            // A split shows as a last kept record shorter than the record it came from. Cut at 3,
            // {1,0} is left of {3,0}, and 1 differs from 3, so one record is taken; cut at 2,
            // {2,2} is kept whole and none is.
            EXPECT_EQ(run.getTypesProp()->getNumFreeRecords(), before - (split ? 1 : 0));
            break;
        }
        case Op::SetUnknown:
            // With -1 as the value, the default 0 is used instead: {2,-1},{1,0},{1,-2} turns into
            // zeros throughout and merges to {4,0}. The mixed record is replaced along with the
            // unknown one.
            vnTypeInfo::SetUnknownValues(a, c.arg, 0, run);
            EXPECT_EQ(text(runsOf(a)), text(c.after));
            break;
        }
    }
}

// In the unit mode records merge only if both their value and their specSrc pointer agree, so the
// source of each unit isn't lost.
TEST(vnTypeInfo, UnitListsMergeOnlyWithOneSpecSource)
{
    ListFixture f(UN);
    PropMgr& run = *f.run;
    const vnTypeInfo::SpecSrc here{nullptr, 0, vnTypeInfo::OUTPUT_PORT};
    const vnTypeInfo::SpecSrc there{nullptr, 1, vnTypeInfo::OUTPUT_PORT};
    vnTypeInfo* list = makeList(run, {{1, -1}, {1, 1}, {1, -1}});
    list->specSrc = &here;
    list->next->specSrc = &there;
    vnTypeInfo::SetUnknownValues(list, 1, 0, run);
    EXPECT_EQ(text(runsOf(list)), "[1x1 1x1 1x1]"); // equal values, different sources
    // The last two records now share value and source and can merge; the first keeps its own
    // source and stays apart.
    list->next->next->specSrc = &there;
    vnTypeInfo::Reduce(list, run, false);
    // The text form is count x value, so 2x1 is two entries of unit 1.
    EXPECT_EQ(text(runsOf(list)), "[1x1 2x1]");
}

// The two runs of value 0 merge into the first target record, 2 + 1 = 3, and the run of value 2
// goes into the second record, so no further record is needed.
TEST(vnTypeInfo, OverwriteReusesTheRecordsBehindTheCursor)
{
    ListFixture f(DT);
    PropMgr& run = *f.run;
    vnTypeInfo* target = makeList(run, {{1, 9}, {1, 9}});
    // Overwrite moves the cursor as it writes, so target is kept separately to read the list from
    // its head.
    vnTypeInfo* cursor = target;
    bool first = true;
    vnTypeInfo::Overwrite(&cursor, makeList(run, {{2, 0}, {1, 0}, {3, 2}}), run, &first);
    EXPECT_FALSE(first);
    EXPECT_EQ(cursor, target->next); // the second record was reused
    EXPECT_EQ(text(runsOf(target)), "[3x0 3x2]");
}

// The pool starts without chunks and gets one when a loan finds no free record.
TEST(vnTypeInfo, PoolHandsOutNinetyNineRecordsPerChunkAndTakesListsBack)
{
    ListFixture f(DT);
    TypesProp& pool = *f.run->getTypesProp();
    EXPECT_EQ(pool.getNumPoolChunks(), 0);
    vnTypeInfo* first = pool.Loan();
    EXPECT_EQ(pool.getNumPoolChunks(), 1);
    EXPECT_EQ(pool.getNumFreeRecords(), 98);
    vnTypeInfo* list = first;
    // Starts at 1 because first is already on loan: 98 more loans use up the chunk and chain all
    // 99 records behind first.
    for (int i = 1; i < 99; ++i) {
        list->next = pool.Loan();
        list = list->next;
    }
    EXPECT_EQ(pool.getNumFreeRecords(), 0);
    vnTypeInfo* extra = pool.Loan(); // a second chunk
    EXPECT_EQ(pool.getNumPoolChunks(), 2);
    // Giving back the head returns the whole chain. The free count goes from 98, left in the
    // second chunk, to 197, and extra makes it 198. Recovering null changes nothing.
    pool.Recover(first);
    pool.Recover(extra);
    pool.Recover(nullptr);
    EXPECT_EQ(pool.getNumFreeRecords(), 2 * 99);
    vnTypeInfo* again = pool.Loan();
    EXPECT_EQ(again, extra); // the last list given back is handed out first
    // A record that was used before comes back with its count and link reset.
    EXPECT_EQ(again->count, 0);
    EXPECT_EQ(again->next, nullptr);
}

// Recover on a head record returns only the records behind it and unlinks them. The loan left 98
// free and its return makes 99; a head that joined the pool would make it 100.
TEST(vnTypeInfo, HeadRecordsNeverJoinThePool)
{
    ListFixture f(DT);
    TypesProp& pool = *f.run->getTypesProp();
    pool.AllocateVectorOfTypeInfos(2);
    vnTypeInfo* head = pool.getHeadRecords();
    head->next = pool.Loan();
    pool.Recover(head);
    EXPECT_EQ(head->next, nullptr);
    EXPECT_EQ(pool.getNumFreeRecords(), 99);
}

/*
 * Tests VNDxArrayPrmDesc, a block parameter whose value is a whole array, with most attention to
 * which side owns which array. Built without callables, the descriptor keeps its own copy of the
 * value; built with them, it leaves the value to the callables. An array returned by getInDx_Impl
 * is destroyed by the test, whereas one seen through getDxArrayPtr stays with the descriptor. The
 * remaining checks cover marking the diagram as changed, failed allocation, refused sets,
 * comparison and model file writing.
 */
#include "langblocks/common/VNDxArrayPrmDesc.hpp"

#include "tests/langblocks/common/PrmDescTestSupport.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ArrayDesc = VNDxArrayPrmDesc<VNBlock>;

// Returns a new 1-by-n array of doubles, which the caller must destroy or hand on.
dxArray_tag* row(std::vector<double> values)
{
    dxArray_tag* a = dxCreateDoubleMatrix(1, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        dxGetPr(a)[i] = values[i];
    }
    return a;
}

std::vector<double> valuesOf(const dxArray_tag* a)
{
    // The data pointers serve as an iterator range, so the elements are copied and the result
    // outlives the array. The array must not be null and must hold doubles.
    return {dxGetPr(a), dxGetPr(a) + dxGetNumberOfElements(a)};
}

// Both callables are empty, which makes the descriptor keep the value itself. The default
// arguments describe a parameter that marks the diagram as changed when it is set.
std::unique_ptr<ArrayDesc> keptValueDesc(std::uint64_t attribs = 0x1, ParamCategory category = PARAM_CATEGORY_BLOCK_DIALOG)
{
    return std::make_unique<ArrayDesc>("Values", attribs, category, ArrayDesc::Setter(), ArrayDesc::Getter());
}

class DxArrayPrmDesc : public pdtest::DescriptorTest {};

} // namespace

TEST_F(DxArrayPrmDesc, KeepsTheLastValueSetAsItsOwnCopy)
{
    auto d = keptValueDesc();
    dxArray_tag* value = row({1, 2});
    EXPECT_EQ(d->setInDx_Impl(&block, 0, value), nullptr);
    dxGetPr(value)[0] = 9; // the caller's array changes afterwards; the kept copy does not
    dxDestroyArray(value);
    dxArray_tag* got = d->getInDx_Impl(&block, 0);
    EXPECT_EQ(valuesOf(got), (std::vector<double>{1, 2}));
    EXPECT_FALSE(dxIsTemporaryArray(*d->getDxArrayPtr(&block, 0)));

    std::unique_ptr<VNPrmDesc> clone(d->clone());
    dxArray_tag* empty = dxCreateDoubleMatrix(0, 0);
    EXPECT_EQ(clone->setInDx_Impl(&block, 0, empty), nullptr); // clears the clone's value only
    // An empty array is kept as a null pointer, so a cleared value looks the same as one that was
    // never set.
    EXPECT_EQ(*static_cast<ArrayDesc*>(clone.get())->getDxArrayPtr(&block, 0), nullptr);
    EXPECT_NE(*d->getDxArrayPtr(&block, 0), nullptr);

    // Reading without an object has to be possible, but the result is not inspected, only
    // destroyed with the rest.
    dxArray_tag* none = d->getInDx_Impl(nullptr, 0);
    // Null clears the kept {1, 2} just as an empty array would.
    EXPECT_EQ(d->setInDx_Impl(&block, 0, nullptr), nullptr);
    dxArray_tag* cleared = d->getInDx_Impl(&block, 0); // nothing kept: an empty 0-by-0 double
    EXPECT_TRUE(dxIsDouble(cleared) && dxGetM(cleared) == 0 && dxGetN(cleared) == 0);
    for (dxArray_tag* a : {got, empty, none, cleared}) {
        dxDestroyArray(a);
    }
}

TEST_F(DxArrayPrmDesc, SettingMarksTheDiagramUnlessTold)
{
    struct Case {
        const char* what;
        std::uint64_t attribs;
        ParamCategory category;
        bool dirty;
    };
    // Only the first row is in the dialog category and also free of bit 0x80. Changing either one
    // is enough to leave the diagram unmarked; 0x81 is the first row's 0x1 with 0x80 added.
    const std::vector<Case> cases = {
        {"a dialog parameter", 0x1, PARAM_CATEGORY_BLOCK_DIALOG, true},
        {"attribute bit 0x80", 0x81, PARAM_CATEGORY_BLOCK_DIALOG, false},
        {"another category", 0x1, PARAM_CATEGORY_UNKNOWN, false},
    };
    for (const Case& c : cases) {
        // A mark left by an earlier row would make the check below meaningless.
        builder.diagram().setDirty(false);
        auto d = keptValueDesc(c.attribs, c.category);
        dxArray_tag* empty = dxCreateDoubleMatrix(0, 0);
        // Nothing was kept before and the new value is empty, yet the first row still expects the
        // mark: it follows the act of setting, not a difference in value.
        EXPECT_EQ(d->setInDx_Impl(&block, 0, empty), nullptr) << c.what;
        EXPECT_EQ(builder.diagram().isDirty(), c.dirty) << c.what;
        dxDestroyArray(empty);
    }
}

TEST_F(DxArrayPrmDesc, OutOfMemoryWhileKeepingLeavesNothingKept)
{
    auto d = keptValueDesc();
    dxArray_tag* first = row({1});
    dxArray_tag* second = row({2});
    EXPECT_EQ(d->setInDx_Impl(&block, 0, first), nullptr);
    // The successful set above has marked the diagram, so the mark is cleared to see whether the
    // failing set adds one.
    builder.diagram().setDirty(false);
    // Both input arrays exist before allocations start to fail, and only the set runs until -1
    // ends the failures, so the diagnostic can only stem from keeping the copy.
    dxtesting::failAllocationsAfter(0);
    vnsvDiagnosticImpl* diagnostic = d->setInDx_Impl(&block, 0, second);
    dxtesting::failAllocationsAfter(-1);
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(diagnostic));
    // The earlier value 1 is not restored: after the failed set nothing is kept at all.
    EXPECT_EQ(*d->getDxArrayPtr(&block, 0), nullptr);
    EXPECT_FALSE(builder.diagram().isDirty());
    vnsvDiscardDiagnostic(diagnostic);
    dxDestroyArray(first);
    dxDestroyArray(second);
}

TEST_F(DxArrayPrmDesc, AGetterOnlyParameterRefusesASet)
{
    // The persistent scope goes with an array that its owner keeps. The descriptor therefore
    // returns a copy of it and does not take it over, unlike the temporary in the next test.
    dxArray_tag* owned = row({4});
    dxSetArrayScope(owned, DX_SCOPE_PERSISTENT);
    ArrayDesc d("Names", 0x1, PARAM_CATEGORY_BLOCK_DIALOG, ArrayDesc::Setter(),
                [&](VNBlock*, int) -> const dxArray_tag* { return owned; });
    EXPECT_FALSE(d.supportsSet());
    dxArray_tag* value = row({5});
    // With a getter but no setter there is no place for the new value, so the set is refused with
    // a diagnostic that the test must discard.
    vnsvDiagnosticImpl* refused = d.setInDx_Impl(&block, 0, value);
    EXPECT_EQ(pdtest::firstIdentifier(refused), "VantricBlock:Foundation:PrmNotSettable");
    vnsvDiscardDiagnostic(refused);
    // 5 differs from the current 4, but a value that cannot be set does not count as changing.
    EXPECT_FALSE(d.isValueChanging(&block, 0, value));
    EXPECT_EQ(valuesOf(owned), (std::vector<double>{4})); // the block's value is untouched

    dxArray_tag* got = d.getInDx_Impl(&block, 0); // a shared copy: the block keeps its own
    EXPECT_NE(got, owned);
    EXPECT_TRUE(dxAreMatricesEqual(got, owned));
    for (dxArray_tag* a : {owned, value, got}) {
        dxDestroyArray(a);
    }
}

TEST_F(DxArrayPrmDesc, AGettersTemporaryBelongsToItsReceiver)
{
    // Every getter call makes a new array holding the call count, so a value tells which call made
    // it: 1 for the read, 2 and 3 for the two writes, 4 for the comparison and 5 for the copy.
    int calls = 0;
    std::vector<const dxArray_tag*> received;
    ArrayDesc d("Made", 0x1, PARAM_CATEGORY_BLOCK_DIALOG,
                [&](VNBlock*, const dxArray_tag* v, int) -> vnsvDiagnosticImpl* {
                    // Only the pointer is recorded. The array may be gone once the setter returns,
                    // so the test later looks at the number of entries and never at the arrays.
                    received.push_back(v);
                    return nullptr;
                },
                [&](VNBlock*, int) -> const dxArray_tag* {
                    ++calls;
                    return row({double(calls)});
                });
    dxArray_tag* got = d.getInDx_Impl(&block, 0);
    EXPECT_EQ(valuesOf(got), (std::vector<double>{1})); // handed over itself
    d.bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, true, writer); // written, then released
    d.bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, true, writer);
    // Both entries say [1] although the getter returned 2 and then 3, because the recorded figure
    // is the number of elements and not the value.
    EXPECT_EQ(writer.writes, (std::vector<std::string>{"Made=[1]/10", "Made=[1]/10"}));
    EXPECT_TRUE(d.isValueChanging(&block, 0, got)); // 4 against 1, and the 4 is released

    ArrayDesc target("Target", 0x1, PARAM_CATEGORY_BLOCK_DIALOG,
                     [&](VNBlock*, const dxArray_tag* v, int) -> vnsvDiagnosticImpl* {
                         received.push_back(v);
                         // Checked inside the setter, while the temporary is still alive.
                         EXPECT_EQ(valuesOf(v), (std::vector<double>{5}));
                         return nullptr;
                     },
                     ArrayDesc::Getter());
    // The copy reads from d and writes through target's setter only. Since d's own setter is never
    // called in this test, exactly one pointer is received.
    EXPECT_EQ(target.copyValue(&block, 1, &d, &block, 0), nullptr);
    EXPECT_EQ(received.size(), 1u);
    dxDestroyArray(got);
}

TEST_F(DxArrayPrmDesc, ValueChangingIsTrueExactlyWhenTheValuesDiffer)
{
    struct Case {
        const char* what;
        // Functions instead of arrays, so that each pass of the loop makes and destroys its own.
        std::function<dxArray_tag*()> kept; // null: nothing kept
        std::function<dxArray_tag*()> proposed;
        bool changing;
    };
    // Null and empty are the same value: either one is a change from {1, 2}, and neither is a
    // change when nothing is kept.
    const std::vector<Case> cases = {
        {"equal", [] { return row({1, 2}); }, [] { return row({1, 2}); }, false},
        {"different", [] { return row({1, 2}); }, [] { return row({1, 3}); }, true},
        {"to empty", [] { return row({1, 2}); }, [] { return dxCreateDoubleMatrix(0, 0); }, true},
        {"to null", [] { return row({1, 2}); }, [] { return nullptr; }, true},
        {"empty to empty", nullptr, [] { return dxCreateDoubleMatrix(0, 0); }, false},
        {"empty to null", nullptr, [] { return nullptr; }, false},
        {"empty to a value", nullptr, [] { return row({1}); }, true},
    };
    for (const Case& c : cases) {
        auto d = keptValueDesc();
        dxArray_tag* kept = c.kept ? c.kept() : nullptr;
        EXPECT_EQ(d->setInDx_Impl(&block, 0, kept), nullptr);
        dxArray_tag* proposed = c.proposed();
        EXPECT_EQ(d->isValueChanging(&block, 0, proposed), c.changing) << c.what;
        // Bit 0x8 overrides the comparison, so rows with equal values now answer true as well.
        // Each row has its own descriptor, so the bit does not carry over to the next.
        d->setAttrib(0x8);
        EXPECT_TRUE(d->isValueChanging(&block, 0, proposed)) << c.what << " with attribute bit 0x8";
        dxDestroyArray(kept);
        dxDestroyArray(proposed);
    }
}

TEST_F(DxArrayPrmDesc, HasNoTextNoWidgetAndWritesOnlyAValue)
{
    auto d = keptValueDesc();
    EXPECT_EQ(d->getPrmType(), VN_PRM_DXARRAY);
    EXPECT_TRUE(d->isa(VN_PRM_DXARRAY));
    // Written once before any set and once more after an empty one. Neither leaves a value to
    // save, so the writer stays empty even though skipping defaults is off.
    d->bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, false, writer);
    dxArray_tag* empty = dxCreateDoubleMatrix(0, 0);
    d->setInDx_Impl(&block, 0, empty);
    d->bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, false, writer);
    EXPECT_TRUE(writer.writes.empty());

    dxArray_tag* internal = row({3, 4});
    // An array in internal form is accepted by the set, but what is read back is no longer in that
    // form and has the same elements, 3 and 4.
    dxoSetInternalForm(internal, true);
    d->setInDx_Impl(&block, 0, internal);
    d->bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, false, writer);
    EXPECT_EQ(writer.writes, std::vector<std::string>{"Values=[2]/10"});
    dxArray_tag* external = d->getInDx_Impl(&block, 0);
    EXPECT_FALSE(dxoIsInternalForm(external));
    EXPECT_EQ(valuesOf(external), (std::vector<double>{3, 4}));

    // A value is kept at this point, so the empty text, the missing widget and the null dialog
    // value are due to the kind of parameter and not to a lack of data.
    EXPECT_EQ(d->getValueInStr(&block, 0), u"");
    EXPECT_EQ(d->getWidgetStruct(&block, 0, nullptr, "t", nullptr, 0, u"", nullptr), nullptr);
    EXPECT_EQ(d->dialogGetInDx_Impl(&block, 0), nullptr);
    EXPECT_EQ(d->dialogSetInDx_Impl(&block, 0, internal), nullptr);
    pdtest::RecordingPropInfo info;
    d->createVNPropInfo(14, 0, false, false, info);
    EXPECT_EQ(info.types, std::vector<int>{VN_PRM_DXARRAY});
    for (dxArray_tag* a : {empty, internal, external}) {
        dxDestroyArray(a);
    }
}

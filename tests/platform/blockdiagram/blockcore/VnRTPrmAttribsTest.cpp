/*
 * Covers the attributes of run-time parameters and two small lookups used with them. The first
 * test follows the ownership of a validator through destruction and replacement by counting
 * deletions. The others check the queries on parameter values, the choice between the two forms of
 * work vector in a simulation record, and the translation of storage class names.
 */
#include "platform/blockdiagram/blockcore/VnRTPrmAttribs.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/modelutil/SigXCGStorage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Counts its own deletions in an integer that belongs to the test, because the object cannot be
// asked once it is gone. That integer has to outlive the validator.
struct CountingValidator final : VnRTPrmValidator {
    explicit CountingValidator(int& deletions) : mDeletions(deletions) {}
    ~CountingValidator() override { ++mDeletions; }
    vnsvDiagnosticImpl* validate(const VnRTPrmAttribs&) const override { return nullptr; }
    int& mDeletions;
};

} // namespace

TEST(VnRTPrmAttribs, TheDestructorDeletesTheValidatorOnce)
{
    int deletions = 0;
    {
        auto attribs = std::make_unique<VnRTPrmAttribs>("InitialOutput", std::vector<int>{0, 0}, 0);
        attribs->addSharedWith(1.5);
        // The attributes take ownership here; the test never deletes a validator itself.
        attribs->setValidator(new CountingValidator(deletions));
        EXPECT_EQ(attribs->getName(), "InitialOutput");
        EXPECT_EQ(attribs->getDims(), (std::vector<int>{0, 0}));
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);

    // Through the base, and with a validator replaced on the way.
    int first = 0;
    int second = 0;
    // Held through the base type, so the validator is released only if the base destructor is
    // virtual.
    std::unique_ptr<VnPrmDataAttribs> base = std::make_unique<VnRTPrmAttribs>("P", std::vector<int>{1}, 0);
    auto& rt = static_cast<VnRTPrmAttribs&>(*base);
    rt.setValidator(new CountingValidator(first));
    rt.setValidator(new CountingValidator(second));
    EXPECT_EQ(first, 1);
    // Setting the pointer already held must not delete it, or the attributes would keep a dangling
    // pointer and delete it again later. The cast is needed because the getter returns a pointer
    // to const.
    rt.setValidator(const_cast<VnRTPrmValidator*>(rt.getValidator())); // the same one again: kept
    EXPECT_EQ(second, 0);
    base.reset();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

TEST(VnPrmDataAttribs, ScalarAndIntegerQueries)
{
    VnPrmDataAttribs data;
    EXPECT_FALSE(data.isPresent());
    EXPECT_EQ(data.GetScalar(), 0.0);
    // With no values there is no element that could fail to be an integer, so the answer is true.
    EXPECT_TRUE(data.IsIntVector());
    data.setValues({2.0, -3.0}, 6, true);
    EXPECT_TRUE(data.isPresent());
    EXPECT_EQ(data.getCount(), 2);
    EXPECT_EQ(data.getBaseType(), 6);
    // With several values the scalar is the first one.
    EXPECT_EQ(data.GetScalar(), 2.0);
    EXPECT_TRUE(data.IsIntVector());
    data.setValues({1.5}, 0, true);
    EXPECT_FALSE(data.IsIntVector());
    data.setValues({std::nan("")}, 0, true);
    EXPECT_FALSE(data.IsIntVector());
}

TEST(SimulationRecord, WorkVectorsAsAnArrayOrOnePointer)
{
    int a = 0;
    int b = 0;
    void* array[2] = {&a, &b};
    vnSimBlock_tag record;
    // The flag decides which member is read. Without it dwork is returned for index 1 too; with
    // FLAG_DWORK_ARRAY the index selects from dworks, and a negative one gives null.
    record.dwork = &a;
    EXPECT_EQ(record.getDWork(1), &a) << "one pointer whatever the index";
    record.flags = vnSimBlock_tag::FLAG_DWORK_ARRAY;
    record.dworks = array;
    EXPECT_EQ(record.getDWork(1), &b);
    EXPECT_EQ(record.getDWork(-1), nullptr);
}

TEST(SigXCGStorage, NamesOfStorageClasses)
{
    EXPECT_EQ(SigXCGStorageNameToStorageId("Auto"), SIG_XCG_STORAGE_AUTO);
    EXPECT_EQ(SigXCGStorageNameToStorageId("ExportedGlobal"), SIG_XCG_STORAGE_EXPORTED_GLOBAL);
    // Names match by exact case; an unknown name and a null one both give -1.
    EXPECT_EQ(SigXCGStorageNameToStorageId("auto"), -1);
    EXPECT_EQ(SigXCGStorageNameToStorageId(nullptr), -1);
}

#pragma once
// The base of a block kind's parameter-descriptor list. Appending a descriptor numbers it (its ID is
// its position) and files it in the sub-lists its queries ask for. The list does not own its
// descriptors: they live as long as the process (the kind's list keeps its own owning handles).
//
// A block kind derives its list from this class and creates it on first use, once per process
// (langblocks/common/VNPrmDescListSingleton.hpp).

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <vector>

class CrossValidationRule;
class VNPrmDesc;
class VNSampleTimePrmDesc;

class VN_EXPORT VNPrmDescList {
public:
    // An object a derived list may hang on the list; deleted with it.
    class VN_EXPORT Extra {
    public:
        virtual ~Extra();
    };

    VNPrmDescList();
    VNPrmDescList(const VNPrmDescList&) = delete;
    VNPrmDescList& operator=(const VNPrmDescList&) = delete;

    // ---- virtual operations, in slot order ------------------------------------------------------
    // Deletes the extra object, then releases the third sub-list, the further list, the rules, the
    // second sub-list and the descriptor sequence, in that order. The descriptors stay alive.
    virtual ~VNPrmDescList();
    virtual int getNumPrmDescs() const;
    // The first of the descriptor pointers, in ID order (null when there are none).
    virtual VNPrmDesc* const* getPrmDescs() const;
    virtual VNPrmDesc* const* getPrmDescArray() const;
    virtual void unnamed05();
    virtual void unnamed06();

    // ---- appending ------------------------------------------------------------------------------
    // Appends the descriptor, gives it its position as its ID (0, 1, 2 ... in the order of
    // appending) and files it in the second sub-list when its query after isTunable answers true
    // and in the third when it is of type code 51.
    void addPrmDesc(VNPrmDesc* desc);
    // The same for the block kind's sample-time parameter; with the flag set it is also recorded in
    // the further list.
    void addPrmDesc(VNSampleTimePrmDesc* desc, bool isSampleTime);
    // Lets the rule register itself in the rule sequence (with a copy of the handle, released
    // afterwards).
    void addCrossValidationRule(const std::shared_ptr<CrossValidationRule>& rule);

    // ---- reading --------------------------------------------------------------------------------
    // Null for an ID the list does not have.
    VNPrmDesc* getPrmDesc(int id) const noexcept;
    const std::vector<VNPrmDesc*>& prmDescs() const noexcept { return mDescs; }
    const std::vector<VNPrmDesc*>& secondSubList() const noexcept { return mSecond; }
    const std::vector<std::shared_ptr<CrossValidationRule>>& crossValidationRules() const noexcept { return mRules; }
    const std::vector<void*>& furtherList() const noexcept { return mFurther; }
    const std::vector<VNPrmDesc*>& thirdSubList() const noexcept { return mThird; }
    // The descriptor added as the sample-time parameter, or null.
    VNSampleTimePrmDesc* getSampleTimePrmDesc() const noexcept;

protected:
    void setExtra(std::unique_ptr<Extra> extra) noexcept { mExtra = std::move(extra); }
    Extra* getExtra() const noexcept { return mExtra.get(); }

private:
    // Declared in this order so that destruction runs extra, third, further, rules, second, descriptors.
    std::vector<VNPrmDesc*> mDescs;
    std::vector<VNPrmDesc*> mSecond;
    std::vector<std::shared_ptr<CrossValidationRule>> mRules;
    std::vector<void*> mFurther;
    std::vector<VNPrmDesc*> mThird;
    std::unique_ptr<Extra> mExtra;
};

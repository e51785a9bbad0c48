#pragma once
// The descriptor of an embedded signal object (a block's own signal or state object), and the
// accessor through which it reaches the object: a block kind keeps the object in its own members
// and installs an accessor (VNSignalObjectPrmHelper) that reads and writes them.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

#include <memory>

class VNBlock;
struct dxArray_tag;

class VN_EXPORT VNSignalObjectPrmHelper {
public:
    virtual ~VNSignalObjectPrmHelper();
    // The block's object (null: none); the block keeps it.
    virtual dxArray_tag* get(VNBlock* block) const = 0;
    // Whether the block holds no object.
    virtual bool isNull(VNBlock* block) const = 0;
    // Gives the block the object (taken over; null: none).
    virtual void set(VNBlock* block, dxArray_tag* object) const = 0;
    // Whether the accessor serves the block; the library asks before it reads or writes.
    virtual bool isAccessible() const = 0;
};

class VN_EXPORT VNSignalObjectPrmDescBase : public VNPrmDesc {
public:
    VNSignalObjectPrmDescBase(const char* name, const char* alias, int groupId, const char* groupStr,
                              const vnsvStringOrID& prompt, VnFeature* feature, ParamCategory category);
    ~VNSignalObjectPrmDescBase() override;
    VNPrmDesc* clone() const override;
    // Empty: the object is not a text.
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override;

    // The accessor (shared with the descriptor's clones); installing one releases the one held.
    const std::shared_ptr<VNSignalObjectPrmHelper>& getSignalObjectPrmHelper() const noexcept { return mHelper; }
    void setSignalObjectPrmHelper(std::shared_ptr<VNSignalObjectPrmHelper> helper) noexcept
    {
        mHelper = std::move(helper);
    }
    // Gives the target a copy of the source's object (none when the source has none). Nothing
    // without an accessor.
    void copyEmbeddedSigObj(VNBlock* source, VNBlock* target) const;

protected:
    VNSignalObjectPrmDescBase(const VNSignalObjectPrmDescBase& other) = default;

private:
    std::shared_ptr<VNSignalObjectPrmHelper> mHelper;
};

template <class TBlock>
class VNSignalObjectPrmDesc : public VNSignalObjectPrmDescBase {
public:
    using VNSignalObjectPrmDescBase::VNSignalObjectPrmDescBase;
    VNPrmDesc* clone() const override { return new VNSignalObjectPrmDesc(*this); }

protected:
    VNSignalObjectPrmDesc(const VNSignalObjectPrmDesc& other) = default;
};

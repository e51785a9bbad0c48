#pragma once
// The base of every parameter descriptor: one dialog parameter of a block kind. This layer carries
// what the block base reads of a descriptor (its name, ID and type code and its choice tables);
// the descriptor framework adds the rest of the interface.

#include "buildinfo/vn_export.hpp"
#include <string>

class EnumMsgIds;
struct EnumStrs;

class VN_EXPORT VNPrmDesc {
public:
    VNPrmDesc(std::string name, int prmType);
    virtual ~VNPrmDesc();
    VNPrmDesc(const VNPrmDesc&) = default;
    VNPrmDesc& operator=(const VNPrmDesc&) = delete;

    // The descriptor's type code (VnPrmType).
    virtual int getPrmType() const;
    // The plain-text choice table of an enumeration over one; null otherwise. The object is the
    // block asking (callers pass null for the kind's own table).
    virtual const EnumStrs* getEnumStrValues(const void* object) const;
    // The message choice table of an enumeration over one; null otherwise.
    virtual const EnumMsgIds* getEnumMsgIdValues() const;

    const std::string& getName() const noexcept { return mName; }
    // The descriptor's index in its list.
    int getID() const noexcept { return mID; }
    void setID(int id) noexcept { mID = id; }

    // "on" for true, "off" for false.
    static const char* convertBooleanToString(bool value) noexcept;

protected:
    void setPrmType(int prmType) noexcept { mPrmType = prmType; }

private:
    std::string mName;
    int mID = -1;
    int mPrmType;
};

#pragma once
// The interface parameters of one referenced model, kept by kind, with the names of the global
// variables it uses and the value strings of its parameter arguments. The compile target owns one.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref/ModelRefIntfParamInfo.hpp"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class VN_EXPORT vnMdlRefCompPrmIntf {
public:
    using InfoVec = ModelRefIntfParamInfoProxy::InfoVec;

    vnMdlRefCompPrmIntf() = default;
    virtual ~vnMdlRefCompPrmIntf();
    vnMdlRefCompPrmIntf(const vnMdlRefCompPrmIntf&) = delete;
    vnMdlRefCompPrmIntf& operator=(const vnMdlRefCompPrmIntf&) = delete;

    // Every operation taking a kind throws std::out_of_range "pType not in ModelRefIntfParamType"
    // for a kind other than 0, 1 and 2; an index at or past the count throws the container's index
    // error, and an entry that was never registered its null-pointer error.
    int getNumIntfParams(ModelRefIntfParamType type) const;
    // Grows the kind's vector to the count with empty entries; a smaller count changes nothing.
    void setNumIntfParams(ModelRefIntfParamType type, int count);
    const InfoVec& getInfoVec(ModelRefIntfParamType type) const;
    InfoVec& getInfoVec(ModelRefIntfParamType type);
    const ModelRefIntfParamInfoProxy& getParamInfoProxy(ModelRefIntfParamType type, int index) const;
    ModelRefIntfParamInfoProxy& getMutableParamInfoProxy(ModelRefIntfParamType type, int index);
    // Puts the proxy at the index (below the count), deleting the one there; past the count the
    // proxy is deleted and the index error thrown.
    void regIntfParam(ModelRefIntfParamType type, int index, ModelRefIntfParamInfoProxy::Ptr proxy);

    const char* getName(ModelRefIntfParamType type, int index) const;
    int getDataType(ModelRefIntfParamType type, int index) const;
    const char* getDataTypeName(ModelRefIntfParamType type, int index) const;
    int getNumDimensions(ModelRefIntfParamType type, int index) const;
    const int* getDimensions(ModelRefIntfParamType type, int index) const;
    bool getComplexity(ModelRefIntfParamType type, int index) const;
    const std::uint32_t* getStructDtChecksum(ModelRefIntfParamType type, int index) const;
    const char* getStructDtName(ModelRefIntfParamType type, int index) const;
    bool getStructDtIsAnonymous(ModelRefIntfParamType type, int index) const;
    void setDataType(ModelRefIntfParamType type, int index, int dTypeId);

    // The index of the first parameter of the kind with the name (null counts as ""), else -1.
    int getPrmIdx(ModelRefIntfParamType type, const char* name) const;
    // Whether the combined index (test-pointed parameters, then model arguments, then globals)
    // names a global parameter.
    bool isParamGlobal(int combinedIndex) const;
    bool isModelParamArgUsed(int index) const;
    std::set<std::string>& getGlobalVarList() noexcept { return mGlobalVars; }
    const std::set<std::string>& getGlobalVarList() const noexcept { return mGlobalVars; }

    // With n at least 1: takes the caller's array of n value strings (from utMalloc, each string
    // too), releases it and nulls the caller's pointer; the strings replace the ones held. With n
    // below 1 nothing happens and the array stays the caller's.
    void stealParamArgValueStrings(int n, char*** strings);
    int getNumParamArgValueStrings() const noexcept { return static_cast<int>(mArgValues.size()); }
    // A value string; an index at or past their number throws std::out_of_range.
    const char* getParamArgValueString(int index) const;
    // The strings as a C array of getNumParamArgValueStrings() entries (null when none).
    const char* const* getParamArgValueStrings() const noexcept
    {
        return mArgValueView.empty() ? nullptr : mArgValueView.data();
    }

private:
    static std::size_t kindIndex(ModelRefIntfParamType type);

    std::array<InfoVec, 3> mInfo;
    std::set<std::string> mGlobalVars;
    // The value strings with their count; the view points into them for outside code.
    std::vector<std::string> mArgValues;
    std::vector<const char*> mArgValueView;
};

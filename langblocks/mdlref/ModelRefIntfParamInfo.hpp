#pragma once
// One interface parameter of a referenced model: a global parameter, a model argument or a
// test-pointed block parameter. The proxy owns the parameter's strings and arrays and keeps the C
// record that outside code exchanges pointing into them.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VNBlock;
class VNRootBD;
class VnVariable;
struct dxArray_tag;
struct vnParam_tag;
namespace CG {
class StringContext;
}

// The kinds of interface parameters.
enum ModelRefIntfParamType : std::int32_t {
    MDLREF_INTF_GLOBAL_PARAM = 0,    // workspace variables the referenced model uses
    MDLREF_INTF_MODEL_ARG = 1,       // values each model block instance supplies
    MDLREF_INTF_TESTPOINT_PARAM = 2, // block parameters the referenced model test-points
};

// The C record of an interface parameter.
struct ModelRefIntfParamInfo_tag {
    const char* name;
    bool isUsed;
    std::int32_t nDims;
    int* dims;
    bool isComplex;
    std::int32_t dTypeId; // -10: not resolved
    std::uint32_t* dtChecksum; // four words (struct data types), or null
    const char* dtName;        // the struct type's name, or null; not owned
    bool dtIsAnonymous;
};

class VN_EXPORT ModelRefIntfParamInfoProxy {
public:
    using Ptr = std::unique_ptr<ModelRefIntfParamInfoProxy>;
    // An owning vector of proxies, entries possibly empty. (A nullable pointer container would do,
    // but destroying one that holds empty entries binds references to null.)
    using InfoVec = std::vector<std::unique_ptr<ModelRefIntfParamInfoProxy>>;

    // A proxy with an all-zero record but dTypeId -10.
    static Ptr makeDefault();
    // A deep copy of the record's strings and arrays (dtName stays the record's pointer).
    static Ptr makeFromCStruct(const ModelRefIntfParamInfo_tag& info);
    // From one parameter struct of the build information of the referenced model.
    static Ptr makeFromBInfo(const dxArray_tag* info, const VNRootBD* root);
    // From a workspace variable, or from a test-pointed run-time parameter, with the data-type index
    // it has for the block (null: the root's top-level system) of the model block's referenced model.
    static Ptr makeFromVariableParamInfo(const VnVariable& variable, const char* name, int dTypeIdx,
                                         const VNRootBD* root, const VNBlock* block, const VNBlock* modelBlock);
    static Ptr makeFromBlockTestPointInfo(const vnParam_tag& param, const std::string& name, int dTypeIdx,
                                          const VNRootBD* root, const VNBlock* block, const VNBlock* modelBlock);

    // Zeroes the record before the storage goes.
    virtual ~ModelRefIntfParamInfoProxy();
    ModelRefIntfParamInfoProxy(const ModelRefIntfParamInfoProxy&) = delete;
    ModelRefIntfParamInfoProxy& operator=(const ModelRefIntfParamInfoProxy&) = delete;

    Ptr clone() const { return makeFromCStruct(mInfo); }
    const ModelRefIntfParamInfo_tag& getStruct() const noexcept { return mInfo; }

    const char* getName() const noexcept { return mInfo.name; }
    int getDTypeId() const noexcept { return mInfo.dTypeId; }
    int getNDims() const noexcept { return mInfo.nDims; }
    const int* getDims() const noexcept { return mInfo.dims; }
    int* getDims() noexcept { return mInfo.dims; }
    bool getIsComplex() const noexcept { return mInfo.isComplex; }
    const std::uint32_t* getDtChecksum() const noexcept { return mInfo.dtChecksum; }
    std::uint32_t* getMutableDtChecksum() noexcept { return mInfo.dtChecksum; }
    const char* getDtName() const noexcept { return mInfo.dtName; }
    bool getDtIsAnonymous() const noexcept { return mInfo.dtIsAnonymous; }
    bool getIsUsed() const noexcept { return mInfo.isUsed; }
    std::int32_t* getDTypeIdPtr() noexcept { return &mInfo.dTypeId; }

    // Copies the name into the proxy's storage (null: no name).
    void setName(const char* name);
    void setName(const std::string& name) { setName(name.c_str()); }
    void setDTypeId(int id) noexcept { mInfo.dTypeId = id; }
    void setIsUsed(bool used) noexcept { mInfo.isUsed = used; }
    void setIsComplex(bool complex) noexcept { mInfo.isComplex = complex; }
    // Keeps the pointer; the text must outlive the proxy.
    void setDtName(const char* name) noexcept { mInfo.dtName = name; }
    void setDtIsAnonymous(bool anonymous) noexcept { mInfo.dtIsAnonymous = anonymous; }
    // Copies four checksum words into the proxy's own storage.
    void copyDtChecksum(const std::uint32_t* words);
    // The dimensions and complexity of the run-time parameter's value, or of the variable's value.
    void copyDimensionsAndIsComplex(const vnParam_tag& param);
    void copyDimensionsAndIsComplex(const VnVariable& variable);

    // n dimensions, new ones 0, in the proxy's storage.
    void allocateDims(int n);
    // Four checksum words, new ones 0, in the proxy's storage.
    void allocateDtChecksum();
    void clearStruct() noexcept;
    // Whether the checksum (which must be set) equals the four words.
    bool checksumMatches(const std::uint32_t* words) const;

    // Grows the vector to n entries with empty ones; a longer vector stays as it is.
    static void growVec(InfoVec& vec, int n);

    // The data-type id in the context of the top model: -1 and built-in ids unchanged, otherwise
    // resolved in the root's table and translated by the engine context (a diagnostic is thrown).
    int convertDTypeIdIntoTopModelContext(int dTypeIdx, const VNBlock* block, const VNRootBD* root,
                                          const VNBlock* modelBlock) const;

private:
    ModelRefIntfParamInfoProxy() noexcept;

    void initializeFromCStruct(const ModelRefIntfParamInfo_tag& info);
    void initializeFromBInfo(const dxArray_tag* info, const VNRootBD* root);
    void initializeFromVariableParamInfo(const VnVariable& variable, const char* name, int dTypeIdx,
                                         const VNRootBD* root, const VNBlock* block, const VNBlock* modelBlock);
    void initializeFromBlockTestPointInfo(const vnParam_tag& param, const std::string& name, int dTypeIdx,
                                          const VNRootBD* root, const VNBlock* block, const VNBlock* modelBlock);
    // Step 1 and 2 shared by the variable and test-point forms: the struct type or the translated id.
    void initializeDataType(int dTypeIdx, const VNRootBD* root, const VNBlock* block, const VNBlock* modelBlock);

    ModelRefIntfParamInfo_tag mInfo;
    std::string mName;
    std::vector<int> mDims;
    std::vector<std::uint32_t> mChecksum;
};

namespace mdlref::details {

// Reads named fields of one parameter struct of the build information.
class VN_EXPORT BInfoParameterParser {
public:
    BInfoParameterParser(const dxArray_tag* info, CG::StringContext& strings) noexcept
        : mInfo(info), mStrings(strings)
    {
    }
    virtual ~BInfoParameterParser();

    // The field as text, interned in the code-generation string pool (which owns it); null when the
    // struct has no such field.
    const char* getNamedStringParamAsCharPtr(const char* field) const;
    // The field itself, or null.
    const dxArray_tag* getField(const char* field) const;

private:
    const dxArray_tag* mInfo;
    CG::StringContext& mStrings;
};

} // namespace mdlref::details

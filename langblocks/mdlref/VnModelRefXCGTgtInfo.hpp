#pragma once
// What a parent that generates code must know about the code already generated for each referenced
// model: which functions exist, the code properties of every port, the identifiers the model
// exports, its global parameters and variables, its class name and the checksums of constant
// outputs. The engine imports the code generator's record into the parent's compiled diagram; the
// compile target of a model block reads it by model name.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref/ModelRefIntfParamInfo.hpp"
#include "platform/blockdiagram/paramengine/vnMdlInfo.hpp"
#include "platform/codegen/xcgcg/XCGSystemFcns.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class VNCompBD;
class VNRootBD;
struct dxArray_tag;

// One model information entry. The identifier and path are interned in the code-generation string
// pool and not owned here.
struct RegMdlInfo {
    const char* identifier = nullptr;
    MdlInfoType type = MDL_INFO_NONE;
    bool isAlias = false;
    std::int32_t port = 0;
    const char* path = nullptr;
};

// The shared record of a model's exported information: its name and entries. The code-target data
// of a model starts with these three fields, so a pointer to that data serves as a pointer to it.
struct ModelRefMdlInfoSet {
    char* mdlName = nullptr;
    RegMdlInfo* mdlInfos = nullptr;
    std::int32_t numMdlInfos = 0;
};

// Code properties of one input port: bits 0 global, 1 not reusable, 2 overwritable, 3 direct
// feedthrough, 4 to 12 the alignment (9-bit signed); the rest zero.
class MdlRefInputPortXCGProperties {
public:
    bool isGlobal() const noexcept { return (mBits & 0x1U) != 0; }
    bool isNotReusable() const noexcept { return (mBits & 0x2U) != 0; }
    bool isOverWritable() const noexcept { return (mBits & 0x4U) != 0; }
    bool isDirectFeedThrough() const noexcept { return (mBits & 0x8U) != 0; }
    int getAlignment() const noexcept { return signExtend9((mBits >> 4) & 0x1FFU); }
    std::uint32_t getBits() const noexcept { return mBits; }

    void setGlobal(bool on) noexcept { setBit(0x1U, on); }
    void setNotReusable(bool on) noexcept { setBit(0x2U, on); }
    void setOverWritable(bool on) noexcept { setBit(0x4U, on); }
    void setDirectFeedThrough(bool on) noexcept { setBit(0x8U, on); }
    void setAlignment(int alignment) noexcept
    {
        mBits = (mBits & ~(0x1FFU << 4)) | ((static_cast<std::uint32_t>(alignment) & 0x1FFU) << 4);
    }

    static int signExtend9(std::uint32_t v) noexcept
    {
        return (v & 0x100U) != 0 ? static_cast<int>(v) - 0x200 : static_cast<int>(v);
    }

private:
    void setBit(std::uint32_t mask, bool on) noexcept { mBits = on ? (mBits | mask) : (mBits & ~mask); }
    std::uint32_t mBits = 0;
};

// Code properties of one output port: its sample time, then bits 0 global, 1 not reusable, 2 to 10
// the alignment (9-bit signed); the rest zero.
class MdlRefOutputPortXCGProperties {
public:
    double getSamplePeriod() const noexcept { return mPeriod; }
    double getSampleOffset() const noexcept { return mOffset; }
    bool isGlobal() const noexcept { return (mBits & 0x1U) != 0; }
    bool isNotReusable() const noexcept { return (mBits & 0x2U) != 0; }
    int getAlignment() const noexcept { return MdlRefInputPortXCGProperties::signExtend9((mBits >> 2) & 0x1FFU); }
    std::uint16_t getBits() const noexcept { return mBits; }

    void setSampleTime(double period, double offset) noexcept
    {
        mPeriod = period;
        mOffset = offset;
    }
    void setGlobal(bool on) noexcept { setBit(0x1U, on); }
    void setNotReusable(bool on) noexcept { setBit(0x2U, on); }
    void setAlignment(int alignment) noexcept
    {
        mBits = static_cast<std::uint16_t>((mBits & ~(0x1FFU << 2)) |
                                           ((static_cast<std::uint32_t>(alignment) & 0x1FFU) << 2));
    }

private:
    void setBit(std::uint16_t mask, bool on) noexcept
    {
        mBits = static_cast<std::uint16_t>(on ? (mBits | mask) : (mBits & ~mask));
    }
    // Without a sample time from the record (the switch is off) the port reads inherited.
    double mPeriod = -1.0;
    double mOffset = 0.0;
    std::uint16_t mBits = 0;
};

// One function of the block that generated code provides.
struct MdlRefXCGFcnProperties {
    VNCG::SystemFcnEnum blockFcnType = VNCG::SYSFCN_UNKNOWN;
    std::int32_t taskId = 0;
    std::int32_t stackSize = 0;
    bool rateGrouping = false;
};

class VN_EXPORT VnModelRefXCGTgtInfo {
public:
    using Checksum = std::array<std::uint32_t, 4>;
    using NameToFcnMap = std::map<std::string, VNCG::SystemFcnEnum>;

    // The code-target data of one referenced model. The first three members form the model's
    // ModelRefMdlInfoSet.
    class VN_EXPORT ModelRefXCGTgtData : public ModelRefMdlInfoSet {
    public:
        ModelRefXCGTgtData() = default;
        ~ModelRefXCGTgtData();
        ModelRefXCGTgtData(const ModelRefXCGTgtData&) = delete;
        ModelRefXCGTgtData& operator=(const ModelRefXCGTgtData&) = delete;

        // The import steps, one per field group of the model's struct (the root supplies the
        // string pool and the data-type context).
        void importMdlInfos(const dxArray_tag* s, const VNRootBD* root);
        void importSubmodels(const dxArray_tag* s);
        void importInputInfo(const dxArray_tag* s);
        void importOutputInfo(const dxArray_tag* s);
        void importGlobalParams(const dxArray_tag* s, const VNRootBD* root);
        void importGlobalVars(const dxArray_tag* s);
        void importTunableParamsList(const dxArray_tag* s);
        void importConstantValueOutputChecksum(const dxArray_tag* s);
        void importBlockFcns(const dxArray_tag* s, const NameToFcnMap& fcns);
        void importInheritedFcnCallSystems(const dxArray_tag* s);
        // The six function-exists flags, the target language, the class name, need absolute time.
        void importFlags(const dxArray_tag* s);

        const ModelRefMdlInfoSet* getMdlInfoSet() const noexcept { return this; }

        std::vector<MdlRefInputPortXCGProperties> inputProps;
        std::vector<MdlRefOutputPortXCGProperties> outputProps;
        std::vector<MdlRefXCGFcnProperties> blockFcns;
        bool updateFcnExists = false;
        bool initializeFcnExists = false;
        bool systemInitializeFcnExists = false;
        bool systemResetFcnExists = false;
        bool enableFcnExists = false;
        bool disableFcnExists = false;
        std::int32_t targetLang = 0;
        char* className = nullptr; // freed with the array library's free
        ModelRefIntfParamInfoProxy::InfoVec globalParams;
        std::vector<std::string> globalVars;
        std::shared_ptr<std::vector<std::string>> tunableParams;
        std::vector<std::u16string> submodels;
        std::vector<std::pair<std::string, bool>> inheritedFcnCallSystems;
        std::map<std::int32_t, std::shared_ptr<Checksum>> constantValueOutputChecksums;
        bool needAbsoluteTime = false;
        std::vector<std::string> inputTypeQualifiers;
        std::vector<std::string> inputStorageClasses;
        std::vector<std::string> outputTypeQualifiers;
        std::vector<std::string> outputStorageClasses;
    };

    VnModelRefXCGTgtInfo() = default;
    ~VnModelRefXCGTgtInfo();
    VnModelRefXCGTgtInfo(const VnModelRefXCGTgtInfo&) = delete;
    VnModelRefXCGTgtInfo& operator=(const VnModelRefXCGTgtInfo&) = delete;

    // Imports the record: a cell array with one struct per referenced model (null, not a cell
    // array or empty: nothing). A model already imported is replaced. A missing required field
    // throws a diagnostic naming the field and the model; the map is then unchanged.
    void importModelRefXCGTgtInfo(const dxArray_tag* record, const VNRootBD* root);

    // The name-to-function table of block functions: the code generator's names of codes 0 to 26,
    // and "OutputUpdate" for 7.
    static const NameToFcnMap& getNameToFcnMap();
    // A block function's code by name; -1 for an unknown name.
    static VNCG::SystemFcnEnum lookupSystemFcn(const std::string& name);

    // The queries. A model name never imported, or a port index at or past the model's port count,
    // throws a diagnostic naming the model (and the port).
    bool hasModel(const std::u16string& model) const noexcept { return mData.count(model) != 0; }
    std::size_t getNumModels() const noexcept { return mData.size(); }
    const ModelRefMdlInfoSet* getXCGMdlInfoSetForModel(const std::u16string& model) const;
    const std::vector<MdlRefInputPortXCGProperties>& getInputXCGProps(const std::u16string& model) const;
    const std::vector<MdlRefOutputPortXCGProperties>& getOutputXCGProps(const std::u16string& model) const;
    const std::vector<MdlRefXCGFcnProperties>& getXCGBlockFcnProps(const std::u16string& model) const;
    int getNumGlobalParams(const std::u16string& model) const;
    const ModelRefIntfParamInfoProxy::InfoVec& getGlobalParams(const std::u16string& model) const;
    const std::vector<std::string>& getGlobalVars(const std::u16string& model) const;
    const std::vector<std::u16string>& getSubmodels(const std::u16string& model) const;
    const std::vector<std::pair<std::string, bool>>& getInheritedFunctionCallSystems(
        const std::u16string& model) const;
    std::shared_ptr<std::vector<std::string>> getTunableParams(const std::u16string& model) const;
    std::string getInputPortStorageClass(const std::u16string& model, int port) const;
    std::string getInputPortTypeQualifier(const std::u16string& model, int port) const;
    std::string getOutputPortStorageClass(const std::u16string& model, int port) const;
    std::string getOutputPortTypeQualifier(const std::u16string& model, int port) const;
    bool doesXCGUpdateFcnExist(const std::u16string& model) const;
    bool doesXCGInitializeFcnExist(const std::u16string& model) const;
    bool doesXCGSystemInitializeFcnExist(const std::u16string& model) const;
    bool doesXCGSystemResetFcnExist(const std::u16string& model) const;
    bool doesXCGEnableFcnExist(const std::u16string& model) const;
    bool doesXCGDisableFcnExist(const std::u16string& model) const;
    int getTargetLang(const std::u16string& model) const;
    const char* getModelRefClassName(const std::u16string& model) const;
    bool isCPPClassGenMode(const std::u16string& model) const;
    bool needAbsoluteTime(const std::u16string& model) const;
    bool hasModelRefConstantValueOutputChecksum(const std::u16string& model, int port) const;
    std::shared_ptr<Checksum> getModelRefConstantValueOutputChecksum(const std::u16string& model, int port) const;

    // The information of the compiled diagram, made (and handed to it) on first use.
    static VnModelRefXCGTgtInfo& getOrCreate(VNCompBD& compiled);

private:
    const ModelRefXCGTgtData& dataOf(const std::u16string& model) const;

    std::map<std::u16string, std::shared_ptr<ModelRefXCGTgtData>> mData;
};

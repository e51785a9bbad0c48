#pragma once
// The signature of a callable function: name, description, identity, ordered arguments and at most
// one status argument. Dravex code sees it as the value class "Vantric.FunctionSignature"; the engine
// turns it into the compiled argument record of the function (convertFunctionCallToCompArgs).

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/FunctionCallArg.hpp"
#include "langblocks/fcncall/FunctionStatusArg.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"

#include <cstdint>
#include <string>
#include <vector>

class VNBlock;
struct VnFcnCallCompArgs;
class FunctionCallMIClass;

class VN_EXPORT FunctionCall {
public:
    static const char* const PropertyNames[5];

    FunctionCall();
    // Copies the identity too; the argument and status-argument rules run again.
    FunctionCall(const FunctionCall& other);
    FunctionCall(FunctionCall&& other) noexcept = default;
    FunctionCall& operator=(const FunctionCall& other);
    FunctionCall& operator=(FunctionCall&& other) noexcept = default;

    virtual ~FunctionCall();
    virtual const char* getFullyQualifiedDxoTypeName() const;
    // Called around every property assignment through the class system; nothing to do here.
    virtual void preSetPropFcn(const char* property, void* value, std::uint32_t word);
    virtual void postSetPropFcn(const char* property, void* value, std::uint32_t word);
    virtual const char* getDisplayIcon() const;
    virtual std::u16string getDisplayLabel() const;
    virtual std::u16string getPropValue(const std::string& property) const;
    virtual std::string getPropDataType(const std::string& property) const;

    void setName(const std::string& name) { mName = name; }
    void setDesc(const std::string& description) { mDescription = description; }
    void setUUID(const std::string& uuid) { mUUID = uuid; }
    const std::string& getName() const noexcept { return mName; }
    const std::string& getDesc() const noexcept { return mDescription; }
    const std::string& getUUID() const noexcept { return mUUID; }
    const std::vector<FunctionCallArg>& getArgs() const noexcept { return mArgs; }
    const std::vector<FunctionStatusArg>& getStatusArg() const noexcept { return mStatusArg; }

    // Replaces the arguments by checked copies; two arguments of one name raise
    // Vantric:DataType:StructType_Duplicate_Names and change nothing.
    void setArgs(const std::vector<FunctionCallArg>& args);
    // One element replaces the status argument, none keeps it, more raise
    // Vantric:FcnCall:FcnCallIncorrectStatusArgEntry.
    void setStatusArg(const std::vector<FunctionStatusArg>& statusArgs);
    bool emptyArgs() const noexcept { return mArgs.empty() && mStatusArg.empty(); }

    // Fills the input and output lists and the status part of the compiled record; the block's
    // diagram supplies the data-type table.
    void convertFunctionCallToCompArgs(VnFcnCallCompArgs* compArgs, const VNBlock* block);

    // A new 1-by-1 "Vantric.FunctionSignature" array bound to a copy of this signature.
    dxArray_tag* toM() const;
    dxArray_tag* getDialogSchema() const;
    bool isValidProperty(const std::string& property) const;
    static FunctionCallMIClass* getDxoClass();

private:
    std::string mName;
    std::string mUUID;
    std::string mDescription;
    std::vector<FunctionCallArg> mArgs;
    std::vector<FunctionStatusArg> mStatusArg;
};

class VN_EXPORT FunctionCallMIClass final : public dxo::factory::NonHandleClassInfo<FunctionCall, FunctionCall> {
public:
    FunctionCallMIClass();
    void defineMembers(dxo::factory::ClassDefinitionBuilder& builder) override;
};

#pragma once
// One argument of a callable function's signature: name, identity, data type, complexity,
// direction, dimensions and value range. Dravex code sees it as the value class
// "Vantric.FunctionArgument". The name, the dimensions and the range are checked whenever they are
// set (copies included); data type, complexity and direction are free texts here and are read only
// when a signature is compiled.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"

#include <cstdint>
#include <memory>
#include <string>

class VnDims;
class vnsvDiagnosticImpl;
class FunctionCallArgMIClass;

class VN_EXPORT FunctionCallArg {
public:
    static const char* const PropertyNames[8];

    FunctionCallArg();
    FunctionCallArg(const FunctionCallArg& other);
    // Moves re-check nothing: the value was checked when it was made.
    FunctionCallArg(FunctionCallArg&& other) noexcept = default;
    FunctionCallArg& operator=(const FunctionCallArg& other);
    FunctionCallArg& operator=(FunctionCallArg&& other) noexcept = default;

    // A heap copy (the caller owns it); the rules of the setters run again.
    virtual FunctionCallArg* Copy() const;
    virtual ~FunctionCallArg();
    virtual const char* getFullyQualifiedDxoTypeName() const;
    // Called around every property assignment through the class system; nothing to do here.
    virtual void preSetPropFcn(const char* property, void* value, std::uint32_t word);
    virtual void postSetPropFcn(const char* property, void* value, std::uint32_t word);
    virtual const char* getDisplayIcon() const;
    virtual std::u16string getDisplayLabel() const;
    virtual std::u16string getPropValue(const std::string& property) const;
    virtual bool isValidProperty(std::string property);
    virtual bool isReadOnlyProperty(std::string property);
    virtual std::string getPropDataType(std::string property);

    // Raises Vantric:DataType:StructElement_Invalid_Name for a name the numeric product would not
    // take, or one beginning with "vn_padding".
    void setName(const std::string& name);
    void setDataType(const std::string& dataType) { mDataType = dataType; }
    void setComplexity(const std::string& complexity) { mComplexity = complexity; }
    void setArgumentType(const std::string& argumentType) { mArgumentType = argumentType; }
    void setUUID(const std::string& uuid) { mUUID = uuid; }
    const std::string& getName() const noexcept { return mName; }
    const std::string& getDataType() const noexcept { return mDataType; }
    const std::string& getComplexity() const noexcept { return mComplexity; }
    const std::string& getArgumentType() const noexcept { return mArgumentType; }
    const std::string& getUUID() const noexcept { return mUUID; }

    // Each stores its own copy of the value, never the caller's array; a refused value raises and
    // leaves the field as it was.
    void setDimensions(const std::shared_ptr<dxArray_tag>& value);
    void setMin(const std::shared_ptr<dxArray_tag>& value);
    void setMax(const std::shared_ptr<dxArray_tag>& value);
    // New copies; an empty range value reads as -Inf / +Inf while ranges may be infinite.
    std::shared_ptr<dxArray_tag> getDimensions() const;
    std::shared_ptr<dxArray_tag> getMin() const;
    std::shared_ptr<dxArray_tag> getMax() const;

    void convertDxToVnDims(VnDims* target) const;

    // A new 1-by-1 "Vantric.FunctionArgument" array bound to a copy of this argument.
    dxArray_tag* toM() const;
    dxArray_tag* getDialogSchema() const;
    static FunctionCallArgMIClass* getDxoClass();

private:
    using OwnedArray = std::unique_ptr<dxArray, TDxArrayDeleter>;
    void setRangeValue(bool isMin, const dxArray* value);

    std::string mName;
    std::string mUUID;
    std::string mDataType;
    std::string mComplexity;
    std::string mArgumentType;
    OwnedArray mDimensions;
    OwnedArray mMin;
    OwnedArray mMax;
};

// Vantric:Data:QBDData_MinGreaterThanMax when min is greater than max, else null.
VN_EXPORT vnsvDiagnosticImpl* checkMinLessThanMax(double min, double max);
// "5", "inf", or "[2,3]" for more than one element.
VN_EXPORT std::string convertDblVectorToStr(dxArray_tag* array);
// A new copy of the array held by a shared pointer.
VN_EXPORT std::shared_ptr<dxArray_tag> bindToGetDxArray(dxArray_tag* array);

class VN_EXPORT FunctionCallArgMIClass final : public dxo::factory::NonHandleClassInfo<FunctionCallArg, FunctionCallArg> {
public:
    FunctionCallArgMIClass();
    void defineMembers(dxo::factory::ClassDefinitionBuilder& builder) override;
};

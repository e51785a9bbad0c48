#pragma once
// The optional status argument of a callable function's signature: a name and a data type, both
// free texts. Dravex code sees it as the value class "Vantric.FunctionStatusArgument".

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"

#include <cstdint>
#include <memory>
#include <string>

class FunctionStatusArgMIClass;

class VN_EXPORT FunctionStatusArg {
public:
    static const char* const PropertyNames[2];

    FunctionStatusArg();
    FunctionStatusArg(const FunctionStatusArg& other) = default;
    FunctionStatusArg(FunctionStatusArg&& other) noexcept = default;
    FunctionStatusArg& operator=(const FunctionStatusArg& other) = default;
    FunctionStatusArg& operator=(FunctionStatusArg&& other) noexcept = default;

    virtual ~FunctionStatusArg();
    virtual const char* getFullyQualifiedDxoTypeName() const;
    // Called around every property assignment through the class system; nothing to do here.
    virtual void preSetPropFcn(const char* property, void* value, std::uint32_t word);
    virtual void postSetPropFcn(const char* property, void* value, std::uint32_t word);
    virtual const char* getDisplayIcon() const;
    virtual std::u16string getDisplayLabel() const;
    virtual std::u16string getPropValue(const std::string& property) const;

    void setName(const std::string& name) { mName = name; }
    void setDataType(const std::string& dataType) { mDataType = dataType; }
    const std::string& getName() const noexcept { return mName; }
    const std::string& getDataType() const noexcept { return mDataType; }
    bool isValidProperty(const std::string& property) const;

    // A new 1-by-1 "Vantric.FunctionStatusArgument" array bound to a copy of this object.
    dxArray_tag* toM() const;
    dxArray_tag* getDialogSchema() const;
    static FunctionStatusArgMIClass* getDxoClass();

private:
    std::string mName;
    std::string mDataType;
};

// A new copy of the array held by a shared pointer.
VN_EXPORT std::shared_ptr<dxArray_tag> bindGetDxArray(dxArray_tag* array);

class VN_EXPORT FunctionStatusArgMIClass final
    : public dxo::factory::NonHandleClassInfo<FunctionStatusArg, FunctionStatusArg> {
public:
    FunctionStatusArgMIClass();
    void defineMembers(dxo::factory::ClassDefinitionBuilder& builder) override;
};

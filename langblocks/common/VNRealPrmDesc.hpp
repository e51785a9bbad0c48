#pragma once
// The real-valued descriptor (type code 6): a parameter whose value is one double that the block
// computes or keeps itself. The value is read and written only through the block's callables:
//
//   setter       (block, value, index) -> diagnostic or null
//   getter       (block, index) -> value
//   default      (block, index, parameter name) -> the value the parameter has by default
//
// An empty callable makes the value unreadable or read-only (supportsGet / supportsSet); calling it
// anyway throws boost::bad_function_call ("call to empty boost::function"). The value has no text
// form and no dialog widget. Texts given as the value must be one number as a whole (blanks around
// it aside), else VantricBlock:Foundation:InvRealExpr(text).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

#include <boost/function.hpp>

#include <string>

class VNBlock;

// The type code of the real-valued descriptor.
inline constexpr int VN_PRM_REAL = 6;

// Converts an array value to a double: any class but character by its numeric value; a character
// array by its text, which must hold exactly one number ("%lg") with nothing but blanks around it.
// False (value unchanged) when the text is empty or not such a number.
VN_EXPORT bool RealConverter(const dxArray_tag* array, double& value);

template <class TObject, class TBlock>
class VN_EXPORT VNRealPrmDesc : public VNPrmDesc {
public:
    using Setter = prmdesc::MSetter<TBlock, double>;
    using Getter = prmdesc::MGetter<TBlock, double>;
    using DefGetter = boost::function<double(TBlock*, int, const char*)>;

    VNRealPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                  const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue, VnFeature* feature,
                  ParamCategory category, const Setter& setter, const Getter& getter, const DefGetter& defGetter);
    ~VNRealPrmDesc() override;

    VNPrmDesc* clone() const override;
    int getPrmType() const override;
    bool isa(int prmType) const override;
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override;
    std::u16string getValueAsString(VNBlock* block, int source) const override;
    // Reads through the source descriptor's getter (0.0 when it cannot read) and writes through this
    // setter; a diagnostic exception while reading is returned as the diagnostic.
    vnsvDiagnosticImpl* copyValue(VNSVKRObjectBase* destination, int destinationIndex, const VNPrmDesc* sourceDesc,
                                  VNSVKRObjectBase* source, int sourceIndex) const override;
    // False when the value cannot be written; true when it cannot be read or attribute 0x8 is set;
    // otherwise whether the converted new value (0.0 when it does not convert) differs from the
    // current one (false when reading it fails).
    bool isValueChanging(VNSVKRObjectBase* object, int index, const dxArray_tag* newValue) const override;
    void createVNPropInfo(int category, int integer, bool flag1, bool flag2, VNPropInfoFunctor& functor) const override;
    dxArray_tag* getWidgetStruct(VNSVKRObjectBase* object, int index, void* dialogData, const char* tag,
                                 const vnDialogInfo* dialogInfo, int currentValue, const std::u16string& text,
                                 void* items) const override;
    // A 1-by-1 real array of the value; an empty 0-by-0 real array when it cannot be read.
    dxArray_tag* getInDx_Impl(VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override;
    // Writes name and value through the functor, unless the skip-default flag is set and the value
    // equals the default (the default getter's, else the process-wide default-value callback's).
    void bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                      bool skipDefault, BdWriterFunctor& functor) const override;
    dxArray_tag* dialogGetInDx_Impl(VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* dialogSetInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override;

protected:
    VNRealPrmDesc(const VNRealPrmDesc& other);

private:
    bool defaultDiffers(VNSVKRObjectBase* object, int index, double value) const;

    Setter mSetter;
    Getter mGetter;
    DefGetter mDefGetter;
};

extern template class VNRealPrmDesc<VNBlock, VNBlock>;

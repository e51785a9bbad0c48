#include "langblocks/common/VNRealPrmDesc.hpp"

#include "messages/FileStatics.hpp"
#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "platform/blockdiagram/paramdesc/VNPropInfoFunctor.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/dxarray/vizutil.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <cctype>
#include <cstdio>
#include <memory>

namespace {

bool onlyBlanksFrom(const std::string& text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (std::isspace(static_cast<unsigned char>(text[i])) == 0) {
            return false;
        }
    }
    return true;
}

// The text of an array value for a message: a character array's text, else empty.
std::string textOf(const dxArray_tag* array)
{
    return dxIsChar(array) ? matrix::get_string(array) : std::string();
}

} // namespace

bool RealConverter(const dxArray_tag* array, double& value)
{
    if (dxGetClassID(array) != dxCHAR_CLASS) {
        value = vizutil::Matrix_to_Real(array);
        return true;
    }
    const std::string text = matrix::get_string(array);
    if (text.empty()) {
        return false;
    }
    double read = 0.0;
    int consumed = 0;
    // The whole text must be the number: "3.5abc" is no real value, though "%lg" reads 3.5 of it.
    if (std::sscanf(text.c_str(), "%lg%n", &read, &consumed) != 1 ||
        !onlyBlanksFrom(text, static_cast<std::size_t>(consumed))) {
        return false;
    }
    value = read;
    return true;
}

template <class TObject, class TBlock>
VNRealPrmDesc<TObject, TBlock>::VNRealPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                              const vnsvStringOrID& prompt, VNPrmAttribs attribs,
                                              const char* defaultValue, VnFeature* feature, ParamCategory category,
                                              const Setter& setter, const Getter& getter, const DefGetter& defGetter)
    : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category),
      mSetter(setter),
      mGetter(getter),
      mDefGetter(defGetter)
{
    setPrmType(VN_PRM_REAL);
    setValueAccess(!mGetter.empty(), !mSetter.empty());
}

template <class TObject, class TBlock>
VNRealPrmDesc<TObject, TBlock>::VNRealPrmDesc(const VNRealPrmDesc& other) = default;

template <class TObject, class TBlock>
VNRealPrmDesc<TObject, TBlock>::~VNRealPrmDesc() = default;

template <class TObject, class TBlock>
VNPrmDesc* VNRealPrmDesc<TObject, TBlock>::clone() const
{
    return new VNRealPrmDesc(*this);
}

template <class TObject, class TBlock>
int VNRealPrmDesc<TObject, TBlock>::getPrmType() const
{
    return VN_PRM_REAL;
}

template <class TObject, class TBlock>
bool VNRealPrmDesc<TObject, TBlock>::isa(int prmType) const
{
    return prmType == VN_PRM_REAL || VNPrmDesc::isa(prmType);
}

template <class TObject, class TBlock>
std::u16string VNRealPrmDesc<TObject, TBlock>::getValueInStr(VNSVKRObjectBase*, int) const
{
    return {};
}

template <class TObject, class TBlock>
std::u16string VNRealPrmDesc<TObject, TBlock>::getValueAsString(VNBlock*, int) const
{
    return {};
}

template <class TObject, class TBlock>
vnsvDiagnosticImpl* VNRealPrmDesc<TObject, TBlock>::copyValue(VNSVKRObjectBase* destination, int destinationIndex,
                                                              const VNPrmDesc* sourceDesc, VNSVKRObjectBase* source,
                                                              int sourceIndex) const
{
    double value = 0.0;
    const auto* real = dynamic_cast<const VNRealPrmDesc*>(sourceDesc);
    if (real != nullptr && real->supportsGet()) {
        try {
            value = real->mGetter(dynamic_cast<TBlock*>(source), sourceIndex);
        } catch (const fl::except::IException& e) {
            return vnsvCreateDiagnosticFromIException(e, false);
        }
    }
    return mSetter(dynamic_cast<TBlock*>(destination), value, destinationIndex);
}

template <class TObject, class TBlock>
bool VNRealPrmDesc<TObject, TBlock>::isValueChanging(VNSVKRObjectBase* object, int index,
                                                     const dxArray_tag* newValue) const
{
    if (!supportsSet()) {
        return false;
    }
    if (!supportsGet() || isAttribSet(0x8)) {
        return true;
    }
    double current = 0.0;
    try {
        current = mGetter(dynamic_cast<TBlock*>(object), index);
    } catch (const fl::except::IException&) {
        return false;
    }
    double next = 0.0;
    if (!RealConverter(newValue, next)) {
        next = 0.0;
    }
    return current != next;
}

template <class TObject, class TBlock>
void VNRealPrmDesc<TObject, TBlock>::createVNPropInfo(int category, int integer, bool flag1, bool flag2,
                                                      VNPropInfoFunctor& functor) const
{
    functor(this, category, integer, flag1, flag2, VN_PRM_REAL);
}

template <class TObject, class TBlock>
dxArray_tag* VNRealPrmDesc<TObject, TBlock>::getWidgetStruct(VNSVKRObjectBase*, int, void*, const char*,
                                                             const vnDialogInfo*, int, const std::u16string&,
                                                             void*) const
{
    return nullptr;
}

template <class TObject, class TBlock>
dxArray_tag* VNRealPrmDesc<TObject, TBlock>::getInDx_Impl(VNSVKRObjectBase* object, int index) const
{
    if (!supportsGet()) {
        return dxCreateDoubleMatrix(0, 0);
    }
    return vizutil::Real_to_Matrix(mGetter(dynamic_cast<TBlock*>(object), index));
}

template <class TObject, class TBlock>
vnsvDiagnosticImpl* VNRealPrmDesc<TObject, TBlock>::setInDx_Impl(VNSVKRObjectBase* object, int index,
                                                                 const dxArray_tag* value) const
{
    if (!supportsSet()) {
        return nullptr;
    }
    double real = 0.0;
    if (!RealConverter(value, real)) {
        return vnsvCreateDiagnostic(VantricBlock::Foundation::InvRealExpr(textOf(value)), "");
    }
    return mSetter(dynamic_cast<TBlock*>(object), real, index);
}

template <class TObject, class TBlock>
bool VNRealPrmDesc<TObject, TBlock>::defaultDiffers(VNSVKRObjectBase* object, int index, double value) const
{
    if (mDefGetter) {
        return value != mDefGetter(dynamic_cast<TBlock*>(object), index, getName().c_str());
    }
    VNDefaultPrmDescValueCallback* callback = vnGetDefaultPrmDescValueCallback();
    if (callback == nullptr || callback->empty()) {
        return true;
    }
    dxArray_tag* found = nullptr;
    const bool answered = (*callback)(object, getName().c_str(), &found);
    std::unique_ptr<dxArray_tag, void (*)(dxArray_tag*)> held(found, dxDestroyArray);
    if (!answered || found == nullptr) {
        return true;
    }
    double dflt = 0.0;
    if (!RealConverter(found, dflt)) {
        dflt = 0.0;
    }
    return value != dflt;
}

template <class TObject, class TBlock>
void VNRealPrmDesc<TObject, TBlock>::bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index,
                                                  vns::writer::blockDiagram* writer, bool skipDefault,
                                                  BdWriterFunctor& functor) const
{
    const double value = mGetter(dynamic_cast<TBlock*>(object), index);
    if (skipDefault && !defaultDiffers(object, index, value)) {
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    functor.writeTextValue(this, writer, getName().c_str(), text, VN_PRM_REAL);
}

template <class TObject, class TBlock>
dxArray_tag* VNRealPrmDesc<TObject, TBlock>::dialogGetInDx_Impl(VNSVKRObjectBase*, int) const
{
    return nullptr;
}

template <class TObject, class TBlock>
vnsvDiagnosticImpl* VNRealPrmDesc<TObject, TBlock>::dialogSetInDx_Impl(VNSVKRObjectBase*, int,
                                                                       const dxArray_tag*) const
{
    return nullptr;
}

// The one instantiation, shared by every block kind of the library.
template class VNRealPrmDesc<VNBlock, VNBlock>;

VN_FILE_STATICS();

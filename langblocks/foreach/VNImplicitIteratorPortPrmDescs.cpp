/*
 * Hands the text written to five port parameters to the matching setter of
 * VNImplicitIteratorPrmDescList. The classes differ only in the function pointer they give to
 * forward, which converts the text and returns the setter's diagnostic unchanged. Objects that are
 * no block go to the base class instead.
 */
#include "langblocks/foreach/VNImplicitIteratorPortPrmDescs.hpp"

#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

namespace {

using List = VNImplicitIteratorPrmDescList;
using Target = vnsvDiagnosticImpl* (*)(VNBlock*, const char*, unsigned);

// The block's text goes to the list's setter as a byte string; an object that is no block keeps the
// base's way.
vnsvDiagnosticImpl* forward(const VNStringPrmDesc& desc, VNSVKRObjectBase* object, int index,
                            const std::u16string& value, bool flag, Target target)
{
    auto* block = dynamic_cast<VNBlock*>(object);
    if (block == nullptr) {
        // The qualified name forces the base version; a virtual call would come back to this
        // function through the override.
        return desc.VNStringPrmDesc::setUStringValue(object, index, value, flag);
    }
    // The converted string needs a name of its own, because the setter receives a pointer into it
    // that must stay valid during the call.
    const std::string text = ConvertUStringToStdString(value, true);
    // Neither index nor flag reaches the setter, so the choice of target alone decides which
    // parameter is written. The last argument is 0 for all five.
    return target(block, text.c_str(), 0);
}

} // namespace

IterateInputPrmDesc::~IterateInputPrmDesc() = default;

vnsvDiagnosticImpl* IterateInputPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                         const std::u16string& value, bool flag) const
{
    // Target is a plain function pointer, so a setter passed this way has to be a static member
    // with exactly that signature.
    return forward(*this, object, index, value, flag, &List::setInpIter);
}

InpIterDimPrmDesc::~InpIterDimPrmDesc() = default;

vnsvDiagnosticImpl* InpIterDimPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                                       bool flag) const
{
    return forward(*this, object, index, value, flag, &List::setInpIterDim);
}

InpIterStepSizePrmDesc::~InpIterStepSizePrmDesc() = default;

vnsvDiagnosticImpl* InpIterStepSizePrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                            const std::u16string& value, bool flag) const
{
    return forward(*this, object, index, value, flag, &List::setInpIterStepSize);
}

OutConcatPrmDesc::~OutConcatPrmDesc() = default;

vnsvDiagnosticImpl* OutConcatPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                                      bool flag) const
{
    return forward(*this, object, index, value, flag, &List::setOutConcat);
}

OutConcatDimPrmDesc::~OutConcatDimPrmDesc() = default;

vnsvDiagnosticImpl* OutConcatDimPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                         const std::u16string& value, bool flag) const
{
    // Passing the wrong setter would still compile, as all of them share one signature, so the
    // class and its target must be matched by hand.
    return forward(*this, object, index, value, flag, &List::setOutConcatDim);
}

VN_FILE_STATICS();

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <algorithm>

namespace mdlref {

ModelBlockGraphicalIntrfInfo::ModelBlockGraphicalIntrfInfo(const ModelBlockGraphicalIntrfInfo& other,
                                                           const VNBlock* block)
    : mInputPortNames(other.mInputPortNames),
      mOutputPortNames(other.mOutputPortNames),
      mModelVersion(other.mModelVersion),
      mIsExportFunctionModel(other.mIsExportFunctionModel), mSyncedFromDirtyModel(other.mSyncedFromDirtyModel),
      mResetEvents(other.mResetEvents), mPeriodicEvents(other.mPeriodicEvents),
      mFunctionCatalog(other.mFunctionCatalog), mBlock(block)
{
    for (int kind = 0; kind < NumListKinds; ++kind) {
        setList(static_cast<ListKind>(kind), other.getList(static_cast<ListKind>(kind)));
    }
    // --- parameter arguments
    mOrderedModelArguments = other.mOrderedModelArguments;
    mParamArgNames = other.mParamArgNames;
    setParameterArguments(other.mParameterArguments.get());
    mArgsTableError = other.mArgsTableError;
    // --- opening model blocks
    mState = other.mState;
}

void ModelBlockGraphicalIntrfInfo::DestroyArray::operator()(dxArray_tag* array) const noexcept
{
    dxDestroyArray(array);
}

void ModelBlockGraphicalIntrfInfo::setList(ListKind kind, const dxArray_tag* value)
{
    if (value == nullptr) {
        mLists[kind].reset();
        return;
    }
    dxArray_tag* copy = dxDuplicateArray(value);
    if (copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
    mLists[kind].reset(copy);
}

ModelBlockGraphicalIntrfInfo::~ModelBlockGraphicalIntrfInfo() = default;

// --- parameter arguments

void ModelBlockGraphicalIntrfInfo::setParameterArgumentsFromInterface(const ModelGraphicalInterface& intrf)
{
    mOrderedModelArguments = intrf.hasOrderedModelArguments();
    mParamArgNames = intrf.getParamArgNames(true);
    mArgsTableError.clear();
    std::vector<ModelGraphicalInterface::ParameterArgumentElement> rows;
    if (intrf.getNumParameterArguments() > 0) {
        for (std::size_t i = 0; i < intrf.getNumParameterArguments(); ++i) {
            rows.push_back(intrf.getParameterArgument(i));
        }
    } else {
        // An interface without argument elements: one row per name (empty pieces dropped).
        const std::u16string names = intrf.getParamArgNames(false);
        std::size_t start = 0;
        while (start <= names.size()) {
            const std::size_t comma = std::min(names.find(u',', start), names.size());
            if (comma > start) {
                const std::u16string piece = names.substr(start, comma - start);
                rows.push_back({piece, piece, u"", u"", false});
            }
            start = comma + 1;
        }
    }
    if (rows.empty()) {
        mParameterArguments.reset();
        return;
    }
    const char* const fields[] = {"DisplayName", "ArgName", "FullPath", "DefaultValue", "PromoteToAllAncestors"};
    std::unique_ptr<dxArray_tag, DestroyArray> table(dxCreateStructMatrix(rows.size(), 1, 5, fields));
    if (table == nullptr) {
        throw fl::except::bad_alloc();
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const vnsvString* texts[] = {&rows[i].displayName, &rows[i].argName, &rows[i].fullPath,
                                     &rows[i].defaultValue};
        for (int f = 0; f < 4; ++f) {
            dxArray_tag* text = dxCreateString_UTF16(std::u16string_view(texts[f]->ustring()));
            if (text == nullptr) {
                throw fl::except::bad_alloc();
            }
            dxSetFieldByNumber(table.get(), i, f, text);
        }
        dxArray_tag* flag = dxCreateLogicalScalar(rows[i].promoteToAllAncestors);
        if (flag == nullptr) {
            throw fl::except::bad_alloc();
        }
        dxSetFieldByNumber(table.get(), i, 4, flag);
    }
    dxSetArrayScope(table.get(), DX_SCOPE_PERSISTENT);
    mParameterArguments = std::move(table);
}

const dxArray_tag* ModelBlockGraphicalIntrfInfo::getParameterArguments() const
{
    if (!mArgsTableError.empty()) {
        mBlock->CreateDiagnosticAndThrow(Vantric::dialog::ModelRefArgsTableError(mArgsTableError), "");
    }
    return mParameterArguments.get();
}

void ModelBlockGraphicalIntrfInfo::setParameterArguments(const dxArray_tag* table)
{
    if (table == nullptr) {
        mParameterArguments.reset();
        return;
    }
    dxArray_tag* copy = dxDuplicateArray(table);
    if (copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
    mParameterArguments.reset(copy);
}

} // namespace mdlref

#include "langblocks/mdlref/VNPrmArgValuesPrmDesc.hpp"
#include "langblocks/mdlref/ParamArgText.hpp"

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmOps.hpp"
#include "langblocks/mdlref/ParamArgMap.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/vnuParseTopLevelExpressions.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <algorithm>
#include <memory>
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

const dxArray_tag* getValues(VNBlock* block, int)
{
    return get_model_parameter_argument_values(dynamic_cast<const ModelRefBlock*>(block));
}

vnsvDiagnosticImpl* setValues(VNBlock* block, const dxArray_tag* value, int)
{
    return set_model_parameter_argument_values(dynamic_cast<ModelRefBlock*>(block), value);
}

} // namespace

VNPrmArgValuesPrmDesc::VNPrmArgValuesPrmDesc()
    : VNDxArrayPrmDesc("ParameterArgumentValues", nullptr, 0, nullptr,
                       vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::ModelRefParameterArgumentValues>()),
                       VNPrmAttribs(0x304200011ULL), nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG, &setValues,
                       &getValues)
{
}

VNPrmArgValuesPrmDesc::~VNPrmArgValuesPrmDesc() = default;

bool VNPrmArgValuesPrmDesc::isa(int prmType) const
{
    return prmType == VN_PRM_DXARRAY || prmType == PRM_TYPE || VNPrmDesc::isa(prmType);
}

std::u16string VNPrmArgValuesPrmDesc::getValueInStr(VNSVKRObjectBase* object, int) const
{
    const auto* block = dynamic_cast<const VNBlock*>(object);
    return block == nullptr ? std::u16string() : block->getGrParamUValue(mdlref::prm::ParameterArgumentValues, false);
}

void VNPrmArgValuesPrmDesc::bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index,
                                         vns::writer::blockDiagram* writer, bool, BdWriterFunctor& functor) const
{
    const std::u16string text = getValueInStr(object, index);
    if (!text.empty()) {
        functor.writeTextValue(this, writer, getName().c_str(), fl::i18n::to_string(text).c_str(), 2);
    }
}

namespace {

using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;
namespace mr = Vantric::modelReference;
using mdlref::cutAtCommas;

// The parse diagnostic becomes the cause of the new one's last item.
vnsvDiagnosticImpl* withCause(vnsvDiagnosticImpl* made, vnsvDiagnosticImpl* parse)
{
    if (made != nullptr && !made->empty() && parse != nullptr && !parse->empty()) {
        vnsvAddCauseToDiagnosticItem(made, made->size() - 1, parse);
    }
    vnsvDiscardDiagnostic(parse);
    return made;
}

} // namespace

vnsvDiagnosticImpl* check_model_parameter_argument_values_list(const ModelRefBlock* block,
                                                              const std::vector<std::u16string>& values)
{
    const dxArray_tag* described = nullptr;
    try {
        described = GetModelRefParamArgInfo(block);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    const std::size_t numDescribed = described == nullptr ? 0 : dxGetNumberOfElements(described);
    const std::u16string path = block->getFullPath();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::u16string& value = values[i];
        const bool named = i < numDescribed;
        const std::u16string name =
            named ? dxArrayToUString(dxGetFieldByNumber(described, i, dxGetFieldNumber(described, "DisplayName")))
                  : std::u16string();
        const auto position = static_cast<std::int64_t>(i + 1);
        std::vector<std::u16string> expressions;
        std::vector<std::u16string> comments;
        if (vnsvDiagnosticImpl* parse = vnuParseTopLevelExpressions(value, expressions, comments)) {
            return withCause(named ? block->CreateDiagnostic(mr::CouldNotParseNamedParameterArgumentValue(value, name, path), "")
                                   : block->CreateDiagnostic(mr::CouldNotParseParameterArgumentValue(value, position, path), ""),
                             parse);
        }
        const auto count = static_cast<std::int64_t>(expressions.size());
        if (count >= 2) {
            return named ? block->CreateDiagnostic(mr::MultipleValueNamedParameterArgumentValue(value, name, path, count), "")
                         : block->CreateDiagnostic(mr::MultipleValueParameterArgumentValue(value, position, path, count), "");
        }
        if (!comments.empty()) {
            return named ? block->CreateDiagnostic(mr::NamedParameterArgumentValueWithComment(value, name, path), "")
                         : block->CreateDiagnostic(mr::ParameterArgumentValueWithComment(value, position, path), "");
        }
    }
    return nullptr;
}

vnsvDiagnosticImpl* check_model_parameter_argument_values_list(const ModelRefBlock* block, const dxArray_tag* values)
{
    std::vector<std::u16string> list;
    if (!dxIsEmpty(values)) {
        const bool vector = dxGetNumberOfDimensions(values) == 2 && (dxGetM(values) == 1 || dxGetN(values) == 1);
        bool texts = dxIsCell(values) && vector;
        for (std::size_t i = 0; texts && i < dxGetNumberOfElements(values); ++i) {
            const dxArray_tag* cell = dxGetCell(values, i);
            texts = cell != nullptr && dxIsChar(cell);
            if (texts) {
                list.push_back(dxArrayToUString(cell));
            }
        }
        if (!texts) {
            return block->CreateDiagnostic(mr::InvalidParameterArgumentValuesList(block->getFullPath()), "");
        }
    }
    return check_model_parameter_argument_values_list(block, list);
}

const dxArray_tag* GetModelRefParamArgInfo(const VNBlock* block)
{
    const auto* mb = dynamic_cast<const ModelRefBlock*>(block);
    return mb == nullptr || mb->getGraphicalIntrfInfo() == nullptr ? nullptr
                                                                   : mb->getGraphicalIntrfInfo()->getParameterArguments();
}

const dxArray_tag* get_model_parameter_argument_values(const ModelRefBlock* block)
{
    Owned value;
    if (VNFEAT_ParameterTestPoint->value() != 0 && VNFEAT_ReturnParameterArgumentValuesAsStruct->value() != 0) {
        const mdlref::ParamArgMap map = block->getParamArgValueInfo();
        std::vector<std::string> names;
        for (const auto& entry : map.entries()) {
            names.push_back(fl::i18n::to_string(entry.first));
        }
        std::vector<const char*> fields;
        for (const std::string& n : names) {
            fields.push_back(n.c_str());
        }
        value.reset(dxCreateStructMatrix(1, 1, static_cast<int>(fields.size()), fields.data()));
        if (value == nullptr) {
            throw fl::except::bad_alloc();
        }
        int k = 0;
        for (const auto& entry : map.entries()) {
            dxArray_tag* text = dxCreateString_UTF16(std::u16string_view(entry.second.getValue()));
            if (text == nullptr) {
                throw fl::except::bad_alloc();
            }
            dxSetFieldByNumber(value.get(), 0, k++, text);
        }
    } else {
        value.reset(dxCreateString_UTF16(std::u16string_view(
            block->getGrParamUValue(mdlref::prm::ParameterArgumentValues, false))));
        if (value == nullptr) {
            throw fl::except::bad_alloc();
        }
    }
    // Held by the block: persistent, so that no caller takes it for a temporary of its own.
    dxSetArrayScope(value.get(), DX_SCOPE_PERSISTENT);
    block->setReturnedParameterArgumentValue(value.release());
    return block->getReturnedParameterArgumentValue();
}

vnsvDiagnosticImpl* set_model_parameter_argument_values(ModelRefBlock* block, const dxArray_tag* value)
{
    const std::u16string path = block->getFullPath();
    if (mdlref::GetMdlRefHasVariants(block) && block->getVariants().getDxArray() != nullptr &&
        block->QuerySimStatusSetting(2, true)) {
        return block->CreateDiagnostic(mr::MRV_ParamArgValueCannotbeChangedDuringSim(path), "");
    }
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
    const bool loading = loadSave != nullptr && (loadSave->flags & 0x1) != 0;
    const int testPoint = VNFEAT_ParameterTestPoint->value();
    if (!loading && testPoint > 0) {
        block->Refresh(mdlref::EvalStrict);
    }
    if (value != nullptr && dxIsChar(value)) {
        // Without a cached interface nothing says the arguments are unordered: the text keeps the
        // order of the names.
        if (block->getGraphicalIntrfInfo() != nullptr && !block->hasOrderedModelArguments()) {
            return block->CreateDiagnostic(mr::MustUseStructWithUnorderedModelArguments(path, mdlref::GetModelRefName(block)), "");
        }
        return mdlref::prmops::setParameterArgumentValuesText(block, dxArrayToUString(value));
    }
    if (value == nullptr || dxIsEmpty(value)) {
        return mdlref::prmops::setParameterArgumentValuesText(block, u"");
    }
    if (dxIsStruct(value) || dxIsObject(value)) {
        if (testPoint != 1) {
            return block->CreateDiagnostic(mr::ParameterArgumentValuesSetWithErrorDatatype_String(path), "");
        }
        if (!dxIsScalar(value) || !dxIsStruct(value)) {
            return block->CreateDiagnostic(mr::ParameterArgumentValuesStructIsNotAScalar(path), "");
        }
        // Every field is checked before any value changes, so that a refused field leaves the map
        // and the text as they were.
        mdlref::ParamArgMap& map = block->getParamArgValueInfo();
        std::vector<std::pair<std::u16string, std::u16string>> updates;
        for (int f = 0; f < dxGetNumberOfFields(value); ++f) {
            const std::string field = dxGetFieldNameByNumber(value, f);
            const std::u16string name = fl::i18n::to_ustring(field);
            if (!map.hasValue(name)) {
                return block->CreateDiagnostic(mr::ParameterArgumentValuesContainsInvalidParameter(path, field), "");
            }
            const dxArray_tag* fieldValue = dxGetFieldByNumber(value, 0, f);
            if (fieldValue == nullptr || !dxIsChar(fieldValue)) {
                return block->CreateDiagnostic(mr::ParameterArgumentValuesIsNotAString(field, path), "");
            }
            const std::u16string text = dxArrayToUString(fieldValue);
            std::vector<std::u16string> expressions;
            std::vector<std::u16string> comments;
            if (vnsvDiagnosticImpl* parse = vnuParseTopLevelExpressions(text, expressions, comments)) {
                return withCause(
                    block->CreateDiagnostic(mr::CouldNotParseNamedParameterArgumentValue(text, name, path), ""), parse);
            }
            if (expressions.size() == 1 && !comments.empty()) {
                return block->CreateDiagnostic(mr::NamedParameterArgumentValueWithComment(text, name, path), "");
            }
            if (expressions.size() != 1) {
                return block->CreateDiagnostic(mr::MultipleValueNamedParameterArgumentValue(
                                                   text, name, path, static_cast<std::int64_t>(expressions.size())),
                                               "");
            }
            updates.emplace_back(name, text);
        }
        mdlref::ParamArgMap updated = map;
        for (const auto& [name, text] : updates) {
            updated.updateValue(name, text, updated.getValue(name).getUsingDefault());
        }
        std::u16string rebuilt;
        for (const std::u16string& name : cutAtCommas(block->getGrParamUValue(mdlref::prm::ParameterArgumentNames, false))) {
            if (!rebuilt.empty()) {
                rebuilt += u',';
            }
            rebuilt += updated.hasValue(name) ? updated.getValue(name).getValue() : u"[]";
        }
        if (vnsvDiagnosticImpl* refused = mdlref::prmops::checkParameterArgumentValuesChange(block, rebuilt)) {
            return refused;
        }
        map = updated;
        block->setGrParamValue(mdlref::prm::ParameterArgumentValues, rebuilt);
        return nullptr;
    }
    return testPoint == 1 ? block->CreateDiagnostic(mr::ParameterArgumentValuesSetWithErrorDatatype(path), "")
                          : block->CreateDiagnostic(mr::ParameterArgumentValuesSetWithErrorDatatype_String(path), "");
}

VN_FILE_STATICS();

/*
 * Builds the list of parameter descriptors behind the model reference block's dialog and sets a
 * block up to use it. Functions in the unnamed namespace do the reads and writes, small builders
 * wrap them in descriptors, and the constructor files each descriptor in a numbered slot.
 * getInstance creates the list on first call and returns that same object afterwards.
 * regBlockDialog then points a block's dialog info at the list, gives the block its dynamic info
 * and fills in the defaults, in that order. Slot numbers tie it together: lookups and defaults use
 * prm indices or bare numbers that must agree with the constructor.
 */
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VNListPrmDesc.hpp"
#include "langblocks/common/VNVectorPrmDesc.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmOps.hpp"
#include "langblocks/mdlref/ModelRefCodeInterfacePrmDesc.hpp"
#include "langblocks/mdlref/ModelRefSimulationModePrmDesc.hpp"
#include "langblocks/mdlref/VNPrmArgValuesPrmDesc.hpp"
#include "langblocks/mdlref/VNVariantPrmDesc.hpp"
#include "langblocks/mdlref/modelref_signals.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Harness.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace mdlref::PrmDescsData {

// ModelName, ParameterArgumentNames, SimulationMode, EntryPoint and CodeInterface are spelled out
// again as literals in the ModelRefBlockPrmDescs constructor, so a changed spelling has to be made
// in both places.
const char* const sNAME = "Name";
const char* const sMODELNAME = "ModelName";
const char* const sPARAMETERARGUMENTNAMES = "ParameterArgumentNames";
const char* const sPARAMETERARGUMENTVALUES = "ParameterArgumentValues";
const char* const sSIMULATIONMODE = "SimulationMode";
const char* const sENTRYPOINT = "EntryPoint";
const char* const sCODEINTERFACE = "CodeInterface";

namespace {
// Default-constructs the message, so it fits only message types that need no arguments.
template <class Msg>
vnsvStringOrID choice()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}
} // namespace

EnumMsgIdPairs* MdlRefBlkSimulationMode_values()
{
    // A function-local static, so the message objects are created on the first call and not while
    // the program loads. Later calls return the same array.
    static EnumMsgIdPairs values[4] = {
        {choice<Vantric::modelReference::Normal_CB>(), MDLREF_NORMAL, ENUM_STR_VISIBLE},
        {choice<Vantric::modelReference::Accelerator_CB>(), MDLREF_ACCEL, ENUM_STR_VISIBLE},
        {choice<Vantric::modelReference::Software_in_loop_CB>(), MDLREF_SIL, ENUM_STR_VISIBLE},
        {choice<Vantric::modelReference::Processor_in_loop_CB>(), MDLREF_PIL, ENUM_STR_VISIBLE},
    };
    return values;
}

EnumMsgIds& MdlRefBlkSimulationMode_EnumStr()
{
    // The count is passed by hand and must equal the length of the values array: a fifth mode
    // needs both numbers changed. The constructor gives this table to the SimulationMode
    // descriptor in slot 16.
    static EnumMsgIds table(4, MdlRefBlkSimulationMode_values(), false);
    return table;
}

EnumMsgIdPairs* MdlRefBlkCodeInterface_values()
{
    static EnumMsgIdPairs values[2] = {
        {choice<Vantric::modelReference::CodeInterfaceMdlref>(), MDLREF_CODE_INTERFACE_MDLREF, ENUM_STR_VISIBLE},
        {choice<Vantric::modelReference::CodeInterfaceTop>(), MDLREF_CODE_INTERFACE_TOP, ENUM_STR_VISIBLE},
    };
    return values;
}

EnumMsgIds& MdlRefBlkCodeInterface_EnumStr()
{
    // Same arrangement as the simulation mode table, with two entries. It goes to the
    // CodeInterface descriptor in slot 23.
    static EnumMsgIds table(2, MdlRefBlkCodeInterface_values(), false);
    return table;
}

} // namespace mdlref::PrmDescsData

namespace {

namespace prm = mdlref::prm;
using Attribs = VNPrmAttribs;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;
using ArrayDesc = VNDxArrayPrmDesc<VNBlock>;
using ListDesc = VNListPrmDesc<VNBlock>;
using VectorDesc = VNVectorPrmDesc<VNBlock>;
using Intrf = mdlref::ModelBlockGraphicalIntrfInfo;
constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;

// Wraps an argument-free message as a prompt or a block description. Descriptors without a prompt
// get an empty vnsvStringOrID instead.
template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

// Gives null for a block of another kind and also for a null block, since dynamic_cast passes null
// through. Callers test the result before using it; what they do on null differs, from a silent
// no-op to falling back on the block's own store.
ModelRefBlock* modelBlock(VNBlock* block)
{
    return dynamic_cast<ModelRefBlock*>(block);
}

// ---- value operations ---------------------------------------------------------------------------

std::u16string storedText(VNBlock* block, int index)
{
    // Reads the stored text of whichever slot is asked for, not necessarily the calling
    // descriptor's own. ModelNameInternal uses it to read the ModelName slot, and
    // ParameterArgumentValuesAsString to read the ParameterArgumentValues slot.
    return BlockPrmDescBridge::defaultUStringGetValue(block, index);
}

// ModelNameDialog, ModelFile and ModelName: the model of a test harness's component under test
// changes only when the harness allows it.
vnsvDiagnosticImpl* setModelName(VNBlock* block, const std::u16string& name, int)
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // Both conditions are needed for a refusal: a block that is not a component under test goes
    // ahead, and so does one whose harness permits the change. The test comes before the name is
    // set, so a refused write leaves the model as it was.
    if (engine.isHarnessComponentUnderTest(block, diagram) && !engine.harnessAllowsModelChange(block, diagram)) {
        return vnsvCreateDiagnosticFromMessageID(Vantric::Harness::CannotChangeModelForHarnessCUT());
    }
    // The descriptor's index is ignored, so writing ModelNameDialog, ModelFile or ModelName has
    // the same effect.
    return SetModelRefNameDialog(block, name);
}

std::u16string getModelFile(VNBlock* block, int)
{
    return GetModelRefFile(block);
}

std::u16string getModelName(VNBlock* block, int)
{
    // For a protected model the read throws instead of returning a name. ModelNameInternal reads
    // the same slot without this test, so code that needs the stored text whatever the protection
    // reads that parameter.
    if (mdlref::askDispatcherForModelFileInformation(block).isProtected) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
            Vantric::protectedModel::ProtectedModelGetParamModelName(block->getFullPath(), mdlref::GetModelRefName(block)),
            ""));
    }
    return storedText(block, prm::ModelName);
}

// A 1-by-n cell row of the texts GetModelRefParameters gives for the query.
ArrayDesc::Getter perVariant(bool codeVariantsOnly, int queryIndex)
{
    // The lambda ignores the index of the descriptor it serves and uses the captured queryIndex.
    // That is how ModelFiles in slot 5 can ask for the ModelFile text of each variant.
    return [codeVariantsOnly, queryIndex](VNBlock* block, int) -> const dxArray_tag* {
        std::vector<std::string> texts;
        GetModelRefParameters(block, codeVariantsOnly, queryIndex, texts);
        // Two texts give a 1-by-2 cell row. No texts give a 1-by-0 row, not null.
        dxArray_tag* cells = dxSafeCreateCellMatrix(1, texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            dxArray_tag* text = dxCreateString(texts[i].c_str());
            if (text == nullptr) {
                // The row is still a raw pointer here, so it has to be destroyed by hand before
                // the exception leaves; nothing else would release it.
                dxDestroyArray(cells);
                throw fl::except::bad_alloc();
            }
            dxSetCell(cells, i, text);
        }
        return cells;
    };
}

// The interface info's list of the kind; the setter makes the info when the block has none yet.
ListDesc::Setter listSetter(Intrf::ListKind kind)
{
    return [kind](VNBlock* block, const dxArray_tag* value, int) -> vnsvDiagnosticImpl* {
        ModelRefBlock* mb = modelBlock(block);
        // A write to a block of another kind is dropped without a diagnostic, because a null
        // return means success here.
        if (mb == nullptr) {
            return nullptr;
        }
        // The info is created on the first write of any list kind and shared by the later ones.
        // Replacing it each time would lose the lists that the other parameters had already put
        // there.
        if (mb->getGraphicalIntrfInfo() == nullptr) {
            mb->setGraphicalIntrfInfo(std::make_unique<Intrf>(mb));
        }
        mb->getGraphicalIntrfInfo()->setList(kind, value);
        return nullptr;
    };
}

ListDesc::Getter listGetter(Intrf::ListKind kind)
{
    return [kind](VNBlock* block, int) -> const dxArray_tag* {
        const ModelRefBlock* mb = modelBlock(block);
        // Reading does not create the interface info: until some list has been written, the answer
        // is null. Callers have to tell this apart from an empty list, as bdWrite_Impl does.
        return mb == nullptr || mb->getGraphicalIntrfInfo() == nullptr ? nullptr
                                                                       : mb->getGraphicalIntrfInfo()->getList(kind);
    };
}

vnsvDiagnosticImpl* setVariants(VNBlock* block, const dxArray_tag* value, int)
{
    ModelRefBlock* mb = modelBlock(block);
    if (mb == nullptr) {
        return nullptr;
    }
    // setFromDxArray reports two things: the returned diagnostic says whether the value was
    // refused, and this flag says whether an accepted value differs from what the block had.
    bool changed = false;
    vnsvDiagnosticImpl* refused = mb->getVariants().setFromDxArray(mb, value, changed);
    // Listeners are notified only after an accepted write that changed something. Writing the same
    // variants again stays quiet, and so does a write to a block that has no context yet.
    if (refused == nullptr && changed && block->getBlockContext() != nullptr) {
        block->getBlockContext()->notifyBlockChanged(block, block);
    }
    return refused;
}

const dxArray_tag* getVariants(VNBlock* block, int)
{
    const ModelRefBlock* mb = modelBlock(block);
    // The value comes from the block's own variants object, the one that setVariants writes, so
    // the pair stays in step.
    return mb == nullptr ? nullptr : mb->getVariants().getDxArray();
}

// The event ports in their text form: derived from the block's list when read, rebuilding it when
// written.
vnsvDiagnosticImpl* setEventPortInfo(VNBlock* block, const std::u16string& text, int)
{
    ModelRefBlock* mb = modelBlock(block);
    // Any diagnostic from the block is passed on to the caller; a block of another kind accepts
    // the text and ignores it.
    return mb == nullptr ? nullptr : mb->setMdlEventPortInfoText(text);
}

std::u16string getEventPortInfo(VNBlock* block, int)
{
    const ModelRefBlock* mb = modelBlock(block);
    // A block of another kind reads as an empty text, the same as a stored empty value.
    return mb == nullptr ? std::u16string() : mb->getMdlEventPortInfoText();
}

// The available-signal lists in their handle form. The engine answers a list of the block's signals
// each time it is asked; the block keeps the answer in its list of that kind, so that the handle
// vector the parameter hands out stays valid (and goes with the block's copies) until the next ask.
using AvailSigsQuery = dxArray_tag* (*)(const ModelRefBlock*, int);

VectorDesc::Getter availSigsGetter(int list, AvailSigsQuery query)
{
    return [list, query](VNBlock* block, int index) -> const Vector* {
        ModelRefBlock* mb = modelBlock(block);
        if (mb == nullptr) {
            return nullptr;
        }
        // The smart pointer frees the engine's answer when the lambda ends, also if the conversion
        // throws. That is why the handles are converted and stored in the block first, and the
        // block's vector is returned instead of anything inside the answer.
        const matrix::unique_dxarray_ptr answer(query(mb, index));
        // The list number keeps the three kinds apart: 0 for the instance properties, 1 for the
        // defaults and 2 for the load/save form. Two descriptors sharing a number would overwrite
        // the vector the other had handed out.
        mb->setAvailSigsVector(list, qbdtConvertFromDravex(answer.get()));
        return mb->getAvailSigsVector(list);
    };
}

// The logging functions take each signal of a handle vector as an array of its own.
using AvailSigsSetter = int (*)(ModelRefBlock*, const std::vector<const dxArray_tag*>*, int);

VectorDesc::Setter availSigsSetter(AvailSigsSetter set)
{
    return [set](VNBlock* block, const Vector* value, int index) -> vnsvDiagnosticImpl* {
        ModelRefBlock* mb = modelBlock(block);
        if (mb == nullptr) {
            return nullptr;
        }
        // A null value is passed on as a null list, which the logging function can tell from an
        // empty vector: the latter arrives as a valid pointer to a list with no elements.
        if (value == nullptr) {
            set(mb, nullptr, index);
            return nullptr;
        }
        // signals owns the one-element arrays and arrays borrows them in the same order. Both end
        // with this call, so the pointers handed to the logging function are good only while it
        // runs. A vector of three handles becomes three 1-by-1 arrays.
        std::vector<matrix::unique_dxarray_ptr> signals;
        std::vector<const dxArray_tag*> arrays;
        signals.reserve(value->size());
        arrays.reserve(value->size());
        for (const std::shared_ptr<void>& item : value->items()) {
            signals.emplace_back(dxCreateInstanceArray(1, 1, QB_HANDLE_CLASS));
            // Throwing here leaves the block untouched, because the logging function is called
            // only once the whole list is built. The arrays made so far are released by signals.
            if (signals.back() == nullptr) {
                throw fl::except::bad_alloc();
            }
            dxSetInstance(signals.back().get(), 0, item);
            arrays.push_back(signals.back().get());
        }
        set(mb, &arrays, index);
        return nullptr;
    };
}

// The logging settings of the block live in its diagram's logging override; a block of another
// kind keeps the value in its own store.
vnsvDiagnosticImpl* setUpdateSigLoggingInfo(VNBlock* block, bool value, int)
{
    ModelRefBlock* mb = modelBlock(block);
    return mb == nullptr ? nullptr : update_sig_logging_info(mb, value);
}

vnsvDiagnosticImpl* setDefaultDataLogging(VNBlock* block, bool value, int index)
{
    ModelRefBlock* mb = modelBlock(block);
    if (mb == nullptr) {
        // Uses the descriptor's own index, so the fallback writes the same slot that
        // getDefaultDataLogging reads for such a block.
        return BlockPrmDescBridge::defaultBoolSetValue(block, value, index);
    }
    set_default_data_logging(mb, value);
    return nullptr;
}

bool getDefaultDataLogging(VNBlock* block, int index)
{
    ModelRefBlock* mb = modelBlock(block);
    // Has to choose by the same test as the setter. If one side used the logging override and the
    // other the block's store, a value just written would not be read back.
    return mb == nullptr ? BlockPrmDescBridge::defaultBoolGetValue(block, index) : get_default_data_logging(mb);
}

// ---- descriptor builders ------------------------------------------------------------------------

using SSetter = VNStringPrmDesc::Setter;
using SGetter = VNStringPrmDesc::Getter;

// The full form of a string descriptor, with alias, prompt, feature and both accessors given by
// the caller. The attribute word goes into VNPrmAttribs unchanged. A null feature ties the
// parameter to no feature.
std::shared_ptr<VNPrmDesc> sFull(const char* name, const char* alias, const vnsvStringOrID& prompt, std::uint64_t word,
                                 VnFeature* feature, const SSetter& setter, const SGetter& getter)
{
    return std::make_shared<VNStringPrmDesc>(name, alias, 0, nullptr, prompt, Attribs(word), nullptr, feature, kCategory,
                                             setter, getter);
}

// For string parameters with no alias, prompt or feature. Those that need one of these go through
// sFull directly.
std::shared_ptr<VNPrmDesc> sShort(const char* name, std::uint64_t word, const SSetter& setter, const SGetter& getter)
{
    return sFull(name, nullptr, vnsvStringOrID(), word, nullptr, setter, getter);
}

// Uses the constructor overload that takes no setter or getter, for texts that need no handling of
// their own in this code.
std::shared_ptr<VNPrmDesc> sStored(const char* name, const vnsvStringOrID& prompt, std::uint64_t word,
                                   VnFeature* feature = nullptr)
{
    return std::make_shared<VNStringPrmDesc>(name, nullptr, 0, nullptr, prompt, Attribs(word), nullptr, feature,
                                             kCategory);
}

// For on/off parameters with no accessors of their own; instead they are connected to the block
// parameter bridge. Parameters whose value is computed or kept elsewhere use bFn.
std::shared_ptr<VNPrmDesc> bBlock(const char* name, const vnsvStringOrID& prompt, std::uint64_t word,
                                  VnFeature* feature = nullptr)
{
    auto desc = std::make_shared<OnOffDesc>(name, nullptr, 0, nullptr, prompt, Attribs(word), nullptr, feature, kCategory);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    // The bridge gets a raw pointer while the shared pointer returned here keeps the descriptor
    // alive. The constructor stores that pointer in mDescs, which lives as long as the list.
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

// For on/off parameters whose accessors are functions. Either side can be one of the undefined
// placeholders, which is how read-only and write-only parameters are made here.
std::shared_ptr<VNPrmDesc> bFn(const char* name, std::uint64_t word, const OnOffDesc::Setter& setter,
                               const OnOffDesc::Getter& getter)
{
    return std::make_shared<OnOffDesc>(name, kCategory, Attribs(word), setter, getter,
                                       prmdesc::UndefinedDefGetter<VNBlock, bool>());
}

std::shared_ptr<VNPrmDesc> aShort(const char* name, std::uint64_t word, const ArrayDesc::Setter& setter,
                                  const ArrayDesc::Getter& getter)
{
    return std::make_shared<ArrayDesc>(name, Attribs(word), kCategory, setter, getter);
}

// Builds the setter and the getter from the same kind, so a parameter cannot write one list of the
// interface info and read another.
std::shared_ptr<VNPrmDesc> list(const char* name, std::uint64_t word, Intrf::ListKind kind,
                                VnFeature* feature = nullptr)
{
    return std::make_shared<ListDesc>(name, nullptr, 0, nullptr, vnsvStringOrID(), Attribs(word), nullptr, feature,
                                      kCategory, listSetter(kind), listGetter(kind));
}

std::shared_ptr<VNPrmDesc> vector(const char* name, std::uint64_t word, const VectorDesc::Setter& setter,
                                  const VectorDesc::Getter& getter)
{
    return std::make_shared<VectorDesc>(name, nullptr, 0, nullptr, vnsvStringOrID(), Attribs(word), nullptr, nullptr,
                                        kCategory, setter, getter);
}

// The unit-expression lists: written whenever present and not empty, even when every entry is an
// empty text (a model block's other lists leave those out).
class VNUnitListPrmDesc : public ListDesc {
public:
    using ListDesc::ListDesc;
    ~VNUnitListPrmDesc() override = default;

    // Copies as the derived type, so a clone keeps the writing rule below instead of falling back
    // to the one in ListDesc. The copy constructor is protected, which leaves clone as the way for
    // outside code to copy one.
    VNPrmDesc* clone() const override { return new VNUnitListPrmDesc(*this); }

    void bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer, bool,
                      BdWriterFunctor& functor) const override
    {
        // If the object is not a block, the cast gives null. The getter that unitList installs
        // turns a null block into a null list, so nothing is written.
        VNBlock* block = dynamic_cast<VNBlock*>(object);
        const dxArray_tag* value = getListGetter()(block, index);
        // Null means no interface info has been made, and empty means no ports; neither is
        // written. A list of two empty texts is not empty, so it is written, which keeps its
        // length and the position of each entry.
        if (value != nullptr && !dxIsEmpty(value)) {
            functor.writeArrayValue(this, writer, getName().c_str(), value, VN_PRM_LIST);
        }
    }

protected:
    VNUnitListPrmDesc(const VNUnitListPrmDesc& other) = default;
};

// Both unit lists share this attribute word and the unit feature, so a change here affects the
// input and the output side alike.
std::shared_ptr<VNPrmDesc> unitList(const char* name, Intrf::ListKind kind)
{
    return std::make_shared<VNUnitListPrmDesc>(name, nullptr, 0, nullptr, vnsvStringOrID(), Attribs(0x304211095ULL),
                                               nullptr, VNFEAT_VNUnit, kCategory, listSetter(kind), listGetter(kind));
}

// Adapts a function that takes just a block to the getter form by dropping the index. It suits
// values worked out from the block as a whole.
template <class Fn>
OnOffDesc::Getter boolGetter(Fn fn)
{
    return [fn](VNBlock* block, int) { return fn(block); };
}

} // namespace

// ---- the list ------------------------------------------------------------------------------------

const EnumStrValue ModelRefBlockPrmDescs::MdlRefModalDlgTestValue_values[4] = {
    {"Select0", 0}, {"Select1", 1}, {"Select2", 2}, {"Select3", 3}};
// The count must match the array above. Since the array holds Select0 to Select3 as 0 to 3, the
// default of 0 set in setDefaultGrPrmValues selects Select0.
const EnumStrs ModelRefBlockPrmDescs::MdlRefModalDlgTestValue_EnumStr{4, ModelRefBlockPrmDescs::MdlRefModalDlgTestValue_values};

// Stays null until the first getInstance call, which is the only place here that assigns it.
ModelRefBlockPrmDescs* ModelRefBlockPrmDescs::mpModelRefBlockPrmDescs = nullptr;

// Builds on first use, so the descriptors, their messages and the enum tables are not made during
// static initialisation. Blocks keep pointers into this object through their dialog info, so it
// must not be deleted while any of them exist.
ModelRefBlockPrmDescs& ModelRefBlockPrmDescs::getInstance()
{
    if (mpModelRefBlockPrmDescs == nullptr) {
        mpModelRefBlockPrmDescs = new ModelRefBlockPrmDescs(); // kept for the process
    }
    return *mpModelRefBlockPrmDescs;
}

ModelRefBlockPrmDescs::~ModelRefBlockPrmDescs() = default;

// Fills slots 0 to 76. A descriptor's slot is its parameter index, so inserting one in the middle
// shifts the later ones and breaks the prm constants as well as the bare numbers in
// setDefaultGrPrmValues. The assignments do not grow mDescs, so it must already have room for the
// last slot.
ModelRefBlockPrmDescs::ModelRefBlockPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    using mdlref::PrmDescsData::MdlRefBlkCodeInterface_EnumStr;
    using mdlref::PrmDescsData::MdlRefBlkSimulationMode_EnumStr;
    // These two read and write the stored text at the descriptor's own index. They serve
    // parameters that need custom code on one side only, such as ModelNameDialog, which is set
    // through setModelName but read straight from the store.
    const SGetter store = &BlockPrmDescBridge::defaultUStringGetValue;
    const SSetter storeSet = &BlockPrmDescBridge::defaultUStringSetValue;
    // Stands in for the setter of string parameters that are read-only, such as ModelNameInternal
    // and ActiveVariant.
    const SSetter noSet = prmdesc::UndefinedSetter<VNBlock, const std::u16string&>();
    // A default-constructed setter, passed for array parameters that have no write function.
    const ArrayDesc::Setter noArraySet;

    auto& d = mDescs;
    d[0] = sFull("ModelNameDialog", nullptr, msg<ModelRefModelName>(), 0x304000015ULL, nullptr, &setModelName, store);
    d[1] = sShort("ModelFile", 0x384000055ULL, &setModelName, &getModelFile);
    d[2] = sShort("ModelName", 0x384000055ULL, &setModelName, &getModelName);
    d[3] = sShort("ModelNameInternal", 0x184001052ULL, noSet,
                  [](VNBlock* block, int) { return storedText(block, prm::ModelName); });
    // The one perVariant parameter that can be written; the others take noArraySet. With false the
    // query is not limited to code variants, and with true, as in slots 8 to 11 and 24, it is.
    d[4] = aShort("ModelNames", 0x384001051ULL, &mdlref::prmops::setModelNames, perVariant(false, prm::ModelName));
    d[5] = aShort("ModelFiles", 0x184001051ULL, noArraySet, perVariant(false, prm::ModelFile));
    d[6] = aShort("ProtectedModels", 0x184001051ULL, noArraySet, perVariant(false, prm::ProtectedModel));
    d[7] = aShort("ModelSimulationModes", 0x184001051ULL, noArraySet, perVariant(false, prm::SimulationMode));
    d[8] = aShort("CodeVariantModelNames", 0x184001051ULL, noArraySet, perVariant(true, prm::ModelName));
    d[9] = aShort("CodeVariantModelFiles", 0x184001051ULL, noArraySet, perVariant(true, prm::ModelFile));
    d[10] = aShort("CodeVariantModelNameDialogs", 0x184001051ULL, noArraySet, perVariant(true, prm::ModelNameDialog));
    d[11] = aShort("CodeVariantProtectedModels", 0x184001051ULL, noArraySet, perVariant(true, prm::ProtectedModel));
    d[12] = sFull("ParameterArgumentNames", nullptr, msg<ModelRefParameterArgumentNames>(), 0x384210095ULL, nullptr,
                  &mdlref::prmops::setParameterArgumentNames, store);
    // Built directly because aShort takes neither a prompt nor a feature. It shows the same prompt
    // as ParameterArgumentNames, and its value is worked out on each read.
    d[13] = std::make_shared<ArrayDesc>("ParameterArgumentInfo", nullptr, 0, nullptr,
                                        msg<ModelRefParameterArgumentNames>(), Attribs(0x1842010d5ULL), nullptr,
                                        VNFEAT_ParameterTestPoint, kCategory, noArraySet,
                                        [](VNBlock* block, int) { return GetModelRefParamArgInfo(block); });
    d[14] = std::make_shared<VNPrmArgValuesPrmDesc>();
    d[15] = sFull("UsingDefaultArgumentValue", nullptr, vnsvStringOrID(), 0x384201095ULL, VNFEAT_ParameterTestPoint,
                  storeSet, store);
    // The table passed here is the shared static one, so a change made through
    // getMutableEnumMsgIdValues is meant to reach this descriptor's choices.
    d[16] = std::make_shared<ModelRefSimulationModePrmDesc>("SimulationMode", nullptr, msg<ModelRefSimulationMode>(),
                                                            Attribs(0x384200015ULL), &MdlRefBlkSimulationMode_EnumStr(),
                                                            nullptr, kCategory);
    d[17] = bBlock("ShowModelInitializePort", msg<ModelRefShowModelInitializePort>(), 0x384000015ULL,
                   VNFEAT_InitTermSubsystems);
    d[18] = bBlock("ShowModelResetPorts", msg<ModelRefShowModelResetPorts>(), 0x384000015ULL, VNFEAT_InitTermSubsystems);
    d[19] = bBlock("ShowModelTerminatePort", msg<ModelRefShowModelTerminatePort>(), 0x384000015ULL,
                   VNFEAT_InitTermSubsystems);
    d[20] = bBlock("ShowModelPeriodicEventPorts", msg<ModelRefShowModelPeriodicEventPort>(), 0x384000015ULL,
                   VNFEAT_FcnCallAdaptationForRateBasedModel);
    d[21] = sFull("ModelEventPortInfo", nullptr, vnsvStringOrID(), 0x384001015ULL, VNFEAT_InitTermSubsystems,
                  &setEventPortInfo, &getEventPortInfo);
    d[22] = sStored("EntryPoint", msg<AllBlksEntryPoint>(), 0x304000015ULL, VNFEAT_UserSpecifiedPartitioning);
    // The second name, CodeUnderTest, is an alias for the same descriptor and takes no slot of its
    // own.
    d[23] = std::make_shared<ModelRefCodeInterfacePrmDesc>("CodeInterface", "CodeUnderTest", msg<ModelRefCodeInterface>(),
                                                           Attribs(0x384200015ULL), &MdlRefBlkCodeInterface_EnumStr(),
                                                           nullptr, kCategory);
    d[24] = aShort("CodeVariantSimulationModes", 0x184001051ULL, noArraySet, perVariant(true, prm::SimulationMode));
    d[25] = bBlock("ProtectedModelFromRefresh", vnsvStringOrID(), 0x184001052ULL);
    // Asks the file dispatcher on each read, so the answer follows the model file and not a stored
    // flag. It is the same question getModelName asks before it gives out a name.
    d[26] = bFn("ProtectedModel", 0x104001052ULL, prmdesc::UndefinedSetter<VNBlock, bool>(),
                boolGetter([](VNBlock* block) { return mdlref::askDispatcherForModelFileInformation(block).isProtected; }));
    // Writing goes through set_mdlref_variant, while reading takes the stored flag directly. Built
    // in full because bFn has no place for a prompt.
    d[27] = std::make_shared<OnOffDesc>("Variant", nullptr, 0, nullptr, msg<ModelVariant>(), Attribs(0x384000015ULL),
                                        nullptr, nullptr, kCategory, &set_mdlref_variant,
                                        &BlockPrmDescBridge::defaultBoolGetValue,
                                        prmdesc::UndefinedDefGetter<VNBlock, bool>());
    d[28] = sFull("VariantControl", "VariantObject", msg<SubsysVariantObject>(), 0x1384100015ULL, nullptr,
                  &set_mdlref_variant_control,
                  [](VNBlock* block, int index) { return get_mdlref_variant_control(block, index); });
    d[29] = sFull("OverrideUsingVariant", nullptr, msg<OverrideUsingVariant>(), 0x300200015ULL, nullptr,
                  &mdlref::prmops::setOverrideUsingVariant, store);
    d[30] = sStored("SelectedVariant", vnsvStringOrID(), 0x304011195ULL);
    d[31] = sShort("ActiveVariant", 0x180000052ULL, noSet, &mdlref::prmops::getActiveVariant);
    d[32] = bFn("HasCodeVariants", 0x180001052ULL, prmdesc::UndefinedSetter<VNBlock, bool>(),
                boolGetter([](VNBlock* block) { return mdlref::GetMdlRefHasCodeVariants(block); }));
    // Variants are read and written through the block's variants object, so this descriptor takes
    // its own pair of accessors instead of the default store.
    d[33] = std::make_shared<VNVariantPrmDesc>(&setVariants, &getVariants);
    d[34] = bBlock("GeneratePreprocessorConditionals", msg<GeneratePreprocessorConditionals>(), 0x304200011ULL);
    d[35] = bBlock("TransparencyEnabled", vnsvStringOrID(), 0x304101155ULL);
    d[36] = bBlock("ContentPreviewEnabled", vnsvStringOrID(), 0x304101015ULL);
    d[37] = sStored("ModelReferenceVersion", vnsvStringOrID(), 0x384211095ULL);
    d[38] = list("InputPortNames", 0x384211095ULL, Intrf::InportNames);
    d[39] = list("OutputPortNames", 0x384211095ULL, Intrf::OutportNames);
    d[40] = list("LeftConnportNames", 0x384211095ULL, Intrf::LeftConnportNames, VNFEAT_ModelReferenceConnectionPortSupport);
    d[41] = list("RightConnportNames", 0x384211095ULL, Intrf::RightConnportNames,
                 VNFEAT_ModelReferenceConnectionPortSupport);
    // The bus-related getters read what the interface info holds; the query interface's own forms
    // (which also consult the compile target) come with that interface.
    d[42] = list("InputPortBusObjects", 0x304211015ULL, Intrf::InportBusObjectNames);
    d[43] = list("OutputPortBusObjects", 0x304211095ULL, Intrf::OutportBusObjectNames);
    d[44] = list("OutputPortOutputBusAsStructs", 0x304211095ULL, Intrf::OutputBusAsStruct);
    d[45] = list("OutputPortSignalNames", 0x304211095ULL, Intrf::OutputSignalNames);
    d[46] = list("InputPortSignalNames", 0x304211095ULL, Intrf::InputSignalNames);
    d[47] = list("InputPortLatchByCopyingInsideSignal", 0x304211095ULL, Intrf::InputLatchParams);
    d[48] = unitList("OutputPortUnitExprs", Intrf::OutputUnitExprs);
    d[49] = unitList("InputPortUnitExprs", Intrf::InputUnitExprs);
    d[50] = list("ModelRefNames", 0x304011195ULL, Intrf::ModelRefNames);
    d[51] = sStored("CopyOfModelName", vnsvStringOrID(), 0x3040110d5ULL);
    d[52] = bBlock("CopyOfModelProtected", vnsvStringOrID(), 0x304011095ULL);
    // Has no setter: the default properties can be read as handles but not written through this
    // parameter. The other two lists have both sides.
    d[53] = vector("AvailSigsInstanceProps", 0x304001055ULL, availSigsSetter(&set_avail_sigs_instance),
                   availSigsGetter(0, &get_avail_sigs_instance));
    d[54] = vector("AvailSigsDefaultProps", 0x104001052ULL, VectorDesc::Setter(),
                   availSigsGetter(1, &get_avail_sigs_default));
    d[55] = vector("AvailSigsLoadSave", 0x304111015ULL, availSigsSetter(&set_avail_sigs_load_save),
                   availSigsGetter(2, &get_avail_sigs_load_save));
    // Write-only: setting it triggers an update of the logging information, and the getter is the
    // undefined placeholder.
    d[56] = bFn("UpdateSigLoggingInfo", 0x204001058ULL, &setUpdateSigLoggingInfo,
                prmdesc::UndefinedGetter<VNBlock, bool>());
    d[57] = bFn("DefaultDataLogging", 0x384101055ULL, &setDefaultDataLogging, &getDefaultDataLogging);
    d[58] = std::make_shared<VNEnumPrmDesc<VNBlock, int, VNBlock>>("ModalDialogTestValue", "SaveRefreshTestValue", 0,
                                                                   nullptr, vnsvStringOrID(), Attribs(0x3800090d5ULL),
                                                                   &MdlRefModalDlgTestValue_EnumStr, nullptr, nullptr,
                                                                   kCategory);
    d[59] = sStored("TriggerPortName", vnsvStringOrID(), 0x384211095ULL);
    d[60] = sStored("TriggerPortTriggerType", vnsvStringOrID(), 0x384211095ULL);
    d[61] = sStored("TriggerPortStatesWhenEnabling", vnsvStringOrID(), 0x384211095ULL);
    d[62] = bBlock("UseLocalSolver", vnsvStringOrID(), 0x384001051ULL, VNFEAT_MultiSolverSimulationSupport);
    d[63] = aShort("PILData", 0x384001051ULL,
                   [](VNBlock* block, const dxArray_tag* value, int index) { return set_PILData(block, value, index); },
                   [](VNBlock* block, int index) { return get_PILData(block, index); });
    d[64] = list("InputPortLatchByDelayingOutsideSignal", 0x304211095ULL, Intrf::InputLatchOutsideParams);
    d[65] = bFn("HasVersionMismatch", 0x184001052ULL, prmdesc::UndefinedSetter<VNBlock, bool>(),
                boolGetter([](VNBlock* block) { return mdlref::GetBlockMismatch(block, mdlref::VersionMismatch); }));
    d[66] = sStored("NormalModeModelName", vnsvStringOrID(), 0x384001055ULL);
    d[67] = sStored("EnablePortName", vnsvStringOrID(), 0x384211095ULL);
    d[68] = sStored("EnablePortStatesWhenEnabling", vnsvStringOrID(), 0x384211095ULL);
    d[69] = bBlock("IOMismatchStringWasDrawn", vnsvStringOrID(), 0x1840010d2ULL);
    d[70] = sStored("VersionStringAsDrawn", vnsvStringOrID(), 0x1840010d2ULL);
    d[71] = bFn("IsModelRefExportFunction", 0x184001052ULL, prmdesc::UndefinedSetter<VNBlock, bool>(),
                boolGetter([](VNBlock* block) {
                    // A block of another kind answers false instead of failing, so callers need
                    // not check the kind first.
                    const ModelRefBlock* mb = modelBlock(block);
                    return mb != nullptr && mb->getGrIsExportFunctions();
                }));
    // The flag picks the side: true asks for the inports, and false in the next slot asks for the
    // outports.
    d[72] = aShort("VirtualBusInportInformation", 0x184001052ULL, noArraySet, [](VNBlock* block, int) {
        return mdlref::prmops::getVirtualBusPortInformation(block, true);
    });
    d[73] = aShort("VirtualBusOutportInformation", 0x184001052ULL, noArraySet, [](VNBlock* block, int) {
        return mdlref::prmops::getVirtualBusPortInformation(block, false);
    });
    d[74] = aShort("ResetEventNames", 0x184001052ULL, noArraySet, &mdlref::prmops::getResetEventNames);
    // A text view of ParameterArgumentValues: the getter reads that parameter's slot, not slot 75.
    // The setter therefore has to bring the same slot up to date for a written text to be read
    // back.
    d[75] = sShort("ParameterArgumentValuesAsString", 0x384000051ULL,
                   &mdlref::prmops::setParameterArgumentValuesAsString,
                   [](VNBlock* block, int) { return storedText(block, prm::ParameterArgumentValues); });
    d[76] = aShort("PeriodicEventNames", 0x184001052ULL, noArraySet, &mdlref::prmops::getPeriodicEventNames);

    // Registration runs after all slots are filled and in slot order. The base list receives raw
    // pointers while mDescs keeps ownership, and a slot left unfilled would be registered as null.
    for (const std::shared_ptr<VNPrmDesc>& desc : mDescs) {
        addPrmDesc(desc.get());
    }
}

VNPrmDesc* ModelRefBlockPrmDescs::getPrmDescAt(int index) const noexcept
{
    // The range is tested before the cast, because a negative index would turn into a huge
    // unsigned one. Anything outside the list gives null, so callers using an index they have not
    // checked must test the result.
    return index < 0 || index >= NUM_PRM_DESCS ? nullptr : mDescs[static_cast<std::size_t>(index)].get();
}

EnumMsgIds* ModelRefBlockPrmDescs::getMutableEnumMsgIdValues()
{
    // Calls getInstance first, so the list is built if it was not yet. The cast takes away const
    // from the descriptor's choices; the SimulationMode table itself is a non-const static shared
    // by all model reference blocks, so a change is not limited to one block.
    return const_cast<EnumMsgIds*>(getInstance().getPrmDescAt(prm::SimulationMode)->getEnumMsgIdValues());
}

bool ModelRefBlockPrmDescs::regBlockDialog(ModelRefBlock* block) const
{
    setStaticDialogInfo(block);
    // The defaults need the dynamic info in place. If it could not be allocated, the method stops
    // with false: the static info is already set, but no defaults have been written.
    if (!setDynamicDialogInfo(block)) {
        return false;
    }
    setDefaultGrPrmValues(block);
    return true;
}

void ModelRefBlockPrmDescs::setStaticDialogInfo(ModelRefBlock* block) const
{
    using BlockUtilities::DialogInfoUtilities;
    vnDialogInfo* info = block->getDialogInfo();
    DialogInfoUtilities::setBlockDescription(info, msg<Vantric::blkprm_prompts::ModelRefBlockDescription>());
    DialogInfoUtilities::setHelpKey(info, "ModelRef");
    // The block's dialog info receives pointers into this list, not ownership. Array and count are
    // passed together and must describe the same slots.
    DialogInfoUtilities::setPrmDescList(info, this);
    DialogInfoUtilities::setPrmDescArray(info, getPrmDescs(), getNumPrmDescs());
}

bool ModelRefBlockPrmDescs::setDynamicDialogInfo(ModelRefBlock* block) const
{
    // Made for as many entries as there are descriptors. On failure the error is reported here, so
    // the caller needs only the false result.
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getNumPrmDescs());
    if (info == nullptr) {
        VnGrClasses::GetVNContext().reportDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
        return false;
    }
    block->setGrDynamicInfo(info);
    return true;
}

// Sets the starting values and also which fields are visible or enabled. It mixes prm constants
// with bare slot numbers; the number and its trailing name have to follow any renumbering in the
// constructor.
void ModelRefBlockPrmDescs::setDefaultGrPrmValues(ModelRefBlock* block) const
{
    const std::u16string defaultName = mdlref::GetModelRefDefaultModelName().ustring();
    const auto text = [&](int index, const std::u16string& value) { block->setGrParamValue(index, value); };
    const auto off = [&](int index) { block->setGrBooleanParamValue(index, false); };

    text(prm::ModelName, defaultName);
    // ModelName and ModelFile get the same default as ModelNameDialog but are hidden, which leaves
    // the dialog name as the one visible of the three.
    block->setGrParamVisible(prm::ModelName, false);
    text(prm::ModelFile, defaultName);
    block->setGrParamVisible(prm::ModelFile, false);
    text(prm::ModelNameDialog, defaultName);

    text(prm::ParameterArgumentNames, u"");
    // Disabled at the start, when the names are empty.
    block->setGrParamEnabled(prm::ParameterArgumentNames, false);
    text(prm::UsingDefaultArgumentValue, u"");
    text(prm::ParameterArgumentValues, u"");

    // A new block starts in accelerator mode, although Normal comes first in the table of choices.
    block->setGrEnumParamValue(prm::SimulationMode, mdlref::MDLREF_ACCEL);
    block->setGrEnumParamValue(prm::CodeInterface, mdlref::MDLREF_CODE_INTERFACE_MDLREF);

    // Slots 17 to 20 are the four show-port switches: initialize, reset, terminate and periodic
    // event. A new block shows none of them.
    for (int index = 17; index <= 20; ++index) {
        off(index);
    }
    text(prm::ModelEventPortInfo, u"");

    // The feature value is read when the block is set up, so turning the feature on later does not
    // by itself reveal the field on blocks that already exist.
    block->setGrParamVisible(prm::EntryPoint, VNFEAT_UserSpecifiedPartitioning->value() > 0);
    block->setGrParamEnabled(prm::EntryPoint, VNFEAT_UserSpecifiedPartitioning->value() > 0);
    block->setGrParamValue(prm::EntryPoint, "");

    off(prm::ProtectedModel);
    off(prm::Variant);
    text(prm::VariantControl, u"");
    text(prm::OverrideUsingVariant, u"");
    off(32); // HasCodeVariants
    off(prm::GeneratePreprocessorConditionals);
    off(36); // ContentPreviewEnabled
    text(prm::ModelReferenceVersion, u"");

    block->setGrEnumParamValue(prm::ModalDialogTestValue, 0);

    text(prm::CopyOfModelName, u"");
    off(52); // CopyOfModelProtected
    // Covers TriggerPortName, TriggerPortTriggerType and TriggerPortStatesWhenEnabling, slots 59
    // to 61. The loop relies on the three being adjacent.
    for (int index = prm::TriggerPortName; index <= 61; ++index) {
        text(index, u"");
    }
    off(56); // UpdateSigLoggingInfo
    off(prm::DefaultDataLogging);
    off(prm::HasVersionMismatch);
    text(prm::NormalModeModelName, u"");
    off(62); // UseLocalSolver
    text(prm::EnablePortName, u"");
    text(68, u""); // EnablePortStatesWhenEnabling
    off(prm::IOMismatchStringWasDrawn);
    text(prm::VersionStringAsDrawn, u"");
    off(71); // IsModelRefExportFunction
}

VN_FILE_STATICS();
// --- parameter arguments
VN_DEFINE_FEATURE(ReturnParameterArgumentValuesAsStruct, "Return ParameterArgumentValues as string or string?",
                  "mdlref/ModelRefBlockPrmDescs", "Vantric Engine [Model Reference]", 1, 1, nullptr);

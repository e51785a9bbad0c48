/*
 * Builds up and looks after the compiled form of one diagram. addBlock and addSystem append owned
 * records and hand out raw pointers to them, which stay valid while the vectors grow because each
 * record is its own heap object. Blocks point back at these records, so the destructor detaches
 * the live blocks before the members free the records. The rest are keyed or indexed tables whose
 * lookups answer null for an unknown key, except getInfoStructForModel, which throws.
 */
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

VNCompBD::VNCompBD(VNRootBD* diagram)
    : mDiagram(diagram), mFunctionCatalog(std::make_unique<vn::fcncall::CompVantricFunctionCatalog>())
{}

VNCompBD::~VNCompBD()
{
    // Blocks deleted in the meantime are skipped: the handle finds only live ones.
    for (std::size_t i = 0; i < mData.size(); ++i) {
        VNBlock* block = VNBlock::Handle2Block(mHandles[i]);
        if (block == nullptr) {
            continue;
        }
        // Only a pointer to this object's own data is cleared; data that something else has
        // attached to the block since then stays.
        if (block->getCompilerData() == mData[i].get()) {
            block->setCompilerData(nullptr);
        }
        // The owner system of a block is not stored beside its handle, so it is searched for among
        // all records held here; a record of another compiled diagram is left alone.
        for (const auto& info : mCompInfos) {
            if (block->getCompOwnerSystem() == info.get()) {
                block->setCompOwnerSystem(nullptr);
                break;
            }
        }
    }
}

VneCompilerData* VNCompBD::addBlock(VNBlock* block)
{
    // mData and mHandles must grow together, because the destructor pairs them by index.
    mData.push_back(std::make_unique<VneCompilerData>(block, block->getGrNumInputPorts(), block->getGrNumOutputPorts()));
    mHandles.push_back(block->getHandle());
    VneCompilerData* data = mData.back().get();
    block->setCompilerData(data);
    mMem.addBlock(block);
    return data;
}

bdCompInfo* VNCompBD::addSystem(VNBlock* block, vnGraph* graph, bdCompInfo* owner)
{
    mCompInfos.push_back(std::make_unique<bdCompInfo>(mDiagram, block, graph, owner));
    bdCompInfo* info = mCompInfos.back().get();
    // The index is the position in mCompInfos, so the first system gets 0. getRootCompInfo answers
    // that first record, which is why the root system must be added before any other.
    info->setSystemIndex(static_cast<int>(mCompInfos.size()) - 1);
    mSystems.add(vnSysEntry{block, graph, false, info});
    setCompInfoOfGraph(graph, info);
    return info;
}

bdCompInfo* VNCompBD::getRootCompInfo() const noexcept
{
    return mCompInfos.empty() ? nullptr : mCompInfos.front().get();
}

bdCompInfo* VNCompBD::getCompInfoOfGraph(const vnGraph* graph) const noexcept
{
    const auto it = mGraphCompInfos.find(graph);
    return it == mGraphCompInfos.end() ? nullptr : it->second;
}

void VNCompBD::setCompInfoOfGraph(const vnGraph* graph, bdCompInfo* info)
{
    // A null graph is skipped, so a system added without a graph leaves no entry behind.
    if (graph != nullptr) {
        mGraphCompInfos[graph] = info;
    }
}

// Answers the address of the stored pointer, not the record, so that the caller can fill the slot
// in place.
bdCompInfo** VNCompBD::getCompInfoSlot(const VNBlock* block) const noexcept
{
    const auto it = mCompInfoSlots.find(block);
    return it == mCompInfoSlots.end() ? nullptr : it->second.get();
}

bdCompInfo** VNCompBD::newCompInfoSlot(const VNBlock* block)
{
    auto& slot = mCompInfoSlots[block];
    // Frees the block's earlier slot, so an address handed out for it before must not be used
    // again.
    slot = std::make_unique<bdCompInfo*>(nullptr);
    return slot.get();
}

const int* VNCompBD::getExecInfoIndexEntry(const VNBlock* block) const noexcept
{
    const auto it = mExecInfoIndices.find(block);
    return it == mExecInfoIndices.end() ? nullptr : it->second.get();
}

void VNCompBD::setExecInfoIndexEntry(const VNBlock* block, int index)
{
    // The entry is kept and overwritten: readers may hold its address.
    std::unique_ptr<int>& entry = mExecInfoIndices[block];
    if (entry == nullptr) {
        entry = std::make_unique<int>(index);
    } else {
        *entry = index;
    }
}

CG::Var* VNCompBD::getDWorkCGVar(int globalIndex) const noexcept
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (globalIndex < 0 || static_cast<std::size_t>(globalIndex) >= mDWorkCGVars.size()) {
        return nullptr;
    }
    return mDWorkCGVars[static_cast<std::size_t>(globalIndex)];
}

void VNCompBD::setDWorkCGVar(int globalIndex, CG::Var* var)
{
    if (globalIndex < 0) {
        return;
    }
    if (static_cast<std::size_t>(globalIndex) >= mDWorkCGVars.size()) {
        // Setting index 5 in a table of 2 entries grows it to 6; entries 2 to 4 read as null until
        // they are set.
        mDWorkCGVars.resize(static_cast<std::size_t>(globalIndex) + 1, nullptr);
    }
    mDWorkCGVars[static_cast<std::size_t>(globalIndex)] = var;
}

// --- exported information and child registration of referenced models
void* VNCompBD::getPluginData(const std::string& key) const noexcept
{
    const auto it = mPluginData.find(key);
    return it == mPluginData.end() ? nullptr : it->second.get();
}

void VNCompBD::setPluginData(const std::string& key, std::shared_ptr<void> data)
{
    if (data == nullptr) {
        mPluginData.erase(key);
    } else {
        mPluginData[key] = std::move(data);
    }
}

// --- information records of referenced models
const dxArray_tag* VNCompBD::getInfoStructForModel(const std::u16string& model, vnMdlRefTgtType type) const
{
    // The target type is part of the key, so one model can have a separate record for each target.
    const auto it = mModelInfoStructs.find({model, static_cast<int>(type)});
    if (it == mModelInfoStructs.end()) {
        std::string what = "VNCompBD::getInfoStructForModel: no information record of the model ";
        what += fl::i18n::to_string(model);
        throw fl::except::Exception<Vantric::General::InternalError>(what);
    }
    return it->second.get();
}

void VNCompBD::setInfoStructForModel(const std::u16string& model, vnMdlRefTgtType type, dxArray_tag* record)
{
    const std::pair<std::u16string, int> key(model, static_cast<int>(type));
    if (record == nullptr) {
        mModelInfoStructs.erase(key);
    } else {
        // From here on the table owns the array: the deleter destroys it when the entry is
        // replaced, erased or goes with this object, so the caller must not destroy it.
        mModelInfoStructs[key] = std::shared_ptr<dxArray_tag>(record, [](dxArray_tag* a) { dxDestroyArray(a); });
    }
}

// ---- model blocks: post-propagation tasks --------------------------------------------------------

vnsvDiagnosticImpl* VNCompBD::setNonIteratorAssignmentBlock(const VNBlock* modelBlock, const std::string& name)
{
    mNonIterAssignmentBlocks.emplace_back(modelBlock, name);
    return nullptr;
}

void VNCompBD::addRunTimeParamSource(const std::string& key, VNBlock* block, const std::string& paramName)
{
    // A repeated key overwrites the earlier source, unlike addModelBlockGlobalParam, where the
    // first entry stays.
    mRunTimeParamSources[key] = RunTimeParamSource{block, paramName};
}

const VNCompBD::RunTimeParamSource* VNCompBD::findRunTimeParamSource(const std::string& key) const
{
    const auto found = mRunTimeParamSources.find(key);
    // The pointer leads into the map: it survives additions under other keys, and a later addition
    // under the same key changes what it shows.
    return found == mRunTimeParamSources.end() ? nullptr : &found->second;
}

const VNCompBD::ModelBlockGlobalParam* VNCompBD::findModelBlockGlobalParam(const std::string& name) const
{
    const auto found = mModelBlockGlobalParams.find(name);
    return found == mModelBlockGlobalParams.end() ? nullptr : &found->second;
}

bool VNCompBD::addModelBlockGlobalParam(const std::string& name, const void* parameter, const VNBlock* modelBlock)
{
    // emplace leaves an existing entry untouched and reports false in second, so two calls with
    // the same name answer true, then false.
    return mModelBlockGlobalParams.emplace(name, ModelBlockGlobalParam{parameter, modelBlock}).second;
}

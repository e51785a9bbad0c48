/*
 * Keeps a block's editable state: its name, ports, dialog parameters, colours and the records it
 * owns. Changes to inputs and outputs delete the lines of ports that go, keep each port's index
 * equal to its place and raise a generation counter shared by all blocks. Parameter getters go
 * through paramEntry and fall back to a default when there is no entry, while setters go through
 * writableParamEntry, which creates it. A parameter's text and integer are separate fields, and
 * the text accessors choose between them by the descriptor's type.
 */
#include "platform/blockdiagram/blockcore/VNRootBlock.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockDisplayRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlockExpansion.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/diagramgraph/BdPropertiesHashTable.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// Drops the ports from `count` on (their lines first) or adds new ones up to it.
void resizePorts(std::vector<std::unique_ptr<vnPort>>& ports, int n, VNRootBlock* owner, int direction)
{
    // A negative count is taken as 0. With 5 ports and n = 3, ports 3 and 4 lose their lines and
    // are destroyed; with 2 ports and n = 4, new ports get indices 2 and 3. Ports below the
    // smaller count keep their objects, and with them their lines and settings.
    const std::size_t count = static_cast<std::size_t>(n < 0 ? 0 : n);
    if (ports.size() > count) {
        // The lines go while the port objects still exist, because the graph is handed the port
        // pointers; a block without a graph skips this step.
        if (vnGraph* g = owner->getGraph()) {
            for (std::size_t i = count; i < ports.size(); ++i) {
                g->deleteSegmentsAt(ports[i].get());
            }
        }
        ports.resize(count);
        return;
    }
    ports.reserve(count);
    for (std::size_t i = ports.size(); i < count; ++i) {
        ports.push_back(std::make_unique<vnPort>(owner, static_cast<int>(i), direction));
    }
}

// Rebuilds the ports for another owner: index, direction, flags and pre-compile record are carried
// over to new objects, since the source block goes on owning its own. Lines are not copied here,
// and the ports `to` held before are destroyed first.
void copyPorts(const std::vector<std::unique_ptr<vnPort>>& from, std::vector<std::unique_ptr<vnPort>>& to, VNRootBlock* owner)
{
    to.clear();
    to.reserve(from.size());
    for (const auto& p : from) {
        auto port = std::make_unique<vnPort>(owner, p->getIndex(), p->getDirection());
        port->setFlags(p->getFlags());
        port->preComp() = p->preComp();
        to.push_back(std::move(port));
    }
}

} // namespace

// Raised when the input or output port layout changes, so a holder of port positions can compare
// the value it saw with the current one. A difference may come from another block. Relaxed
// increments keep the count exact but order no other memory.
std::atomic<std::uint64_t> VNRootBlock::sPortLayoutGeneration{0};

VNRootBlock::VNRootBlock() = default;

void VNRootBlock::setGrName(const std::u16string& name)
{
    // The graph is told before mName changes and receives both the old and the new name; setting
    // the same name again gives no notice.
    if (mGraph != nullptr && name != mName) {
        mGraph->blockRenamed(this, mName, name);
    }
    mName = name;
}

// Owned records (dynamic information, mask, link information, font) are duplicated, so that the
// two blocks never free the same object, while the colour pointers are shared. State missing from
// the list, such as evaluated parameters and connection ports, is not carried over.
VNRootBlock::VNRootBlock(const VNRootBlock& other)
    : VNSVKRObjectBase(other),
      mName(other.mName),
      mNumDataInputs(other.mNumDataInputs),
      mNumDataOutputs(other.mNumDataOutputs),
      mOrientation(other.mOrientation),
      mRotation(other.mRotation),
      mGrFlagWord(other.mGrFlagWord),
      mGrStateWord(other.mGrStateWord),
      mDialogInfo(other.mDialogInfo),
      mDynamicInfo(other.mDynamicInfo ? std::make_unique<vnDynamicInfo>(*other.mDynamicInfo) : nullptr),
      mMask(other.mMask ? std::make_unique<VNMaskInterface>(*other.mMask) : nullptr),
      mLinkInfo(other.mLinkInfo ? std::make_unique<LinkInfo>(*other.mLinkInfo) : nullptr),
      mLinkMarks(other.mLinkMarks),
      mControlPrmPorts(other.mControlPrmPorts),
      mPriority(other.mPriority),
      mAllowInheritCompositeTs(other.mAllowInheritCompositeTs),
      mLocation(other.mLocation),
      mForeground(other.mForeground),
      mBackground(other.mBackground),
      mSelected(other.mSelected),
      mPrmAssocs(other.mPrmAssocs),
      mFont(other.mFont ? std::make_unique<dxFont>(*other.mFont) : nullptr),
      mIOType(other.mIOType),
      mInPlaceLink(other.mInPlaceLink)
{
    copyPorts(other.mInputs, mInputs, this);
    copyPorts(other.mOutputs, mOutputs, this);
}

VNRootBlock::~VNRootBlock() = default;

int VNRootBlock::getGrResetPrmEnumValue() const noexcept
{
    return mControlPrmPorts.resetDesc == nullptr ? 0 : getGrParamIntValue(mControlPrmPorts.resetDesc->getID());
}

dxFont* VNRootBlock::getGrFont() const
{
    if (mFont == nullptr) {
        mFont = std::make_unique<dxFont>();
    }
    return mFont.get();
}

const vnEvaledDlgPrm* VNRootBlock::getGrEDP(const VNPrmDesc* desc) const noexcept
{
    if (desc == nullptr) {
        return nullptr;
    }
    // Evaluated parameters are stored by descriptor ID; an ID that is negative or past the end of
    // the table gives null, as does a slot that was never filled.
    const int id = desc->getID();
    return id >= 0 && static_cast<std::size_t>(id) < mEDPs.size() ? mEDPs[static_cast<std::size_t>(id)].get() : nullptr;
}

void VNRootBlock::setGrEDP(int index, std::shared_ptr<const vnEvaledDlgPrm> edp)
{
    if (index < 0) {
        return;
    }
    // The table grows to reach the index: storing at 4 in an empty table makes five slots, with 0
    // to 3 left null.
    if (mEDPs.size() <= static_cast<std::size_t>(index)) {
        mEDPs.resize(static_cast<std::size_t>(index) + 1);
    }
    mEDPs[static_cast<std::size_t>(index)] = std::move(edp);
}

void VNRootBlock::setGrMask(std::unique_ptr<VNMaskInterface> mask) noexcept
{
    mMask = std::move(mask);
}

std::unique_ptr<VNMaskInterface> VNRootBlock::releaseGrMask() noexcept
{
    return std::move(mMask);
}

void VNRootBlock::setGrLinkInfo(std::unique_ptr<LinkInfo> info) noexcept
{
    mLinkInfo = std::move(info);
}

void VNRootBlock::setGrNumInputPorts(int n, const InputPortCounts* counts, int /*flag*/)
{
    sPortLayoutGeneration.fetch_add(1, std::memory_order_relaxed);
    // Without counts the list is cut or extended at its end, and all the ports in it count as data
    // ports.
    if (counts == nullptr) {
        resizePorts(mInputs, n, this, vnPort::INPUT);
        mNumDataInputs = getGrNumInputPorts();
        return;
    }
    // Ports keep their objects (and so their lines and records) by kind: the data ports in order,
    // each control port by its kind; what is left over goes with its lines.
    const int total = n < 0 ? 0 : n;
    // The order of the pairs fixes the order of the control ports after the data ports. With n =
    // 4, enable and trigger present, two data ports sit at 0 and 1, enable at 2 and trigger at 3.
    std::vector<int> kinds;
    for (const auto& [present, kind] : {std::pair{counts->hasEnable, INPUT_PORT_ENABLE},
                                        std::pair{counts->hasTrigger, INPUT_PORT_TRIGGER},
                                        std::pair{counts->hasAction, INPUT_PORT_ACTION},
                                        std::pair{counts->hasReset, INPUT_PORT_RESET}}) {
        if (present != 0) {
            kinds.push_back(kind);
        }
    }
    // If more control kinds are present than ports, the data count is 0 and the later kinds are
    // dropped: n = 1 with enable and reset keeps just the enable port.
    const int numData = std::max(0, total - static_cast<int>(kinds.size()));
    std::vector<std::unique_ptr<vnPort>> old;
    old.swap(mInputs);
    // Hands over the first old port of the kind that is still there, leaving a null slot so that
    // no port is taken twice; when none is left, a new port is made. Its placeholder index 0 is
    // replaced by the renumbering below.
    auto take = [&old, this](int kind) {
        for (auto& p : old) {
            if (p != nullptr && p->getKind() == kind) {
                return std::move(p);
            }
        }
        return std::make_unique<vnPort>(this, 0, vnPort::INPUT);
    };
    for (int i = 0; i < numData; ++i) {
        mInputs.push_back(take(INPUT_PORT_DATA));
    }
    for (int kind : kinds) {
        if (static_cast<int>(mInputs.size()) < total) {
            mInputs.push_back(take(kind));
            mInputs.back()->setKind(kind);
        }
    }
    for (std::size_t i = 0; i < mInputs.size(); ++i) {
        mInputs[i]->mIndex = static_cast<int>(i);
    }
    if (vnGraph* g = getGraph()) {
        // The slots still filled are ports that were not taken: their lines are deleted here,
        // before `old` goes out of scope and destroys them.
        for (const auto& p : old) {
            if (p != nullptr) {
                g->deleteSegmentsAt(p.get());
            }
        }
    }
    mNumDataInputs = numData;
}

void VNRootBlock::removeGrInputPorts(int first, int count)
{
    const int n = getGrNumInputPorts();
    const int begin = std::max(0, first);
    // The end is counted from the unclipped first: first = -1 and count = 3 remove ports 0 and 1.
    // A count of 0 or less, or a start past the last port, removes nothing.
    const int end = count <= 0 || first >= n ? begin : std::min(n, first + count);
    if (begin >= end) {
        return;
    }
    // The ports after the first one removed move down: whoever kept them by place must look again.
    sPortLayoutGeneration.fetch_add(1, std::memory_order_relaxed);
    vnGraph* g = getGraph();
    int removedData = 0;
    for (int i = begin; i < end; ++i) {
        vnPort* p = mInputs[static_cast<std::size_t>(i)].get();
        if (g != nullptr) {
            g->deleteSegmentsAt(p);
        }
        // Data inputs come before control ports, so a place below mNumDataInputs is a data port.
        // The member must keep its old value until the loop ends: with 3 data ports and an enable
        // port, removing places 2 and 3 counts one data port and leaves 2.
        removedData += i < mNumDataInputs ? 1 : 0;
    }
    mInputs.erase(mInputs.begin() + begin, mInputs.begin() + end);
    for (std::size_t i = 0; i < mInputs.size(); ++i) {
        mInputs[i]->mIndex = static_cast<int>(i);
    }
    mNumDataInputs -= removedData;
}

void VNRootBlock::setGrNumOutputPorts(int n, const OutputPortCounts_tag* counts)
{
    sPortLayoutGeneration.fetch_add(1, std::memory_order_relaxed);
    resizePorts(mOutputs, n, this, vnPort::OUTPUT);
    const int total = getGrNumOutputPorts();
    // For n = 3 and numData = 2, outputs 0 and 1 are data and output 2 is a state port; a numData
    // outside 0 to the total is clamped. Without counts all outputs count as data and their kind
    // bits stay as they were.
    mNumDataOutputs = counts == nullptr ? total : std::clamp(counts->numData, 0, total);
    if (counts != nullptr) {
        // The outputs after the data outputs are state ports: their kind bits say so.
        for (int i = 0; i < total; ++i) {
            mOutputs[static_cast<std::size_t>(i)]->setKind(i < mNumDataOutputs ? 0 : 1);
        }
    }
}

void VNRootBlock::swapGrInputPorts(int a, int b)
{
    swapPorts(mInputs, a, b);
}

void VNRootBlock::swapGrOutputPorts(int a, int b)
{
    swapPorts(mOutputs, a, b);
}

void VNRootBlock::swapPorts(std::vector<std::unique_ptr<vnPort>>& ports, int a, int b)
{
    const int n = static_cast<int>(ports.size());
    if (a < 0 || b < 0 || a >= n || b >= n) {
        throw std::out_of_range("VNRootBlock: no such port to exchange");
    }
    if (a == b) {
        return;
    }
    sPortLayoutGeneration.fetch_add(1, std::memory_order_relaxed);
    // The port objects change places, so lines and settings travel with them; each index must then
    // be set again to match its new place.
    std::swap(ports[static_cast<std::size_t>(a)], ports[static_cast<std::size_t>(b)]);
    ports[static_cast<std::size_t>(a)]->mIndex = a;
    ports[static_cast<std::size_t>(b)]->mIndex = b;
}

// A block carries at most one control port of each kind, after its data inputs: the search runs
// from the last input.
int VNRootBlock::lastInputPortOfKind(int kind) const noexcept
{
    for (int i = getGrNumInputPorts() - 1; i >= 0; --i) {
        if (mInputs[static_cast<std::size_t>(i)]->getKind() == kind) {
            return i;
        }
    }
    return -1;
}

vnPort* VNRootBlock::inputPortOfKind(int kind) const noexcept
{
    const int i = lastInputPortOfKind(kind);
    return i < 0 ? nullptr : mInputs[static_cast<std::size_t>(i)].get();
}

vnPort* VNRootBlock::getGrEnablePort() const noexcept
{
    return inputPortOfKind(INPUT_PORT_ENABLE);
}

vnPort* VNRootBlock::getGrTriggerPort() const noexcept
{
    return inputPortOfKind(INPUT_PORT_TRIGGER);
}

vnPort* VNRootBlock::getGrActionPort() const noexcept
{
    return inputPortOfKind(INPUT_PORT_ACTION);
}

vnPort* VNRootBlock::getGrResetPort() const noexcept
{
    return inputPortOfKind(INPUT_PORT_RESET);
}

int VNRootBlock::getGrResetInputPortIndex() const noexcept
{
    return lastInputPortOfKind(INPUT_PORT_RESET);
}

vnPort* VNRootBlock::getGrStatePort() const noexcept
{
    // Data outputs come first, so the output right after them is the state port; when all outputs
    // are data the answer is null.
    return mNumDataOutputs < getGrNumOutputPorts() ? mOutputs[static_cast<std::size_t>(mNumDataOutputs)].get() : nullptr;
}

namespace {

// How many of the coming creations must give null; each one that does so lowers it by one. The
// count is shared by all blocks.
int gDynamicInfoFailures = 0;

} // namespace

VNRootBlock::VNBlockDAMethods_ToBeDeprecated::~VNBlockDAMethods_ToBeDeprecated() = default;

void VNRootBlock::VNBlockDAMethods_ToBeDeprecated::positionPorts() {}

void VNRootBlock::VNBlockDAMethods_ToBeDeprecated::setLocation(const krrect&) {}

void VNRootBlock::VNBlockDAMethods_ToBeDeprecated::invalidate() {}

vnDynamicInfo* VNRootBlock::CreateAndInitDynamicInfo(int n)
{
    return CreateAndInitDynamicInfo(n, nullptr);
}

// Gives a raw pointer that the caller owns until it hands it on, as to setGrDynamicInfo. Null
// means a requested failure or a failed allocation, so callers must check for it.
vnDynamicInfo* VNRootBlock::CreateAndInitDynamicInfo(int n, vnsvDiagnosticImpl* (*dialogCallback)(VNBlock*, int))
{
    if (gDynamicInfoFailures > 0) {
        --gDynamicInfoFailures;
        return nullptr;
    }
    auto* info = new (std::nothrow) vnDynamicInfo(n);
    if (info != nullptr) {
        info->dialogCallback = dialogCallback;
    }
    return info;
}

void VNRootBlock::failDynamicInfoCreations(int count) noexcept
{
    gDynamicInfoFailures = count < 0 ? 0 : count;
}

void VNRootBlock::setGrDynamicInfo(vnDynamicInfo* info)
{
    // The block takes ownership and the former record is destroyed, so parameter texts and entries
    // obtained from it may no longer be used; null leaves the block without entries.
    mDynamicInfo.reset(info);
}

VNPrmDesc* VNRootBlock::getGrPrmDesc(int i) const noexcept
{
    const auto& descs = mDialogInfo.prmDescs;
    return i >= 0 && static_cast<std::size_t>(i) < descs.size() ? descs[static_cast<std::size_t>(i)] : nullptr;
}

vnParamValue* VNRootBlock::paramEntry(int index) const noexcept
{
    // Reading never creates an entry: null stands for a missing record or an index out of range,
    // and each getter chooses its own default. The pointer leads into the vector and lasts until
    // the table grows or the record is replaced.
    if (mDynamicInfo == nullptr || index < 0 || static_cast<std::size_t>(index) >= mDynamicInfo->values.size()) {
        return nullptr;
    }
    return &mDynamicInfo->values[static_cast<std::size_t>(index)];
}

vnParamValue& VNRootBlock::writableParamEntry(int index)
{
    if (index < 0) {
        throw std::out_of_range("negative dialog parameter index");
    }
    // A setter may run before any dynamic information exists, so record and entries are made on
    // demand: writing index 2 in an empty table gives three entries, 0 and 1 with default values.
    // Growth can move the entries, which ends earlier references.
    if (mDynamicInfo == nullptr) {
        mDynamicInfo = std::make_unique<vnDynamicInfo>(0);
    }
    auto& values = mDynamicInfo->values;
    if (static_cast<std::size_t>(index) >= values.size()) {
        values.resize(static_cast<std::size_t>(index) + 1);
    }
    return values[static_cast<std::size_t>(index)];
}

const char* VNRootBlock::getGrParamValue(int index, bool flag) const
{
    const VNPrmDesc* desc = getGrPrmDesc(index);
    const vnParamValue* entry = paramEntry(index);
    if (desc == nullptr || entry == nullptr) {
        return nullptr;
    }
    // On/off and choice types turn the integer into text and ignore the stored text; other types
    // give the stored text itself, valid until it next changes. Only 1 counts as on, so an integer
    // of 2 reads as off.
    switch (desc->getPrmType()) {
    case VN_PRM_BOOLEAN:
        return VNPrmDesc::convertBooleanToString(entry->intValue == 1);
    case VN_PRM_ENUM_STRS:
        return utEnumStrs_EnumValue_to_string(desc->getEnumStrValues(nullptr), entry->intValue);
    case VN_PRM_ENUM_MSGIDS:
    case VN_PRM_ENUM_MSGIDS_READ:
        return EnumMsgIds_EnumValue_to_string(desc->getEnumMsgIdValues(), entry->intValue, flag);
    default:
        return entry->hasValue ? entry->value.c_str() : nullptr;
    }
}

void VNRootBlock::setGrParamValue(int index, const char* value)
{
    vnParamValue& entry = writableParamEntry(index);
    // Null marks the value as absent, which readers of the text see as null, while an empty text
    // stays a real value. The integer is not touched.
    entry.hasValue = value != nullptr;
    entry.value = value == nullptr ? "" : value;
}

void VNRootBlock::setGrParamValue(int index, const std::u16string& value)
{
    // The engine's set from the text a dialog shows: an on/off or choice parameter takes the value
    // the text stands for (a text that stands for none changes nothing).
    const std::string text = fl::i18n::to_string(value);
    const VNPrmDesc* desc = getGrPrmDesc(index);
    const int type = desc == nullptr ? -1 : desc->getPrmType();
    if (type == VN_PRM_BOOLEAN) {
        if (text == "on" || text == "off") {
            setGrEnumParamValue(index, text == "on" ? 1 : 0);
        }
        return;
    }
    if (type == VN_PRM_ENUM_STRS) {
        // The lookup answers -1 for no match, yet -1 can also be a choice's own value; the text
        // "-1" is therefore let through, and other unmatched texts change nothing.
        if (const int choice = utOldEnumStrs_string_to_EnumValue(desc->getEnumStrValues(nullptr), text.c_str());
            choice != -1 || text == "-1") {
            setGrEnumParamValue(index, choice);
        }
        return;
    }
    if (type == VN_PRM_ENUM_MSGIDS || type == VN_PRM_ENUM_MSGIDS_READ) {
        if (const int choice = EnumMsgIds_string_to_EnumValue(desc->getEnumMsgIdValues(), text.c_str(), false);
            choice != -1) {
            setGrEnumParamValue(index, choice);
        }
        return;
    }
    setGrParamValue(index, text.c_str());
}

std::u16string VNRootBlock::getGrParamUValue(int index, bool flag) const
{
    // Without a descriptor there is no type to convert by, so the stored text is used. A missing
    // text becomes an empty string, so callers cannot tell the two apart.
    const char* text = getGrPrmDesc(index) != nullptr ? getGrParamValue(index, flag) : getGrParamStoredText(index);
    return text == nullptr ? std::u16string() : fl::i18n::to_ustring(text);
}

const char* VNRootBlock::getGrParamStoredText(int index) const noexcept
{
    const vnParamValue* entry = paramEntry(index);
    return entry != nullptr && entry->hasValue ? entry->value.c_str() : nullptr;
}

int VNRootBlock::getGrParamIntValue(int index) const noexcept
{
    const vnParamValue* entry = paramEntry(index);
    return entry == nullptr ? 0 : entry->intValue;
}

void VNRootBlock::setGrEnumParamValue(int index, int value)
{
    writableParamEntry(index).intValue = value;
}

int VNRootBlock::getGrEvaluatedPrmDataType(int index) const noexcept
{
    const vnParamValue* entry = paramEntry(index);
    return entry == nullptr ? -1 : entry->evaluatedDataType;
}

bool VNRootBlock::getGrEvaluatedPrmIsComplex(int index) const noexcept
{
    const vnParamValue* entry = paramEntry(index);
    return entry != nullptr && entry->evaluatedIsComplex;
}

void VNRootBlock::setGrEvaluatedPrmAttribs(int index, int dataType, bool isComplex)
{
    vnParamValue& entry = writableParamEntry(index);
    entry.evaluatedDataType = dataType;
    entry.evaluatedIsComplex = isComplex;
}

void VNRootBlock::setGrDisplayRecord(const VNBlockDisplayRecord& record)
{
    mDisplayRecord = std::make_unique<VNBlockDisplayRecord>(record);
}

bool VNRootBlock::getGrParamEnabled(int index) const noexcept
{
    const vnParamValue* entry = paramEntry(index);
    // A parameter without an entry counts as enabled; visibility below follows the same rule, so
    // an untouched parameter needs no entry.
    return entry == nullptr || entry->enabled;
}

void VNRootBlock::setGrParamEnabled(int index, bool enabled)
{
    writableParamEntry(index).enabled = enabled;
}

bool VNRootBlock::getGrParamVisible(int index) const noexcept
{
    const vnParamValue* entry = paramEntry(index);
    return entry == nullptr || entry->visible;
}

void VNRootBlock::setGrParamVisible(int index, bool visible)
{
    writableParamEntry(index).visible = visible;
}

int VNRootBlock::getGrPrmPortSource(int index) const noexcept
{
    const vnParamValue* entry = paramEntry(index);
    return entry == nullptr ? 0 : entry->portSource;
}

void VNRootBlock::setGrPrmPortSource(int index, int source)
{
    writableParamEntry(index).portSource = source;
}

bool VNRootBlock::queryGrParamHolder(int index, bool) const noexcept
{
    const vnParamValue* entry = paramEntry(index);
    return entry != nullptr && entry->holderAnswer;
}

void VNRootBlock::setGrParamHolderAnswer(int index, bool answer)
{
    writableParamEntry(index).holderAnswer = answer;
}

bool VNRootBlock::getGrIsSolverFixedStep() const noexcept
{
    const VNRootBD* bd = mGraph == nullptr ? nullptr : mGraph->getBlockDiagram();
    return bd != nullptr && bd->isSolverFixedStep();
}

VNTypeSys::DataTypeTable* VNRootBlock::getGrDataTypeTable() const noexcept
{
    // The address is that of the diagram's own table, as in the two getters below; it is null
    // while the block has no graph or the graph no diagram.
    VNRootBD* bd = mGraph == nullptr ? nullptr : mGraph->getBlockDiagram();
    return bd == nullptr ? nullptr : &bd->getDataTypeTable();
}

VNTypeSys::SymbolicDimsTable* VNRootBlock::getGrSymbolicDimsTable() const noexcept
{
    VNRootBD* bd = mGraph == nullptr ? nullptr : mGraph->getBlockDiagram();
    return bd == nullptr ? nullptr : &bd->getSymbolicDimsTable();
}

VNUnitSys::UnitTable* VNRootBlock::getGrUnitTable() const noexcept
{
    VNRootBD* bd = mGraph == nullptr ? nullptr : mGraph->getBlockDiagram();
    return bd == nullptr ? nullptr : &bd->getUnitTable();
}

void VNRootBlock::setGrSynthesizedInfo(int reason, VNBlock* original, int originalPort) noexcept
{
    mSynthReason = reason;
    mOriginalBlock = original;
    mOriginalPort = originalPort;
}

void VNRootBlock::setGrExpansion(std::unique_ptr<VNBlockExpansion> expansion) noexcept
{
    mGrExpansion = std::move(expansion);
}

const Color_tag* VNRootBlock::getGrForegroundColorPtr() const noexcept
{
    // Null means the block has no colour of its own: standard colour 0 then serves as foreground
    // and 1 as background.
    return mForeground != nullptr ? mForeground : vnuGetStandardColor(0);
}

const Color_tag* VNRootBlock::getGrBackgroundColorPtr() const noexcept
{
    return mBackground != nullptr ? mBackground : vnuGetStandardColor(1);
}

void VNRootBlock::RegPrmAssoc(const int* indices, int count, int dataDescType, int index, const char* name)
{
    PrmAssoc assoc;
    // The indices are copied, so the caller's array need not outlive the call; null or a count of
    // 0 or less gives an empty list. Registrations are appended without a check for duplicates.
    if (indices != nullptr && count > 0) {
        assoc.indices.assign(indices, indices + count);
    }
    assoc.dataDescType = dataDescType;
    assoc.index = index;
    assoc.name = name == nullptr ? "" : name;
    mPrmAssocs.push_back(std::move(assoc));
}

void VNRootBlock::setGrPrmValue(int index, const char* value)
{
    const VNPrmDesc* desc = getGrPrmDesc(index);
    if (desc != nullptr && desc->getPrmType() == VN_PRM_BOOLEAN) {
        // Any text but "on", null included, switches the parameter off: "yes" gives 0 here,
        // whereas the UTF-16 setGrParamValue leaves the value alone.
        setGrEnumParamValue(index, value != nullptr && std::string_view(value) == "on" ? 1 : 0);
        return;
    }
    // An enumeration takes the value of the choice the text names (its value text); a text that
    // names no choice is stored as it stands.
    if (desc != nullptr && value != nullptr) {
        int choice = -1;
        if (desc->getPrmType() == VN_PRM_ENUM_STRS) {
            choice = utOldEnumStrs_string_to_EnumValue(desc->getEnumStrValues(nullptr), value);
        } else if (desc->getPrmType() == VN_PRM_ENUM_MSGIDS) {
            choice = EnumMsgIds_string_to_EnumValue(desc->getEnumMsgIdValues(), value, false);
        }
        // Any negative result, a match included, goes on to the text store below, and the integer
        // then keeps its former value.
        if (choice >= 0) {
            setGrEnumParamValue(index, choice);
            return;
        }
    }
    setGrParamValue(index, value);
}

void VNRootBlock::setGrOutputPortMessageMode(int i, int mode) noexcept
{
    if (vnPort* port = getGrOutputPort(i)) {
        port->setMessageMode(mode);
    }
}

int VNRootBlock::getGrOutputPortMessageMode(int i) const noexcept
{
    const vnPort* port = getGrOutputPort(i);
    return port == nullptr ? 0 : port->getMessageMode();
}

void VNRootBlock::setGrInputPortMessageMode(int i, int mode) noexcept
{
    if (vnPort* port = getGrInputPort(i)) {
        port->setMessageMode(mode);
    }
}

int VNRootBlock::getGrInputPortMessageMode(int i) const noexcept
{
    const vnPort* port = getGrInputPort(i);
    return port == nullptr ? 0 : port->getMessageMode();
}

void VNRootBlock::removeGrOutputPorts(int first, int count)
{
    const int n = getGrNumOutputPorts();
    const int begin = std::max(0, first);
    // Clipped as in removeGrInputPorts: with 4 outputs, first = 2 and count = 5 remove outputs 2
    // and 3.
    const int end = count <= 0 || first >= n ? begin : std::min(n, first + count);
    if (begin >= end) {
        return;
    }
    sPortLayoutGeneration.fetch_add(1, std::memory_order_relaxed);
    vnGraph* g = getGraph();
    for (int i = begin; i < end; ++i) {
        if (g != nullptr) {
            g->deleteSegmentsAt(mOutputs[static_cast<std::size_t>(i)].get());
        }
    }
    mOutputs.erase(mOutputs.begin() + begin, mOutputs.begin() + end);
    for (std::size_t i = 0; i < mOutputs.size(); ++i) {
        mOutputs[i]->mIndex = static_cast<int>(i);
    }
}

// --- block swap

void VNRootBlock::setGrNumConnectionPorts(int left, int right)
{
    // Negative counts are stored as 0, so the stored numbers agree with the sizes of the two
    // lists. Side 0 is left and side 1 is right.
    mNumLeftConnectionPorts = left < 0 ? 0 : left;
    mNumRightConnectionPorts = right < 0 ? 0 : right;
    resizePorts(mConnectionPorts[0], mNumLeftConnectionPorts, this, vnPort::CONNECTION_LEFT);
    resizePorts(mConnectionPorts[1], mNumRightConnectionPorts, this, vnPort::CONNECTION_RIGHT);
}

vnPort* VNRootBlock::getGrConnectionPort(int side, int i) const noexcept
{
    if (side != 0 && side != 1) {
        return nullptr;
    }
    const auto& ports = mConnectionPorts[side];
    return i >= 0 && static_cast<std::size_t>(i) < ports.size() ? ports[static_cast<std::size_t>(i)].get() : nullptr;
}

void VNRootBlock::swapHandles(VNRootBlock* a, VNRootBlock* b) noexcept
{
    if (a == nullptr || b == nullptr) {
        return;
    }
    // The diagram's table of subsystem graphs is keyed by block handle: each block keeps its own
    // graph across the exchange (else the old block, when it goes, would take the new one's graph).
    auto* blockA = dynamic_cast<VNBlock*>(a);
    auto* blockB = dynamic_cast<VNBlock*>(b);
    auto tableOf = [](const VNRootBlock* block) {
        const vnGraph* graph = block->getGraph();
        return graph == nullptr ? nullptr : BdPropertiesHashTable::get(graph->getBlockDiagram());
    };
    BdPropertiesHashTable* tableA = blockA == nullptr ? nullptr : tableOf(a);
    BdPropertiesHashTable* tableB = blockB == nullptr ? nullptr : tableOf(b);
    vnGraph* graphA = tableA == nullptr ? nullptr : tableA->getSSGraphical(blockA);
    vnGraph* graphB = tableB == nullptr ? nullptr : tableB->getSSGraphical(blockB);
    // Entries are taken out under the old handles and put back after the exchange under the new
    // ones; an entry left in place would answer for the other block, which then holds that handle.
    if (graphA != nullptr) {
        tableA->removeSSGraphical(blockA);
    }
    if (graphB != nullptr) {
        tableB->removeSSGraphical(blockB);
    }
    exchangeHandles(*a, *b);
    // The function is noexcept, so an exception that left it would end the program.
    try {
        if (graphA != nullptr) {
            tableA->setSSGraphical(blockA, graphA);
        }
        if (graphB != nullptr) {
            tableB->setSSGraphical(blockB, graphB);
        }
    } catch (...) {
        // Out of memory for a table entry: the block finds its graph through its owned graph still.
    }
}

void VNRootBlock::setQBI(std::unique_ptr<QBInterface> node) noexcept
{
    mQBI = std::move(node);
}

void VNRootBlock::swapQBIs(VNRootBlock* a, VNRootBlock* b) noexcept
{
    if (a != nullptr && b != nullptr) {
        std::swap(a->mQBI, b->mQBI);
    }
}

VNRootBlock::ConnectionData& VNRootBlock::GetOrCreateNewConnectionData()
{
    if (mConnectionData == nullptr) {
        mConnectionData = std::make_unique<ConnectionData>();
    }
    return *mConnectionData;
}

void VNRootBlock::CloneConnportInfos(VNRootBlock* to, const VNRootBlock* from, int side)
{
    if (to == nullptr || from == nullptr || (side != 0 && side != 1) || to == from) {
        return;
    }
    // A source without connection data clears this side in the target, and the other side is not
    // touched. The target gets its connection data even when there is nothing to copy.
    const ConnectionData* source = from->getGrConnectionData();
    to->GetOrCreateNewConnectionData().portInfos[side] =
        source == nullptr ? std::vector<std::u16string>() : source->portInfos[side];
}

int VNRootBlock::rotation_mirror_to_orientation(double rotation, bool mirrored) noexcept
{
    // NaN and infinity are taken as 0, since the conversion to int below has no defined result for
    // NaN.
    if (!std::isfinite(rotation)) {
        rotation = 0.0;
    }
    // Counts quarter turns from 0 to 3: 450 degrees is 5 turns, remainder 1; -90 is -1, and adding
    // 4 gives 3. Other angles go to the nearest turn, halves away from zero, so 45 gives 1 and -45
    // gives 3.
    const double turns = std::fmod(std::round(rotation / 90.0), 4.0);
    int orientation = static_cast<int>(turns < 0 ? turns + 4.0 : turns);
    // Mirroring exchanges 0 and 2 by flipping one bit and leaves 1 and 3 as they are, so a
    // mirrored 180 degrees gives 0.
    if (mirrored && (orientation == 0 || orientation == 2)) {
        orientation ^= 2;
    }
    return orientation;
}

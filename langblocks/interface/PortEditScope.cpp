#include "langblocks/interface/PortEditScope.hpp"

#include "langblocks/interface/NumberedPortCast.hpp"
#include "langblocks/interface/PortSubref.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/modeling/mdf/Transaction.hpp"

#include <algorithm>
#include <unordered_set>

namespace vn::interfaceModel {

namespace im = vn::mdfcore::interfaceModel;

namespace {

thread_local PortEditScope* tCurrent = nullptr;

NumberedPortBlock* numberedPortBlock(VNBlock* block)
{
    return numberedPortBlockOf(block);
}

im::PortBlock modeledBlockOf(VNBlock* block)
{
    if (NumberedPortBlock* numbered = numberedPortBlock(block)) {
        return numbered->getModeledBlock();
    }
    if (auto* subref = dynamic_cast<PortSubref*>(block)) {
        return subref->getModeledBlock();
    }
    return im::PortBlock();
}

void bind(VNBlock* block, const im::PortBlock& portBlock)
{
    if (NumberedPortBlock* numbered = numberedPortBlock(block)) {
        numbered->setModeledBlock(portBlock);
    } else if (auto* subref = dynamic_cast<PortSubref*>(block)) {
        subref->setModeledBlock(portBlock);
    }
}

} // namespace

PortEditScope::PortEditScope(const mdf::core::ModelImpl* model, mdf::core::Transaction* transaction) noexcept
    : mModel(model), mTransaction(transaction),
      mMark(transaction == nullptr ? 0 : transaction->getEdits().size()), mOuter(tCurrent)
{
    tCurrent = this;
    mBindings.swap(spareBindings());
}

PortEditScope::~PortEditScope()
{
    tCurrent = mOuter;
    if (!mRolledBack && mOuter != nullptr && mOuter->mModel == mModel && !mBindings.empty()) {
        mOuter->mBindings.insert(mOuter->mBindings.end(), std::make_move_iterator(mBindings.begin()),
                                 std::make_move_iterator(mBindings.end()));
    }
    mBindings.clear();
    if (mBindings.capacity() > spareBindings().capacity()) {
        spareBindings().swap(mBindings);
    }
}

std::vector<PortEditScope::Binding>& PortEditScope::spareBindings() noexcept
{
    // The storage of the last scope's list, emptied, for the thread's next scope: every edit is
    // one scope, and most note a binding or two.
    thread_local std::vector<Binding> spare;
    return spare;
}

void PortEditScope::noteBinding(VNBlock* block)
{
    PortEditScope* scope = tCurrent;
    if (scope == nullptr || block == nullptr || scope->mKept) {
        return;
    }
    const NumberedPortBlock* numbered = numberedPortBlock(block);
    scope->mBindings.push_back({block, modeledBlockOf(block), numbered == nullptr ? 0 : numbered->getPortNumber()});
}

void PortEditScope::keepCurrent() noexcept
{
    if (tCurrent != nullptr) {
        tCurrent->mKept = true;
    }
}

void PortEditScope::rollBack() noexcept
{
    if (mKept || mRolledBack || mTransaction == nullptr) {
        return;
    }
    mRolledBack = true;
    // The port blocks and ports the edit touched: their blocks' caches and places follow them back.
    std::vector<mdf::core::Element> touched;
    {
        std::unordered_set<const void*> seen;
        const auto& edits = mTransaction->getEdits();
        const auto touch = [&](mdf::core::ElementImpl* named) {
            const mdf::core::Element e(named);
            if (e && (im::PortBlock::cast(e) || im::PortDefinition::cast(e)) && seen.insert(named).second) {
                touched.push_back(e);
            }
        };
        for (std::size_t i = mMark; i < edits.size(); ++i) {
            touch(edits[i].element);
            touch(edits[i].target);
            // A shift of a range keeps one record that names each element it moved.
            if (edits[i].shifted != nullptr) {
                for (const mdf::core::Transaction::Shifted& moved : *edits[i].shifted) {
                    touch(moved.target);
                }
            }
        }
    }
    mTransaction->rollBackTo(mMark);

    // Newest first, so that each block ends bound as the edit found it.
    std::vector<VNBlock*> blocks;
    std::unordered_set<VNBlock*> listed;
    const auto note = [&](VNBlock* block) {
        if (block != nullptr && listed.insert(block).second) {
            blocks.push_back(block);
        }
    };
    for (auto it = mBindings.rbegin(); it != mBindings.rend(); ++it) {
        try {
            bind(it->block, it->portBlock);
        } catch (...) {
            // A binding is a handle exchange; nothing of the roll-back may escape.
        }
        note(it->block);
    }
    for (const mdf::core::Element& e : touched) {
        if (!e.isValid()) {
            continue;
        }
        if (const im::PortBlock pb = im::PortBlock::cast(e)) {
            note(pb->getVNBlock());
        } else if (const im::PortDefinition port = im::PortDefinition::cast(e)) {
            for (const im::PortBlock& member : port->getPortBlocks()) {
                note(member->getVNBlock());
            }
        }
    }
    // The numbers first, then the places in the block list, once every number is current again.
    for (VNBlock* block : blocks) {
        NumberedPortBlock* numbered = numberedPortBlock(block);
        if (numbered == nullptr) {
            continue;
        }
        try {
            const im::PortBlock pb = numbered->getModeledBlock();
            if (pb.isValid() && pb->getPort().isValid()) {
                numbered->updateParamCaches();
            } else {
                // Bound to no port any more (a block the failed edit was adding): its own number back.
                const auto first = std::find_if(mBindings.begin(), mBindings.end(),
                                                [block](const Binding& b) { return b.block == block; });
                if (first != mBindings.end() && first->number != numbered->getPortNumber()) {
                    numbered->setPortNumber(first->number);
                }
            }
        } catch (...) {
            // The number is restored before the dependants are told; a failure of theirs is dropped.
        }
    }
    for (VNBlock* block : blocks) {
        if (NumberedPortBlock* numbered = numberedPortBlock(block)) {
            numbered->updateBlockInBlockList();
        }
    }
    mBindings.clear();
}

} // namespace vn::interfaceModel

VN_FILE_STATICS();

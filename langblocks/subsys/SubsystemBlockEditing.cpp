// The subsystem block's editing side: callbacks, the operations forwarded to the subsystem context
// and those forwarded to the graph's domain-type object.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/VNBlockExpansion.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraphDomainType.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

namespace {

// The codes of the subsystem context's callback dispatch.
enum CallbackCode : int {
    // These values go to dispatchCallback as plain ints, so renumbering one here would ask the
    // context for a different callback.
    CB_COPY = 0,
    CB_DELETE_INTERNAL = 1,
    CB_UNDO_DELETE = 2,
    CB_MODEL_CLOSE = 4,
    CB_POST_SAVE = 6,
    CB_INIT = 7,
    CB_START = 8,
    CB_PAUSE = 9,
    CB_CONTINUE = 10,
    CB_STOP = 11,
    CB_PATH_CHANGE = 13,
    CB_CLIPBOARD = 14,
    CB_PRE_COPY = 16,
    CB_PRE_DELETE = 17,
};

bool hasItems(const vnsvDiagnosticImpl* diagnostic) noexcept
{
    return diagnostic != nullptr && !diagnostic->empty();
}

// Adds a callback's diagnostic to the result when it has at least one item (and is not the result
// already); one that is not added is released.
void addDiagnostic(vnsvDiagnosticImpl*& result, vnsvDiagnosticImpl* diagnostic)
{
    // The second test keeps a diagnostic from being appended to itself.
    if (diagnostic == nullptr || diagnostic == result) {
        return;
    }
    if (!hasItems(diagnostic)) {
        VNBlock::DiscardDiagnostic(diagnostic);
        return;
    }
    // On the first addition result is still null. From here the diagnostic is part of the result,
    // so callers must not use or release it separately.
    vnsvConcatenateDiagnosticsNoCheck(result, diagnostic, false);
}

vnsvDiagnosticImpl* dispatch(SubsystemContext* context, VNBlock* block, int code)
{
    // A missing context reads as a callback that reported nothing.
    return context == nullptr ? nullptr : context->dispatchCallback(block, code);
}

// The block base's callback has run and given `base`; now the context's dispatch.
vnsvDiagnosticImpl* baseThenContext(SubsystemBlock* block, vnsvDiagnosticImpl* base, int code)
{
    // The base's callback runs while the caller evaluates its argument, before this body, so the
    // context is read only afterwards and the base's items come first. Two null or empty
    // diagnostics give null.
    vnsvDiagnosticImpl* result = nullptr;
    addDiagnostic(result, base);
    addDiagnostic(result, dispatch(block->getSubsystemContext(), block, code));
    return result;
}

} // namespace

// ---- callbacks -------------------------------------------------------------------------------------

vnsvDiagnosticImpl* SubsystemBlock::CopyCallbackExternal()
{
    // The block base is not called here, and the diagnostic is returned as it comes, without the
    // filtering that addDiagnostic does.
    return dispatch(mSubsystemContext, this, CB_COPY);
}

void SubsystemBlock::DeleteCallbackInternal()
{
    // With no return value to carry it, a diagnostic leaves as an exception. The test is for null
    // only, not for items.
    if (vnsvDiagnosticImpl* diagnostic = dispatch(mSubsystemContext, this, CB_DELETE_INTERNAL)) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
    }
}

vnsvDiagnosticImpl* SubsystemBlock::UndoDeleteCallbackExternal()
{
    // The qualified name calls the base's version; an unqualified call would come back to this
    // method and never end.
    return baseThenContext(this, VNBlock::UndoDeleteCallbackExternal(), CB_UNDO_DELETE);
}

vnsvDiagnosticImpl* SubsystemBlock::ModelCloseCallbackExternal()
{
    return baseThenContext(this, VNBlock::ModelCloseCallbackExternal(), CB_MODEL_CLOSE);
}

vnsvDiagnosticImpl* SubsystemBlock::InitCallbackExternal()
{
    return baseThenContext(this, VNBlock::InitCallbackExternal(), CB_INIT);
}

vnsvDiagnosticImpl* SubsystemBlock::StartCallbackExternal()
{
    return baseThenContext(this, VNBlock::StartCallbackExternal(), CB_START);
}

vnsvDiagnosticImpl* SubsystemBlock::PauseCallbackExternal()
{
    return baseThenContext(this, VNBlock::PauseCallbackExternal(), CB_PAUSE);
}

vnsvDiagnosticImpl* SubsystemBlock::ContinueCallbackExternal()
{
    return baseThenContext(this, VNBlock::ContinueCallbackExternal(), CB_CONTINUE);
}

vnsvDiagnosticImpl* SubsystemBlock::StopCallbackExternal()
{
    return baseThenContext(this, VNBlock::StopCallbackExternal(), CB_STOP);
}

vnsvDiagnosticImpl* SubsystemBlock::PathChangeCallbackExternal()
{
    return baseThenContext(this, VNBlock::PathChangeCallbackExternal(), CB_PATH_CHANGE);
}

vnsvDiagnosticImpl* SubsystemBlock::ClipboardCallbackExternal()
{
    return baseThenContext(this, VNBlock::ClipboardCallbackExternal(), CB_CLIPBOARD);
}

vnsvDiagnosticImpl* SubsystemBlock::PreCopyCallbackExternal()
{
    // The reverse of baseThenContext: the context's callback runs first and its items lead the
    // result.
    vnsvDiagnosticImpl* result = nullptr;
    addDiagnostic(result, dispatch(mSubsystemContext, this, CB_PRE_COPY));
    addDiagnostic(result, VNBlock::PreCopyCallbackExternal());
    return result;
}

vnsvDiagnosticImpl* SubsystemBlock::PreDeleteCallbackExternal()
{
    vnsvDiagnosticImpl* base = VNBlock::PreDeleteCallbackExternal();
    vnsvDiagnosticImpl* result = nullptr;
    // Even an empty diagnostic of the base keeps the context out.
    const bool askContext = base == nullptr;
    // This may release base or make it part of the result, so base must not be used after this
    // line; askContext was taken before.
    addDiagnostic(result, base);
    if (askContext) {
        addDiagnostic(result, dispatch(mSubsystemContext, this, CB_PRE_DELETE));
    }
    return result;
}

vnsvDiagnosticImpl* SubsystemBlock::PostSaveCallbackExternal()
{
    // The base's callback may replace the block (this one then gone): what is needed afterwards is
    // taken first, and the handle names the block to dispatch for.
    const double handle = getHandle();
    SubsystemContext* context = mSubsystemContext;
    vnsvDiagnosticImpl* result = nullptr;
    addDiagnostic(result, VNBlock::PostSaveCallbackExternal());
    // Finds this block or the one now known by its handle; with neither, the base's diagnostic is
    // still returned.
    VNBlock* block = VNBlock::Handle2Block(handle);
    if (block == nullptr) {
        return result;
    }
    VnBlockContext* blockContext = block->getBlockContext();
    if (blockContext != nullptr && blockContext->isPostSaveDispatchUnwanted(block)) {
        return result;
    }
    // Pairs the context saved before the base's callback with the block found after it.
    addDiagnostic(result, dispatch(context, block, CB_POST_SAVE));
    return result;
}

vnsvDiagnosticImpl* SubsystemBlock::NameChange(const vnsvString& newName)
{
    // A diagnostic from the base ends the change here, and the graph keeps the name it had.
    if (vnsvDiagnosticImpl* diagnostic = VNBlock::NameChange(newName)) {
        return diagnostic;
    }
    if (vnGraph* graph = get_subsystem_graph()) {
        // Reads back the name the block now has rather than using newName, so block and graph
        // agree even if the base altered it.
        graph->setName(getName());
    }
    return nullptr;
}

// ---- forwarded to the subsystem context ------------------------------------------------------------

vnsvDiagnosticImpl* SubsystemBlock::CopyToGraph(vnGraph* destination, const std::u16string& newName, int a, int b,
                                                int c, int option, VNBlock** out)
{
    // Without a context nothing is copied, yet the returned diagnostic is null. A caller has to
    // look at the out block, cleared here, to learn that there is no copy.
    if (mSubsystemContext == nullptr) {
        if (out != nullptr) {
            *out = nullptr;
        }
        return nullptr;
    }
    return mSubsystemContext->copyToGraph(this, destination, newName, a, b, c, option, out);
}

vnsvDiagnosticImpl* SubsystemBlock::Open(BlockOpenRec_tag* record)
{
    // Null says only that nothing was reported: without a context nothing is opened either.
    return mSubsystemContext == nullptr ? nullptr : mSubsystemContext->open(this, record);
}

vnsvDiagnosticImpl* SubsystemBlock::Close()
{
    return mSubsystemContext == nullptr ? nullptr : mSubsystemContext->close(this);
}

void SubsystemBlock::CloseChildren()
{
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->closeChildren(this);
    }
}

void SubsystemBlock::DrawPorts()
{
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->drawPorts(this);
    }
}

void SubsystemBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    // There is no fallback to the block base's drawing: without a context this method draws
    // nothing.
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->draw(this, window, rect);
    }
}

void SubsystemBlock::PrepareIconData(VNBlockIcon::IconData* data)
{
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->prepareIconData(this, data);
    }
}

// Labels the block passed in, which need not be this one. Without a context, flag and labelRect
// keep the caller's values.
void SubsystemBlock::DrawInputOutputPortLabels(const VNBlock* block, WinRec_tag* window, const krrect* rect,
                                               bool& flag, krrect& labelRect) const
{
    if (mSubsystemContext != nullptr) {
        // The context draws; the block it is given is not changed by the drawing.
        mSubsystemContext->drawPortLabels(const_cast<VNBlock*>(block), window, rect, flag, labelRect);
    }
}

// ---- forwarded to the domain-type object ---------------------------------------------------------

vnGraphDomainType* SubsystemBlock::getDomainType() const noexcept
{
    // Null both for a subsystem without a graph and for a graph without a domain-type object. The
    // methods that call this test for it, three of them by falling back on the block base.
    const vnGraph* graph = get_subsystem_graph();
    return graph == nullptr ? nullptr : graph->getDomainType();
}

int SubsystemBlock::HandleToCursorShape(int handle) const
{
    vnGraphDomainType* domain = getDomainType();
    return domain == nullptr ? VNBlock::HandleToCursorShape(handle) : domain->handleToCursorShape(this, handle);
}

void SubsystemBlock::DrawHandles()
{
    if (vnGraphDomainType* domain = getDomainType()) {
        domain->drawHandles(this);
    } else {
        VNBlock::DrawHandles();
    }
}

bool SubsystemBlock::IsPointOnBlock(const krpoint& point) const
{
    vnGraphDomainType* domain = getDomainType();
    return domain == nullptr ? VNBlock::IsPointOnBlock(point) : domain->isPointOnBlock(this, point);
}

bool SubsystemBlock::LocateSegmentSnapPoint(const krpoint& point, const DomainPortType& type, vnSnapPoint& snap) const
{
    vnGraphDomainType* domain = getDomainType();
    // No base version is asked here: without a domain object the answer is false and snap is left
    // as it was.
    return domain != nullptr && domain->locateSegmentSnapPoint(this, point, type, snap);
}

vnPort* SubsystemBlock::CreatePortAtPoint(const krpoint& point, const DomainPortType& type)
{
    vnGraphDomainType* domain = getDomainType();
    // Without a domain object no port can be created, and null says so.
    return domain == nullptr ? nullptr : domain->createPortAtPoint(this, point, type);
}

bool SubsystemBlock::IsExpanded() const
{
    const VNBlockExpansion* expansion = getGrExpansion();
    // A block without an expansion counts as not expanded.
    return expansion != nullptr && expansion->isExpanded();
}

VN_FILE_STATICS();

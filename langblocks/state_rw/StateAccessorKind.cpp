/*
 * Supplies the code that the State Reader and State Writer kinds share. The port interface passes
 * each query or setting to the accessor's port 0, the output for `true` and the input for `false`,
 * chosen at compile time. One helper completes a newly created block with its attribute bits, type
 * flags and icon. Another finds the state's access object through the block's interface and has
 * the given member function emit into the current code-generation block.
 */
#include "langblocks/state_rw/StateAccessorKind.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"

const std::u16string& stateAccessorNoStateName()
{
    // Built on the first call and never changed, so the returned reference can be kept and shared.
    static const std::u16string name;
    return name;
}

// ---- state-access interface: the accessor's port 1 ------------------------------------------------

template <bool Output>
StateAccessorPortInterface<Output>::~StateAccessorPortInterface() = default;

template <bool Output>
VNCompPortRecord& StateAccessorPortInterface<Output>::port() const
{
    if constexpr (Output) {
        return getAccessorBlock()->getCompOutputPortRecord(0);
    } else {
        return getAccessorBlock()->getCompInputPortRecord(0);
    }
}

template <bool Output>
VnDims StateAccessorPortInterface<Output>::getAccessorDims() const
{
    if constexpr (Output) {
        return getAccessorBlock()->getCompOutputPortDims(0);
    } else {
        const VnDims& dims = getAccessorBlock()->getCompInputPortDims(0);
        // A width of 1 is reported as DYN_DIMS, so a scalar line counts as not telling the size: a
        // 3-wide line returns its own dimensions, a 1-wide line does not.
        return dims.getWidth() > 1 ? dims : VnDims::DYN_DIMS;
    }
}

template <bool Output>
int StateAccessorPortInterface<Output>::getAccessorDataType() const
{
    if constexpr (Output) {
        return getAccessorBlock()->getCompOutputPortAliasedThruDataType(0);
    } else {
        return getAccessorBlock()->getCompInputPortAliasedThruDataType(0);
    }
}

template <bool Output>
int StateAccessorPortInterface<Output>::getAccessorComplexSignal() const
{
    return port().getComplexity();
}

template <bool Output>
int StateAccessorPortInterface<Output>::getAccessorSymbolicDims() const
{
    return port().symbolicDims;
}

template <bool Output>
void StateAccessorPortInterface<Output>::setAccessorDims(const VnDims& dims)
{
    if constexpr (Output) {
        getAccessorBlock()->setCompOutputPortDimsFcn(0, dims);
    } else {
        // A writer's dimensions come from its input line, never from the owner.
        (void)dims;
    }
}

template <bool Output>
void StateAccessorPortInterface<Output>::setAccessorDataType(int dataType)
{
    if constexpr (Output) {
        getAccessorBlock()->setCompOutputPortDataTypeFcn(0, dataType);
    } else {
        getAccessorBlock()->setCompInputPortDataTypeFcn(0, dataType);
    }
}

template <bool Output>
void StateAccessorPortInterface<Output>::setAccessorComplexSignal(int complexity)
{
    if constexpr (Output) {
        getAccessorBlock()->setCompOutputPortComplexSignalFcn(0, complexity);
    } else {
        getAccessorBlock()->setCompInputPortComplexSignalFcn(0, complexity);
    }
}

template <bool Output>
void StateAccessorPortInterface<Output>::setAccessorSymbolicDims(int id)
{
    port().storeSymbolicDims(id);
}

// The member definitions are in this file and the header declares both instantiations extern, so
// these two lines provide the code that other units link to.
template class StateAccessorPortInterface<true>;
template class StateAccessorPortInterface<false>;

// ---- the kinds' shared steps -----------------------------------------------------------------------

void finishStateAccessorDefaultBlock(StateAccessorBlock* block, std::uint64_t attribs, std::uint32_t typeFlags)
{
    // Clears bit 17 and the bits about to be set, and keeps the rest. With the word 0x20003 and
    // `attribs` 0x5, `kept` is 0x2 and the stored word is 0x7. Since `attribs` is OR-ed in last, a
    // bit 17 in it would win.
    const std::uint64_t kept = block->getAttribWord() & ~(attribs | (std::uint64_t{1} << 17));
    block->setAttribWord(kept | attribs);
    block->setBlockTypeFlag(typeFlags, true);
    VNBlockIcon::registerBlockIconFromResource(
        block->getBlockIconKey(),
        fl::filesystem::get_install_path() + u"/toolbox/vantric/vantric/resources/StateAccessDiamond.svg", {});
}

void constructStateAccessCode(SFun_Block_Impl* impl, void (StateAccessCompInfo::*emit)(void*, VNBlock*))
{
    VNBlock* accessor = SFun_Block_getBlock(impl);
    if (accessor == nullptr) {
        XCG::raiseLastError();
    }
    StateAccessCompInfo* access =
        accessor->getAccessStateInterface(stateAccessorNoStateName())->getStateAccessCompInfo();
    XCGCG::XCGCGCtx* context = SFun_Block_xcgcgCtx(impl);
    void* current = context == nullptr ? nullptr : context->getBlock();
    // A missing context and a context without a current block end alike: the assertion is reported
    // and nothing is emitted, so `emit` never gets a null block.
    if (current == nullptr) {
        xcgcg_assertion_failed(__FILE__, __LINE__, "current code-generation block");
        return;
    }
    (access->*emit)(current, accessor);
}

VN_FILE_STATICS();

/*
 * Builds the shared descriptor list once per list object and then uses it to equip each block with
 * dialog information and starting values. Reads and writes of the parameters other than Port run
 * through small access classes, one per kind of value, which the feature-controlled template
 * calls. A write passes the class's skip test, then its setImpl, then markChanged, so an unchanged
 * name, element or composite mark leaves the diagram untouched. Nothing is cached here: values
 * live in the block or in the port interface, and failures leave as exceptions.
 */
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNListPrmDesc.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/PortNumberPrmDesc.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <new>

namespace {

constexpr ParamCategory CATEGORY = PARAM_CATEGORY_BLOCK_DIALOG;

const VNPrmAttribs PORT_ATTRIBS =
    VNPrmAttribs::create(0x1, 0x4, 0x10, 0x100000, 0x4000000, 0x100000000, 0x200000000, 0);
const VNPrmAttribs INTERFACE_DATA_ATTRIBS =
    VNPrmAttribs::create(0x1, 0x4, 0x10, 0x1000, 0x10000, 0x4000000, 0x100000000, 0x200000000, 0);
const VNPrmAttribs PORT_STATE_ATTRIBS = VNPrmAttribs::create(0x1, 0x4, 0x10, 0x40, 0x1000, 0x4000000, 0x100000000,
                                                             0x200000000, 0x40000000000000, 0);
// Alone among the four sets in carrying 0x2 and lacking 0x1; it goes with IsBusElementPort, whose
// setter is the undefined one.
const VNPrmAttribs BUS_ELEMENT_PORT_ATTRIBS = VNPrmAttribs::create(0x2, 0x10, 0x40, 0x1000, 0x4000000, 0x100000000, 0);

using InterfaceDataAccess = AccessParamFeatureControlled<const dxArray_tag*, AccessInterfaceData>;
using PortNameAccess = AccessParamFeatureControlled<std::u16string, AccessPortName>;
using ElementAccess = AccessParamFeatureControlled<std::u16string, AccessElement>;
using IsCompositeAccess = AccessParamFeatureControlled<bool, AccessIsComposite>;

template <class Msg>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

// The block context, when there is one, decides which graph counts; the block's own graph is only
// the fallback. The result can be null, so callers test it before asking for the diagram.
vnGraph* owningGraph(const NumberedPortBlock& port)
{
    VnBlockContext* context = port.getBlockContext();
    return context != nullptr ? context->getGraph(&port) : port.getGraph();
}

} // namespace

// ---- the list --------------------------------------------------------------------------------------

NumberedPortBlockPrmDescs::NumberedPortBlockPrmDescs()
    : mPort(std::make_shared<PortNumberPrmDesc>("Port", nullptr, 0, "Vantric:dialog:Main",
                                                prompt<Vantric::blkprm_prompts::InOutportPortNum>(), PORT_ATTRIBS,
                                                "1", nullptr, CATEGORY)),
      mInterfaceData(std::make_shared<VNListPrmDesc<VNBlock>>(
          "InterfaceData", nullptr, 0, nullptr, vnsvStringOrID(), INTERFACE_DATA_ATTRIBS, nullptr,
          VNFEAT_CompositePorts, CATEGORY, &InterfaceDataAccess::set, &InterfaceDataAccess::get)),
      mPortName(std::make_shared<VNStringPrmDesc>("PortName", nullptr, 0, nullptr,
                                                  prompt<Vantric::BusElPorts::PromptPortName>(), PORT_STATE_ATTRIBS,
                                                  "", VNFEAT_CompositePorts, CATEGORY, &PortNameAccess::set,
                                                  &PortNameAccess::get)),
      mElement(std::make_shared<VNStringPrmDesc>("Element", nullptr, 0, nullptr,
                                                 prompt<Vantric::BusElPorts::PromptElement>(), PORT_STATE_ATTRIBS, "",
                                                 VNFEAT_CompositePorts, CATEGORY, &ElementAccess::set,
                                                 &ElementAccess::get)),
      mIsComposite(std::make_shared<VNBooleanPrmDesc<VNBlock, VNBlock>>(
          "IsComposite", nullptr, 0, nullptr, vnsvStringOrID(), PORT_STATE_ATTRIBS, "off", VNFEAT_CompositePorts,
          CATEGORY, &IsCompositeAccess::set, &IsCompositeAccess::get,
          prmdesc::UndefinedDefGetter<VNBlock, bool>())),
      mIsBusElementPort(std::make_shared<VNBooleanPrmDesc<VNBlock, VNBlock>>(
          "IsBusElementPort", nullptr, 0, nullptr, prompt<Vantric::BusElPorts::PromptIsBusElementPort>(),
          BUS_ELEMENT_PORT_ATTRIBS, nullptr, VNFEAT_CompositePorts, CATEGORY,
          prmdesc::UndefinedSetter<VNBlock, bool>(), &IsCompositeAccess::get,
          prmdesc::UndefinedDefGetter<VNBlock, bool>()))
{
    // The order must match the Index enum, because the defaults below are stored by index: Element
    // is added fourth and so sits at ELEMENT, 3. The list receives raw pointers while the shared
    // pointer members keep the descriptors alive.
    addPrmDesc(mPort.get());
    addPrmDesc(mInterfaceData.get());
    addPrmDesc(mPortName.get());
    addPrmDesc(mElement.get());
    addPrmDesc(mIsComposite.get());
    // Uses the same getter as IsComposite, so both parameters always read alike; a change has to
    // go through IsComposite.
    addPrmDesc(mIsBusElementPort.get());
}

NumberedPortBlockPrmDescs::~NumberedPortBlockPrmDescs() = default;

// The first step is fixed but asks the derived list for its description and help key. The other
// three are virtual, so a derived list can extend them without disturbing the order.
void NumberedPortBlockPrmDescs::regBlockDialog(VNBlock* block) const
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
    regPrmAssoc(block);
}

void NumberedPortBlockPrmDescs::setStaticDialogInfo(VNBlock* block) const
{
    using BlockUtilities::DialogInfoUtilities;
    // Static, so the pointers handed to the dialog outlive this call. The count passed with the
    // array has to follow its length.
    static const char* const groupNames[] = {"Vantric:dialog:Main", "Vantric:dialog:SignalAttributes"};
    vnDialogInfo* dialog = block->getDialogInfo();
    DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    DialogInfoUtilities::setHelpKey(dialog, getHelpKey());
    DialogInfoUtilities::setArrayGroupNames(dialog, groupNames, 2);
    // The count is taken from the finished list, so descriptors added by a derived constructor are
    // included.
    DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescArray(), getNumPrmDescs());
}

void NumberedPortBlockPrmDescs::setDynamicDialogInfo(VNBlock* block) const
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getNumPrmDescs());
    if (info == nullptr) {
        vnsvReportAsWarning(block->CreateDiagnostic(Vantric::General::OutOfMemory(), ""));
        return;
    }
    block->setGrDynamicInfo(info);
}

// Port "1" agrees with the descriptor's default and with the number a new block caches.
// IsBusElementPort gets no value here because it is read from the composite mark.
void NumberedPortBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block) const
{
    block->setGrParamValue(PORT, "1");
    block->setGrParamValue(INTERFACE_DATA, "");
    block->setGrParamValue(PORT_NAME, "");
    block->setGrParamValue(ELEMENT, "");
    block->setGrBooleanParamValue(IS_COMPOSITE, false);
}

// The shared parameters need no associations; this is a hook for derived lists.
void NumberedPortBlockPrmDescs::regPrmAssoc(VNBlock*) const {}

// ---- the feature-controlled access -------------------------------------------------------------------

template <class T, class Access>
void AccessParamFeatureControlled<T, Access>::markChanged(NumberedPortBlock& port)
{
    vnGraph* graph = owningGraph(port);
    vbd_dirtyNotUpdatingBlockMTimesThrows(graph == nullptr ? nullptr : graph->getBlockDiagram(), true);
    // The report goes through the context, so a block without one only has its diagram marked.
    if (VnBlockContext* context = port.getBlockContext()) {
        context->reportGraphChange(graph);
    }
}

// The PortName and Element setters call this first, so a regular block is refused before the
// interface is touched. The skip test runs earlier still: on a regular port named "In1", writing
// "In1" returns quietly, while writing "In2" throws.
void errorOutIfRegularPortBlock(const NumberedPortBlock& port)
{
    if (!port.getIsComposite()) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::BusElPorts::ParameterNotSupported(port.getBlockTypeName().ustring()), ""));
    }
}

const dxArray_tag* AccessInterfaceData::getImpl(NumberedPortBlock& port)
{
    // The caller takes the record over: it is handed out as a temporary array.
    matrix::unique_dxarray_ptr record = SavedInterfaceData::serializeForSave(&port);
    // There is no record for a block that is not composite, and then null is returned as it is.
    if (record != nullptr) {
        dxSetArrayScope(record.get(), DX_SCOPE_TEMPORARY);
    }
    return record.release();
}

// Only null on a regular block is skipped. A record that is not null is never compared with the
// saved one, so it is stored and marks the diagram changed even when its content is the same.
bool AccessInterfaceData::skip(NumberedPortBlock& port, Arg value)
{
    return value == nullptr && !port.getIsComposite();
}

void AccessInterfaceData::setImpl(NumberedPortBlock& port, Arg value)
{
    // Reached with null only for a composite block; the record saved earlier stays in place.
    if (value == nullptr) {
        return;
    }
    // The caller keeps its own array; the block gets a separate handle, and a failed copy surfaces
    // as an allocation failure before the saved record is replaced.
    matrix::unique_dxarray_ptr copy = matrix::detail::shared_copy(value);
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    // The block holds the record beyond this call, so it must not keep a temporary array's
    // lifetime.
    dxSetArrayScope(copy.get(), DX_SCOPE_PERSISTENT);
    port.setLoadedInterfaceData(std::move(copy));
}

std::u16string AccessPortName::getImpl(NumberedPortBlock& port)
{
    return port.getPortName();
}

bool AccessPortName::skip(NumberedPortBlock& port, Arg value)
{
    return value == port.getPortName();
}

void AccessPortName::setImpl(NumberedPortBlock& port, Arg value)
{
    errorOutIfRegularPortBlock(port);
    // The rename is addressed by graph, interface kind and number, not by block, since the name
    // belongs to the port. If two bus-element blocks stand for port 2, renaming through either one
    // changes the name both read from it. The cached number must therefore be in step with the
    // interface.
    vn::interfaceModel::PortInterfaceModifier::renamePort(
        owningGraph(port), static_cast<BlockInterfaceElementType>(port.getBlockInterfaceElementType()),
        port.getPortNumber(), value);
}

std::u16string AccessElement::getImpl(NumberedPortBlock& port)
{
    return port.getElement();
}

bool AccessElement::skip(NumberedPortBlock& port, Arg value)
{
    return value == port.getElement();
}

void AccessElement::setImpl(NumberedPortBlock& port, Arg value)
{
    errorOutIfRegularPortBlock(port);
    // Must be taken before the element changes, because afterwards the earlier propagated name can
    // no longer be asked for. The listeners are told only once the new element is in place, and
    // receive this old name.
    const vnsvString oldName(vn::interfaceModel::utils::getOldSigNameForPropAfterElementChange(&port));
    vn::interfaceModel::PortInterfaceModifier::changeElementTo(&port, value);
    vnGraph* graph = owningGraph(port);
    NumberedPortBlock::notifySignalLabelChange(graph == nullptr ? nullptr : graph->getBlockDiagram(), &port, oldName);
}

bool AccessIsComposite::getImpl(NumberedPortBlock& port)
{
    return port.getIsComposite();
}

bool AccessIsComposite::skip(NumberedPortBlock& port, Arg value)
{
    return value == port.getIsComposite();
}

// The block stores the mark only while composite ports are on, which the template's set has
// already checked.
void AccessIsComposite::setImpl(NumberedPortBlock& port, Arg value)
{
    port.setIsComposite(value);
}

// markChanged is defined only in this source file, so each access class needs its instantiation
// here, matched by the extern declaration in the header. A new access class needs both.
template class AccessParamFeatureControlled<const dxArray_tag*, AccessInterfaceData>;
template class AccessParamFeatureControlled<std::u16string, AccessPortName>;
template class AccessParamFeatureControlled<std::u16string, AccessElement>;
template class AccessParamFeatureControlled<bool, AccessIsComposite>;

VN_FILE_STATICS();

// What the model block's ports carry of the referenced model's root ports before compilation: bus
// types and transitions, signal hierarchies of bus ports, the bus types propagation brings, the
// labels of the signals leaving the outputs, and the block's port description.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelBlockPortInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

namespace prm = mdlref::prm;

// Bus types and transitions as the block sets them.
constexpr int NOT_A_BUS = 1;
constexpr int BUS_OBJECT_BUS = 3;
constexpr int TRANSITION_NONE = 1;
constexpr int TRANSITION_INPUT_BUS = 0;
constexpr int TRANSITION_UNSTRUCTURED_OUTPUT = 2;
// The load-save flag under which the diagram's ports are left alone.
constexpr std::uint32_t LOAD_SAVE_KEEP_PORTS = 0x10;
// The trigger port's kind among input ports.
constexpr int TRIGGER_PORT_KIND = 2;

// An empty string has no character outside the blank set, so it counts as blank just as a run of
// spaces does. The bus loops below take either as a port without a bus object.
bool blank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// The stored output signal names, one text per output; none when the list is empty or holds an
// entry that is no text.
std::optional<std::vector<std::u16string>> outputSignalNames(const mdlref::ModelBlockGraphicalIntrfInfo* info)
{
    // Absent interface info and an absent list give the same answer, so a caller needs just one
    // test on the optional.
    const dxArray_tag* list = info == nullptr ? nullptr : info->getOutputSignalNames();
    if (list == nullptr) {
        return std::nullopt;
    }
    const bool isStruct = dxIsStruct(list);
    if (!isStruct && !dxIsCell(list)) {
        return std::nullopt;
    }
    // A struct keeps its names in the fields of element 0, a cell array in its cells. A struct
    // array with fields but no elements has no element 0 to read, so it counts as empty; a
    // one-element struct with fields a and b gives a count of 2.
    const std::size_t count = isStruct ? (dxGetNumberOfElements(list) == 0 ? 0 : dxGetNumberOfFields(list))
                                       : dxGetNumberOfElements(list);
    if (count == 0) {
        return std::nullopt;
    }
    std::vector<std::u16string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const dxArray_tag* entry = isStruct ? dxGetFieldByNumber(list, 0, static_cast<int>(i)) : dxGetCell(list, i);
        // One entry that is no text drops the whole list, names already gathered included.
        // Skipping just that entry would shift the later names to the wrong outputs.
        if (entry == nullptr || !dxIsChar(entry)) {
            return std::nullopt;
        }
        names.push_back(dxArrayToUString(entry));
    }
    return names;
}

std::u16string storedText(const ModelRefBlock* block, int index)
{
    // A parameter without stored text becomes an empty string, since the conversion needs a real
    // pointer.
    const char* text = block->getGrParamStoredText(index);
    return text == nullptr ? std::u16string() : fl::i18n::to_ustring(text);
}

} // namespace

// InitGrSigHierAndBusTypePropInfo uses the result as the end of an index range starting at 0,
// which relies on the model event ports being numbered after the other data inputs. With 5 data
// inputs of which 2 are event ports, it handles indices 0 to 2.
int ModelRefBlock::getGrNumNonMdlEventDataInputPorts() const noexcept
{
    return getGrNumDataInputPorts() - getGrNumMdlEventInputPorts();
}

// Derives the pre-compile bus type and transition of the ports from the bus object names of the
// referenced model's root ports, and caches a signal hierarchy for the ports that have such a
// name. Refresh runs it after the stored values are updated, and initBlockBusTypeFcn reads the
// output values set here.
void ModelRefBlock::InitGrSigHierAndBusTypePropInfo()
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    VnBlockContext* context = getBlockContext();
    // The loops below overwrite the type and transition of every port they visit, so this test has
    // to come before them if the ports are to keep what they have.
    if ((loadSave != nullptr && (loadSave->flags & LOAD_SAVE_KEEP_PORTS) != 0) ||
        (context != nullptr && context->isBdExecuting(this))) {
        return;
    }
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    const bool compiling = context != nullptr && context->isCompileActive(this);
    VNBlock* owner = getGraph() == nullptr ? nullptr : getGraph()->GraphGetOwner();
    // Kept as a lambda so that the engine is asked just for ports with a bus name. Without a
    // compiled diagram the answer is false and the engine is not asked at all.
    const auto atBusBoundary = [&]() {
        return compiled != nullptr && VnGrClasses::GetVNContext().isModelBlockAtBusBoundary(this, compiled);
    };

    for (int i = 0; i < getGrNumNonMdlEventDataInputPorts(); ++i) {
        const std::string busName = mdlref::ModelRefGetInportBusObjectName(this, i);
        // Ports without a bus name are written too, with these defaults. A port whose bus object
        // name has been removed thus goes back to type 1, transition 1 instead of keeping an
        // earlier 3 and 0.
        int busType = NOT_A_BUS;
        int transition = TRANSITION_NONE;
        if (!blank(busName)) {
            vnPort* port = getGrInputPort(i);
            VnSigHierPropAPI::CreateAndCacheFunctionalSigHierInfoForBusPort(port, this, busName, !compiling,
                                                                            std::string(), true);
            // The lookup relies on the call above having cached the hierarchy for this port. The
            // owner's input is addressed with the block's own index i, and a port without a
            // compiled hierarchy leaves the owner unchanged.
            if (atBusBoundary() && owner != nullptr) {
                if (const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(port)) {
                    owner->setInputPortSigHierInfoFcn(i, hierarchy);
                }
            }
            busType = BUS_OBJECT_BUS;
            transition = TRANSITION_INPUT_BUS;
        }
        setPreCompInputPortBusType(i, busType);
        setPreCompInputPortBusTypeTransition(i, transition);
    }

    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        const std::string busName = mdlref::ModelRefGetOutportBusObjectName(this, o);
        int busType = NOT_A_BUS;
        int transition = TRANSITION_NONE;
        if (!blank(busName)) {
            // At a bus boundary the output counts as structured whatever the block's struct
            // setting says.
            bool structured = mdlref::ModelRefGetBusOutputAsStruct(this, o) || atBusBoundary();
            // A variant choice counts as structured too when its owner is a variant subsystem
            // configured for code variants. If the owner is null or no subsystem, the cast gives
            // null and the output stays unstructured.
            if (!structured && IsChoiceBlockOfVariantSubsystem(this, VSS_CHOICE_ALL, false, false)) {
                const auto* variantOwner = dynamic_cast<const SubsystemBlock*>(owner);
                structured = variantOwner != nullptr && variantOwner->IsVariantSubsystemConfigForCodeVariants();
            }
            VnSigHierPropAPI::CreateAndCacheFunctionalSigHierInfoForBusPort(getGrOutputPort(o), this, busName,
                                                                            !compiling, std::string(), true);
            busType = BUS_OBJECT_BUS;
            // A named output with the struct setting on ends as type 3, transition 1. One without
            // it, away from a bus boundary and outside such a variant, ends as 3 and 2; an unnamed
            // output ends as 1 and 1.
            transition = structured ? TRANSITION_NONE : TRANSITION_UNSTRUCTURED_OUTPUT;
        }
        setPreCompOutputPortBusType(o, busType);
        setPreCompOutputPortBusTypeTransition(o, transition);
    }
}

void ModelRefBlock::initBlockBusTypeFcn(BusTypeRelationDataBase* database)
{
    if (database == nullptr) {
        return;
    }
    // This loop runs over all input ports, trigger and event ports included, and goes by the
    // compiled hierarchy. The output loop goes by the pre-compile values instead, so
    // InitGrSigHierAndBusTypePropInfo has to have set those first.
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        const vnPort* port = getGrInputPort(i);
        const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(port);
        // This test comes before the one on the port kind, so a trigger port is registered as a
        // virtual bus just when a bus signal reaches it.
        if (hierarchy == nullptr || !hierarchy->isBusSignal()) {
            database->initializePortAsNonBusSignal(port);
        } else if (port->getKind() == TRIGGER_PORT_KIND) {
            database->initializeInputPortAsPureVirtualBus(port);
        } else {
            database->initializeInputPortAsNonVirtualBus(port);
        }
    }
    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        const vnPort* port = getGrOutputPort(o);
        if (getPreCompOutputPortBusType(o) == NOT_A_BUS) {
            database->initializePortAsNonBusSignal(port);
        } else {
            database->initializeOutputPortAsNonVirtualBus(port, false);
            // The database takes a yes or no here: transition 2 becomes true and transition 1
            // becomes false.
            database->initializePortTransition(port, getPreCompOutputPortBusTypeTransition(o) != TRANSITION_NONE);
        }
    }
}

// The first bus type propagation brings stays; a later virtual bus only leaves its mark.
void ModelRefBlock::setInputPortBusTypeFcn(int port, BusType_T busType)
{
    // The record accessor below does not check its index, so a port out of range has to be turned
    // away here.
    if (port < 0 || port >= getGrNumInputPorts()) {
        return;
    }
    VNCompPortRecord& record = getCompInputPortRecordUnchecked(port);
    const int type = static_cast<int>(busType);
    // Low bits of 0 mean that no type has arrived yet. If 3 comes first, busType becomes 3 and the
    // mark 1; a following 2 leaves busType at 3 and turns the mark to 2, and a further 3 sets the
    // mark back to 1.
    if ((record.busType & 0x3) == 0) {
        record.busType = type & 0x3;
        record.busTypeMark = 1;
    } else {
        record.busTypeMark = type == 2 ? 2 : 1;
    }
}

void ModelRefBlock::UpdateAllOutputPortSignalLabels()
{
    const std::optional<std::vector<std::u16string>> names = outputSignalNames(mGrIntrfInfo.get());
    if (!names || getGrNumOutputPorts() == 0) {
        return;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    // A list shorter than the outputs names only the outputs it has entries for.
    const int count = std::min(getGrNumOutputPorts(), static_cast<int>(names->size()));
    for (int i = 0; i < count; ++i) {
        const std::u16string& name = (*names)[static_cast<std::size_t>(i)];
        const std::u16string current = engine.getOutputPortLabel(this, i);
        // A blank label and an empty stored name count as equal, which avoids a needless label
        // change. An empty name does clear a label that holds text.
        if ((vnsvIsWhitespaceString(current) && name.empty()) || current == name) {
            continue;
        }
        // The check runs before the label is set, so a refused output keeps its old label. Outputs
        // handled earlier in the loop keep their new ones, as nothing is rolled back.
        if (vnsvIsWhitespaceString(engine.getOutputPortSecondLabel(this, i))) {
            if (vnsvDiagnosticImpl* diagnostic = engine.checkOutputPortLabel(this, i, current, false)) {
                vnsvThrowIExceptionFromDiagnostic(diagnostic);
            }
        }
        engine.setOutputPortLabel(this, i, name);
    }
}

void ModelRefBlock::createPortInfo(mdlref::ModelBlockPortInfo& info) const
{
    const std::u16string triggerType = storedText(this, prm::TriggerPortTriggerType);
    const std::u16string triggerName = storedText(this, prm::TriggerPortName);
    // The enable name is asked of the parameter's descriptor, not read as stored text like the
    // trigger's, and no descriptor gives an empty name. The descriptor call takes a non-const
    // block, hence the cast in this const method.
    const VNPrmDesc* enableDesc = ModelRefBlockPrmDescs::getInstance().getPrmDescAt(prm::EnablePortName);
    const std::u16string enableName =
        enableDesc == nullptr ? std::u16string() : enableDesc->getValueAsString(const_cast<ModelRefBlock*>(this), 0);

    // This count includes the model event ports, which getGrNumNonMdlEventDataInputPorts leaves
    // out.
    info.numDataInputPorts = getGrNumDataInputPorts();
    info.numOutputPorts = getGrNumOutputPorts();
    info.triggerType = mdlref::get_modelref_trigport_trigger_type_enum(this);
    info.triggerTypeText = vnsvString(triggerType);
    info.triggerPortName = vnsvString(triggerName);
    info.enablePortName = vnsvString(enableName);
    // Any non-zero value of the switch, negative ones included, lets the connection ports count.
    const bool connectionPorts = VNFEAT_ModelReferenceConnectionPortSupport->value() != 0;
    info.numLeftConnectionPorts = connectionPorts ? getGrNumLeftConnectionPorts() : 0;
    info.numRightConnectionPorts = connectionPorts ? getGrNumRightConnectionPorts() : 0;
}

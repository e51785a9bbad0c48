// The model block's event-port text (the hidden parameter a model file stores) on any text, written
// and read through the parameter's descriptor as the model file does, on a model block of a built
// diagram.
//
// What must hold: a text is either taken or refused with the block's diagnostic, and a refused text
// leaves the ports as they were; a taken text reads back as a text that is taken again and reads back
// the same; and every input port answers the kind of the entry it stands for (the event ports being
// the block's last input ports, when it has as many), with the numbers of a periodic port as its
// texts say.
//
// Input: a byte for the number of input ports (0 to 15; bit 7: the text is UTF-16, two bytes a unit,
// else one byte a unit), then the text.

#include "langblocks/mdlref/ModelEventPortInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

namespace prm = mdlref::prm;

// The ports every input starts from.
const std::u16string before = u"I:initialize,R:keep";

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_model_event_ports: %s\n", what.c_str());
    std::abort();
}

// The identifier of the diagnostic (empty for none), which is consumed.
std::string identifierOf(vnsvDiagnosticImpl* diagnostic)
{
    const std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    return owned == nullptr || owned->empty() ? std::string() : owned->items.front().identifier();
}

std::string identifierOf(const std::exception& e)
{
    if (const auto* diagnostic = dynamic_cast<const vnsv::except::DiagnosticException*>(&e)) {
        return diagnostic->get_message_id().getName();
    }
    return e.what();
}

vnsvDiagnosticImpl* writeText(ModelRefBlock& block, const std::u16string& text)
{
    const std::size_t dims[] = {1, text.size()};
    const matrix::unique_dxarray_ptr value(dxCreateCharArray(2, dims));
    std::copy(text.begin(), text.end(), dxGetChars(value.get()));
    return block.getDialogInfo()->prmDescs.at(prm::ModelEventPortInfo)->setInDx_Impl(&block, prm::ModelEventPortInfo,
                                                                                     value.get());
}

std::u16string readText(ModelRefBlock& block)
{
    return block.getDialogInfo()->prmDescs.at(prm::ModelEventPortInfo)->getValueAsString(&block, 0);
}

std::string shown(const std::u16string& text)
{
    return fl::i18n::to_string(text);
}

// Each input port against the entry of the list it stands for.
void checkPorts(const ModelRefBlock& block, const std::u16string& text)
{
    const ModelEventPortInfo& info = block.getMdlEventPortInfo();
    const int events = info.getNumEventPorts();
    const int ports = block.getGrNumDataInputPorts();
    // The event ports are the block's last input ports: with fewer input ports than entries the
    // numbering has no meaning, and its positions are not checked.
    if (ports < events) {
        return;
    }
    const int first = ports - events;
    if (events > 0 && block.getFirstMdlEventInputPortIndex() != first) {
        fail("the first event port is misplaced for " + shown(text));
    }
    if (block.hasMdlInitializePort() !=
        (events > 0 && info.mEventPorts.front()->getKind() == ModelEventPortKind::Initialize)) {
        fail("the initialize port is misreported for " + shown(text));
    }
    for (int port = first; port < ports; ++port) {
        const ModelEventPortInterface& entry = *info.mEventPorts.at(static_cast<std::size_t>(port - first));
        const ModelEventPortKind kind = entry.getKind();
        const std::string where = " at input port " + std::to_string(port) + " of " + shown(text);
        if (!block.getGrInputPortIsMdlEventInputPort(port)) {
            fail("an event port reads as a data port" + where);
        }
        if (block.getGrInputPortIsMdlResetPort(port) != (kind == ModelEventPortKind::Reset)) {
            fail("a port's reset kind is misreported" + where);
        }
        if (block.getGrInputPortIsMdlResetWithInitPort(port)) {
            fail("a port read from the text resets with initialization" + where);
        }
        if (block.getGrInputPortIsMdlPeriodicEventPort(port) != (kind == ModelEventPortKind::PeriodicEvent)) {
            fail("a port's periodic kind is misreported" + where);
        }
        if (kind == ModelEventPortKind::Reset && block.getGrInputPortMdlResetIdentifier(port) != entry.getPortLabel()) {
            fail("a reset port answers another name" + where);
        }
        if (kind == ModelEventPortKind::PeriodicEvent) {
            const auto& periodic = static_cast<const ModelPeriodicEventPortInterface&>(entry);
            double period = 0.0;
            double offset = 0.0;
            if (!parseModelEventPortNumber(periodic.getPeriod(), period) ||
                (!periodic.getOffset().empty() && !parseModelEventPortNumber(periodic.getOffset(), offset))) {
                fail("a periodic port was taken with a period or offset that is no number" + where);
            }
            try {
                if (block.getGrInputPortMdlPeriodicEventPeriod(port) != period ||
                    block.getGrInputPortMdlPeriodicEventOffset(port) != offset) {
                    fail("a periodic port answers other numbers than its texts" + where);
                }
            } catch (const std::exception& e) {
                fail("a periodic port's numbers raised " + identifierOf(e) + where);
            }
        }
    }
    for (int port = 0; port < (events == 0 ? ports : first); ++port) {
        if (block.getGrInputPortIsMdlEventInputPort(port) || block.getGrInputPortIsMdlResetPort(port) ||
            block.getGrInputPortIsMdlPeriodicEventPort(port)) {
            fail("a data port reads as an event port at input port " + std::to_string(port) + " of " + shown(text));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VNFEAT_InitTermSubsystems->set(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const int ports = data[0] & 0x0f;
    const bool wide = (data[0] & 0x80) != 0;
    std::u16string text;
    for (std::size_t at = 1; at < size; at += wide ? 2 : 1) {
        text.push_back(wide && at + 1 < size ? static_cast<char16_t>(data[at] | data[at + 1] << 8)
                                             : static_cast<char16_t>(data[at]));
    }

    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder builder;
    ModelRefBlock& block = builder.adopt(
        std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&builder.blockContext()))),
        u"M");
    block.setGrNumInputPorts(ports);
    block.setGrNumOutputPorts(1);
    try {
        if (!identifierOf(writeText(block, before)).empty() || readText(block) != before) {
            fail("the starting ports were not taken");
        }
        const std::string refusal = identifierOf(writeText(block, text));
        if (!refusal.empty()) {
            if (refusal != "Vantric:modelReference:InvalidModelEventPortInfo") {
                fail("a text was refused with " + refusal);
            }
            if (readText(block) != before) {
                fail("a refused text changed the ports: " + shown(text));
            }
            checkPorts(block, before);
            return 0;
        }
        const std::u16string taken = readText(block);
        const int entries = text.empty() ? 0 : static_cast<int>(std::count(text.begin(), text.end(), u',')) + 1;
        if (block.getGrNumMdlEventInputPorts() != entries) {
            fail("the ports are not one per entry of " + shown(text));
        }
        checkPorts(block, text);
        if (!identifierOf(writeText(block, taken)).empty() || readText(block) != taken) {
            fail("the text " + shown(taken) + " read from " + shown(text) + " does not read back");
        }
    } catch (const std::exception& e) {
        fail("the event-port text " + shown(text) + " raised " + identifierOf(e));
    }
    return 0;
}

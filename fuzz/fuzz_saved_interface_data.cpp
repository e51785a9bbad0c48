// Saved interface data on any fields: Inport and Outport blocks of a subsystem are loaded one after
// another as a model file loads them (the diagram loading, each block placed in the subsystem's
// graph, its "InterfaceData" value and port number set through its parameters, then the last step of
// loading), with the data-model and composite-port switches on, into an interface that already holds
// composite and scalar ports.
//
// What must hold: a saved value that is no structure of texts is refused by the parameter; each
// block either enters the interface or is refused with a diagnostic or, for a field that is no
// integer, the conversion failure; a refused block leaves the interface exactly as it was (and ends
// the load, as it ends a file's). A block that enters sits in a port of the interface that holds it,
// under the number the block answers.
//
// Input: a flag byte (bit 0: the load-order check on), then up to eight blocks, each a head byte
// (bit 0 Outport, else Inport; bit 1 a saved value, else the block's own port number and name) and
// six fields (Version, PortNumber, PortName, Element, PortBlockIndex, IsComposite), each a length
// byte (bit 7: the field is a number, not a text; bit 6: the field is missing) and that many bytes,
// one text unit each. Without a saved value the PortNumber field is the dialog's port number.

#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace im = vn::mdfcore::interfaceModel;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_saved_interface_data: %s\n", what.c_str());
    std::abort();
}

struct Field {
    enum Kind { Text, Number, Missing } kind = Missing;
    std::u16string text;
};

struct Record {
    bool outport = false;
    bool saved = false;
    std::array<Field, 6> fields;
};

// One line per port and port block: collection, number, name, kind, then index, element and block.
using Snapshot = std::vector<std::tuple<int, std::int64_t, std::u16string, std::string, std::int64_t, std::u16string,
                                        const VNBlock*>>;

template <class Map>
void describe(int family, const Map& ports, Snapshot& out)
{
    for (auto port = ports.begin(); port != ports.end(); ++port) {
        const auto definition = *port;
        const std::string kind = definition->getMetaClass().getName();
        out.emplace_back(family, port.key(), definition->getName(), kind, -1, std::u16string(), nullptr);
        const im::PortBlockMap blocks = definition->getPortBlocks();
        for (auto block = blocks.begin(); block != blocks.end(); ++block) {
            const im::PortBlock portBlock = *block;
            out.emplace_back(family, port.key(), definition->getName(), kind, block.key(), portBlock->getElement(),
                             portBlock->getVNBlock());
        }
    }
}

Snapshot snapshot(const vnGraph* graph)
{
    const im::Component component = graph->getComponent();
    Snapshot out;
    describe(0, component->getOwnedInputPorts(), out);
    describe(1, component->getOwnedOutputPorts(), out);
    return out;
}

int prmIndex(const VNBlock& block, const char* name)
{
    const auto& descs = block.getDialogInfo()->prmDescs;
    for (std::size_t i = 0; i < descs.size(); ++i) {
        if (descs[i] != nullptr && descs[i]->getName() == name) {
            return static_cast<int>(i);
        }
    }
    fail(std::string("the port block has no parameter ") + name);
}

matrix::unique_dxarray_ptr charArray(const std::u16string& text)
{
    const std::size_t dims[] = {1, text.size()};
    matrix::unique_dxarray_ptr value(dxCreateCharArray(2, dims));
    std::copy(text.begin(), text.end(), dxGetChars(value.get()));
    return value;
}

matrix::unique_dxarray_ptr savedValue(const std::array<Field, 6>& fields)
{
    const auto& names = SavedInterfaceData::Impl::V0_FieldNames;
    std::vector<const char*> present;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind != Field::Missing) {
            present.push_back(names[i]);
        }
    }
    matrix::unique_dxarray_ptr value = matrix::detail::create_struct(1, 1, present);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind == Field::Text) {
            dxSetField(value.get(), 0, names[i], charArray(fields[i].text).release());
        } else if (fields[i].kind == Field::Number) {
            dxSetField(value.get(), 0, names[i], dxCreateDoubleScalar(static_cast<double>(fields[i].text.size())));
        }
    }
    return value;
}

// The fixture's interface: composite inport 1 "busIn" (blocks at a and b), scalar inport 2 "u",
// composite outport 1 "busOut" (blocks at x.y and z).
struct Subsystem {
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    vntest::DiagramBuilder::Subsystem ss;

    Subsystem()
    {
        b.diagram().setStrictBusMsg(2);
        ss = b.subsystem(u"S", 0, 0);
        enter(inport(), 1, u"busIn", u"a", u"busIn");
        enter(inport(), 1, u"busIn", u"b", u"busIn2");
        enter(inport(), 2, u"", u"", u"u");
        enter(outport(), 1, u"busOut", u"x.y", u"busOut");
        enter(outport(), 1, u"busOut", u"z", u"busOut2");
    }

    std::unique_ptr<NumberedPortBlock> inport()
    {
        return std::unique_ptr<NumberedPortBlock>(
            static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(&b.blockContext())));
    }
    std::unique_ptr<NumberedPortBlock> outport()
    {
        return std::unique_ptr<NumberedPortBlock>(
            static_cast<OutportBlock*>(OutportBlock::CreateDefaultBlock(&b.blockContext())));
    }

    void enter(std::unique_ptr<NumberedPortBlock> block, int number, const std::u16string& portName,
               const std::u16string& element, const std::u16string& name)
    {
        block->setPortNumber(number);
        if (portName.empty()) {
            b.adopt(std::move(block), name, ss.graph);
            return;
        }
        NumberedPortBlock* placed = nullptr;
        {
            const vnfeature::ScopedValue lists(*VNFEAT_DataModel, 0);
            placed = &b.adopt(std::move(block), name, ss.graph);
        }
        placed->setIsComposite(true);
        vn::interfaceModel::PortInterfaceModifier::addPart(ss.graph, placed, portName, element);
    }
};

std::string shown(const Record& record)
{
    std::string text = record.outport ? "Outport" : "Inport";
    text += record.saved ? " {" : " without a saved value {";
    for (const Field& field : record.fields) {
        text += field.kind == Field::Missing ? "<missing>"
                : field.kind == Field::Number ? std::to_string(field.text.size())
                                              : "'" + fl::i18n::to_string(field.text) + "'";
        text += ",";
    }
    return text + "}";
}

// The block sits in a port of its graph's interface that holds it, under the number it answers.
void checkEntered(const vnGraph* graph, const NumberedPortBlock& block, const Record& record)
{
    for (const auto& line : snapshot(graph)) {
        if (std::get<6>(line) == &block) {
            if (std::get<1>(line) != block.getPortNumber()) {
                fail("a loaded block answers another number than its port's: " + shown(record));
            }
            return;
        }
    }
    fail("a loaded block is in no port of the interface: " + shown(record));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::vector<Record> records;
    std::size_t at = 1;
    while (at < size && records.size() < 8) {
        Record record;
        record.outport = (data[at] & 1) != 0;
        record.saved = (data[at] & 2) != 0;
        ++at;
        for (Field& field : record.fields) {
            if (at >= size) {
                break;
            }
            const std::uint8_t head = data[at++];
            field.kind = (head & 0x40) != 0 ? Field::Missing : (head & 0x80) != 0 ? Field::Number : Field::Text;
            const std::size_t length = std::min<std::size_t>(head & 0x3f, size - at);
            for (std::size_t i = 0; i < length; ++i) {
                field.text.push_back(static_cast<char16_t>(data[at + i]));
            }
            at += length;
        }
        records.push_back(std::move(record));
    }

    vntest::ScopedEngineContexts contexts;
    vntest::RecordingObjectFactory objects;
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    const vnfeature::ScopedValue loadOrder(*VNFEAT_LoadOrderCheck, (data[0] & 1) != 0 ? 1 : 0);
    Subsystem s;
    vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(&s.b.diagram());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        std::unique_ptr<NumberedPortBlock> made = record.outport ? s.outport() : s.inport();
        const Snapshot before = snapshot(s.ss.graph);
        loadSave->setLoading(true);
        NumberedPortBlock& block =
            s.b.adopt(std::move(made), u"Loaded" + fl::i18n::to_ustring(std::to_string(i)), s.ss.graph);
        loadSave->setLoading(false);
        if (snapshot(s.ss.graph) != before) {
            fail("placing a block while loading changed the interface");
        }
        const Field& number = record.fields[1];
        block.setGrParamValue(prmIndex(block, "Port"), number.kind == Field::Text ? number.text : u"1");
        if (record.saved) {
            const int index = prmIndex(block, "InterfaceData");
            const matrix::unique_dxarray_ptr value = savedValue(record.fields);
            const std::unique_ptr<vnsvDiagnosticImpl> refused(
                block.getDialogInfo()->prmDescs[static_cast<std::size_t>(index)]->setInDx_Impl(&block, index,
                                                                                                 value.get()));
            if (refused != nullptr) {
                // Only a structure of texts is a list value: the file's load ends here.
                if (refused->empty() || refused->items.front().identifier() != "VantricBlock:Foundation:InvListExpr") {
                    fail("the saved value was refused with another diagnostic: " + shown(record));
                }
                if (block.hasLoadedInterfaceData()) {
                    fail("a refused saved value was kept: " + shown(record));
                }
                break;
            }
        }
        try {
            block.vnModelConstructorDoFinishBlock();
            checkEntered(s.ss.graph, block, record);
            continue;
        } catch (const vnsv::except::DiagnosticException&) {
            // Refused with the diagnostic that names why.
        } catch (const boost::bad_lexical_cast&) {
            // A field that is no integer.
        } catch (const std::exception& e) {
            fail(std::string("loading raised ") + e.what() + ": " + shown(record));
        }
        if (snapshot(s.ss.graph) != before) {
            fail("a refused block changed the interface: " + shown(record));
        }
        // A refused block ends the load of its file.
        break;
    }
    return 0;
}

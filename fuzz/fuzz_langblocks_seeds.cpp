// Writes the seeds of the language blocks' fuzz targets into the folder given, made from the texts
// and fields of the blocks' own tests: built with VN_SEED_EVENT_PORTS, the model block's event-port
// texts (fuzz_model_event_ports); otherwise saved interface data of port blocks
// (fuzz_saved_interface_data).

#include "fuzz/FuzzSeedFolder.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void write(const std::filesystem::path& file, const std::string& bytes)
{
    // Binary mode keeps the bytes as given, including zero bytes and line ends.
    std::ofstream(file, std::ios::binary) << bytes;
}

#ifdef VN_SEED_EVENT_PORTS

// One input of fuzz_model_event_ports: the count becomes its first byte, of which the target reads
// the low four bits as the number of input ports. Counts stay within 0 to 15, which also leaves
// bit 7 clear, so the text is read one byte a unit.
struct Seed {
    int ports;
    const char* text;
};

void writeSeeds(const std::filesystem::path& folder)
{
    // The target takes the last input ports as the event ports: 6 ports with the four entries of
    // the first text put the first event port at index 2. The empty text gives an input of the
    // count byte alone.
    const Seed seeds[] = {
        {6, "I:initialize,R:a,R:b,P:D1[0.1 0]"},
        {7, "I:initialize,R:r1,R:r2,T:terminate,P:D1[1 0.5]"},
        {5, "I:initialize,R:r1,R:r2,T:terminate,P:D1[0.1]"},
        {2, "P:D4[2],P:D9[3 1]"},
        {3, "I:x"},
        {3, ""},
        {3, "I:x,R:keep"},
        {1, "P:D1 1]"},
        {1, "P:D1]1["},
        {1, "P:D1[1"},
        {1, "P:D1[x 0]"},
        {1, "P:D1[]"},
        {1, "P:D1[1 0.5s]"},
        {1, "Q:D1[1]"},
        {3, "I:x,R:a,b"},
        {3, "I:x,,R:r"},
    };
    // Files are numbered from text-1 in table order, so a seed inserted in the middle renames
    // those after it.
    int n = 0;
    for (const Seed& seed : seeds) {
        write(folder / ("text-" + std::to_string(++n)), std::string(1, static_cast<char>(seed.ports)) + seed.text);
    }
}

#else

// One block: head byte (1 Outport, 2 a saved value), then the six fields as text.
std::string block(int head, const std::vector<std::string>& fields)
{
    std::string bytes(1, static_cast<char>(head));
    for (const std::string& field : fields) {
        // The length takes one byte, so a field may have at most 255 bytes. An empty field is a
        // single zero byte: head 0 with {"", "4", "", "", "", ""} gives 00 00 01 34 00 00 00 00.
        bytes += static_cast<char>(field.size());
        bytes += field;
    }
    return bytes;
}

// Head bits, combined with |: an Outport with a saved value has head 3.
constexpr int outport = 1;
constexpr int saved = 2;

void writeSeeds(const std::filesystem::path& folder)
{
    // Flag byte 1: the load-order check on.
    const std::string checked(1, '\x01');
    // The count constructor is needed here: a string built from the literal "\x00" would end at
    // the zero byte and be empty.
    const std::string unchecked(1, '\x00');
    // Several neighbours differ in one field only, to reach both sides of a decision: this seed
    // and the next in the fifth field ("3" against "2"), the following two in the name.
    write(folder / "outport-next-block", checked + block(outport | saved, {"0", "1", "busOut", "w", "3", "1"}));
    write(folder / "outport-taken-index", checked + block(outport | saved, {"0", "1", "busOut", "w", "2", "1"}));
    write(folder / "outport-new-port", checked + block(outport | saved, {"0", "2", "busOut2", "w", "1", "1"}));
    write(folder / "outport-existing-name", checked + block(outport | saved, {"0", "2", "busOut", "w", "1", "1"}));
    write(folder / "inport-further-block", checked + block(saved, {"0", "1", "busIn", "c", "3", "1"}));
    write(folder / "inport-new-port-after-last", checked + block(saved, {"0", "3", "p3", "c", "1", "1"}));
    write(folder / "inport-not-composite", checked + block(saved, {"0", "3", "p3", "c", "1", "0"}));
    // Blocks follow each other without a separator; the second head byte comes right after the
    // last field of the first block.
    write(folder / "two-blocks",
          checked + block(saved, {"0", "3", "p3", "a", "1", "1"}) + block(saved, {"0", "3", "p3", "b", "2", "1"}));
    write(folder / "other-version", unchecked + block(outport | saved, {"1", "3", "ctrl", "e", "2", "1"}));
    write(folder / "signed-index", unchecked + block(outport | saved, {"0", "4", "p", "", "-3", "+1"}));
    write(folder / "blank-integer", unchecked + block(outport | saved, {"0", "4", "p", "", "0", " 1"}));
    // One more than 2147483647, the largest signed 32-bit integer.
    write(folder / "too-large", unchecked + block(outport | saved, {"0", "4", "p", "", "0", "2147483648"}));
    write(folder / "version-word", unchecked + block(outport | saved, {"v0", "4", "p", "", "0", "1"}));
    write(folder / "port-zero", unchecked + block(outport | saved, {"0", "0", "p", "", "0", "1"}));
    // Neither block has the saved bit, and the second one has "x" where the others have a number.
    write(folder / "own-number", unchecked + block(0, {"", "4", "", "", "", ""}) + block(outport, {"", "x", "", "", "", ""}));
}

#endif

} // namespace

int main(int argc, char** argv)
{
    // The same call serves both builds; VN_SEED_EVENT_PORTS decides which writeSeeds it names.
    return vnfuzz::runSeedWriter(argc, argv, writeSeeds);
}

/*
 * Carries out run-time block operations on a simulation record: it forwards output calls to the
 * executing block and reads input signals through their raw addresses. The reading methods share
 * one numbering of data types, which also gives the element sizes. A missing signal or address
 * ends each of them early, without an error.
 */
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"

#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

#include <cstring>

vnSimMethods::~vnSimMethods() = default;

void vnSimMethods::output(vnSimBlock_tag* record, int tid) const
{
    // A record without an executing block is skipped silently.
    if (record != nullptr && record->execBlock != nullptr) {
        record->execBlock->Output(tid);
    }
}

void vnSimMethods::disable(vnSimBlock_tag*) const {}
void vnSimMethods::initialize(vnSimBlock_tag*) const {}
void vnSimMethods::resetInitialize(vnSimBlock_tag*) const {}
void vnSimMethods::enable(vnSimBlock_tag*) const {}
void vnSimMethods::notifyEvent(vnSimBlock_tag*) const {}

bool vnSimBlock_tag::LevelResetIsActive(const VNBlock*, int port) const noexcept
{
    const vnSimPortSignal* in = getInputSignal(port);
    if (in == nullptr || in->address == nullptr) {
        return false;
    }
    // The signal's own element size wins; the size derived from its type is used only when none is
    // set.
    const std::size_t size = in->elementSize > 0 ? in->elementSize : vnuDataTypeElementSize(in->dataType);
    const auto* bytes = static_cast<const unsigned char*>(in->address);
    for (std::size_t i = 0; i < size; ++i) {
        // Looks at raw bytes, so one loop serves every type: an int16 of 256 holds the bytes 0 and
        // 1 and counts as active.
        if (bytes[i] != 0) {
            return true;
        }
    }
    return false;
}

void vnSimBlock_tag::ResetPortComputeZcSignalHelper(int port, int, double* values, int dataType) const noexcept
{
    const vnSimPortSignal* in = getInputSignal(port);
    if (values == nullptr || in == nullptr || in->address == nullptr) {
        return;
    }
    const void* e = in->address;
    // The caller's dataType, not the signal's, decides how the bytes are read. Each case copies
    // into a typed local and widens it to double; these codes must stay in step with
    // vnuDataTypeElementSize.
    switch (dataType) {
    case 1: { float v; std::memcpy(&v, e, sizeof v); values[0] = v; break; }
    case 2: { std::int8_t v; std::memcpy(&v, e, sizeof v); values[0] = v; break; }
    case 3: case 8: { std::uint8_t v; std::memcpy(&v, e, sizeof v); values[0] = v; break; }
    case 4: { std::int16_t v; std::memcpy(&v, e, sizeof v); values[0] = v; break; }
    case 5: { std::uint16_t v; std::memcpy(&v, e, sizeof v); values[0] = v; break; }
    case 6: { std::int32_t v; std::memcpy(&v, e, sizeof v); values[0] = v; break; }
    case 7: { std::uint32_t v; std::memcpy(&v, e, sizeof v); values[0] = v; break; }
    default: std::memcpy(values, e, sizeof(double)); break;
    }
}

const vnSimMethods& vnSimMethods::defaultMethods() noexcept
{
    // Built on the first call and shared by all callers, so the reference stays valid until
    // program exit.
    static const vnSimMethods methods;
    return methods;
}

void vnSimBlock_tag::UCopy(const vnSimBlock_tag* source, int port, void* destination, int count, int dataType)
{
    if (source == nullptr || destination == nullptr || count < 1) {
        return;
    }
    const vnSimPortSignal* in = source->getInputSignal(port);
    if (in == nullptr || in->address == nullptr) {
        return;
    }
    // The size follows the dataType argument: 3 elements of type 4 copy 3 * 2 = 6 bytes. Both
    // buffers must hold that many bytes and must not overlap.
    std::memcpy(destination, in->address, static_cast<std::size_t>(count) * vnuDataTypeElementSize(dataType));
}

std::size_t vnuDataTypeElementSize(int dataType) noexcept
{
    switch (dataType) {
    case 1: // single
    case 6: // int32
    case 7: // uint32
        return 4;
    case 2: // int8
    case 3: // uint8
    case 8: // boolean
        return 1;
    case 4: // int16
    case 5: // uint16
        return 2;
    default: // double and everything else
        return 8;
    }
}

#include "platform/connector/common/Base64.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace connector::common {

namespace {

// What the wide steps leave (the ends of a text, its last group, short texts, processors without the
// steps) goes by two small tables: the alphabet and each character's value. Small, so that a request
// that needs a few of their entries brings few cache lines in.
constexpr const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a character outside the alphabet.
constexpr std::uint8_t notADigit = 0x80;

struct Tables {
    std::array<std::uint8_t, 256> value{};
};

const Tables& tables()
{
    static const Tables built = [] {
        Tables t;
        t.value.fill(notADigit);
        for (std::uint8_t value = 0; value < 64; ++value) {
            t.value[static_cast<std::uint8_t>(alphabet[value])] = value;
        }
        return t;
    }();
    return built;
}

// Four values as the group's three bytes, the first byte lowest.
std::uint32_t groupOf(std::uint32_t v0, std::uint32_t v1, std::uint32_t v2, std::uint32_t v3) noexcept
{
    const std::uint32_t bits = v0 << 18 | v1 << 12 | v2 << 6 | v3;
    return (bits >> 16 & 0xff) | (bits & 0xff00) | (bits & 0xff) << 16;
}

void putCharacters(char* out, std::uint32_t bits) noexcept
{
    out[0] = alphabet[bits >> 18 & 63];
    out[1] = alphabet[bits >> 12 & 63];
    out[2] = alphabet[bits >> 6 & 63];
    out[3] = alphabet[bits & 63];
}

[[noreturn]] void invalidText()
{
    throw std::invalid_argument("Invalid base64 text.");
}

void putGroup(std::uint8_t* out, std::uint32_t group, std::size_t bytes)
{
    out[0] = static_cast<std::uint8_t>(group);
    if (bytes > 1) {
        out[1] = static_cast<std::uint8_t>(group >> 8);
    }
    if (bytes > 2) {
        out[2] = static_cast<std::uint8_t>(group >> 16);
    }
}

// The key repeated over the data from its phase, laid out for whole steps: the byte for position p
// (counted from the first byte encoded or decoded) is at(o)[0] for any offset o that p mod key size
// is, and the bytes after it follow. A wide step of 24 or 48 bytes keeps its offset modulo a period
// that is a whole number both of key sizes and of either step, the least one (see MaskCursor): 48
// bytes for a 12-byte key, so the table a body's steps read stays a few cache lines. It finds the
// four bytes before it at lead(o). So every step reads its mask straight from one table, without a
// look-up per byte.
class Mask {
public:
    // For size bytes: a shorter text needs less of the period laid out.
    Mask(const XorKey& key, std::size_t size) : keySize(key.size), period(periodFor(key.size))
    {
        const std::size_t length = lead4 + std::min(period, size) + stepRoom;
        // The key is laid out once whole, also when the text is shorter than it.
        const std::size_t room = std::max(length, keySize);
        if (room > inline_.size()) {
            heap.resize(room);
            table = heap.data();
        }
        // The key byte four before the phase's, without a division where the phase lies in the key
        // and the key is longer than the lead (every pairing key, at the phases the codec uses).
        const std::size_t phase = key.phase < keySize ? key.phase : key.phase % keySize;
        const std::size_t from = keySize < lead4 ? (phase + 4 * keySize - lead4) % keySize
                                 : phase >= lead4 ? phase - lead4
                                                  : phase + keySize - lead4;
        std::memcpy(table, key.bytes + from, keySize - from);
        std::memcpy(table + keySize - from, key.bytes, from);
        for (std::size_t filled = keySize; filled < length; filled *= 2) {
            std::memcpy(table + filled, table, std::min(filled, length - filled));
        }
    }
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    const std::uint8_t* lead(std::size_t offset) const noexcept { return table + offset; }
    std::size_t periodBytes() const noexcept { return period; }
    const std::uint8_t* at(std::size_t offset) const noexcept { return table + lead4 + offset; }
    // The offset of a byte position, and of the position count bytes after the one at offset.
    std::size_t phaseOf(std::size_t position) const noexcept { return position % keySize; }
    std::size_t step(std::size_t offset, std::size_t count) const noexcept
    {
        offset += count;
        while (offset >= keySize) {
            offset -= keySize;
        }
        return offset;
    }

    static constexpr std::size_t lead4 = 4;

private:
    static constexpr std::size_t stepRoom = 64;

    // lcm(48, size), looked up for the sizes keys have: computing it costs divisions at every
    // conversion.
    static std::size_t periodFor(std::size_t size)
    {
        static constexpr auto periods = [] {
            std::array<std::uint16_t, 65> built{};
            for (std::size_t k = 1; k < built.size(); ++k) {
                built[k] = static_cast<std::uint16_t>(std::lcm(std::size_t{48}, k));
            }
            return built;
        }();
        return size < periods.size() ? periods[size] : std::lcm(std::size_t{48}, size);
    }

    std::size_t keySize;
    std::size_t period;
    // Keys of up to 32 bytes (every pairing key) need no heap.
    std::array<std::uint8_t, lead4 + 48 * 32 + stepRoom> inline_;
    std::vector<std::uint8_t> heap;
    std::uint8_t* table = inline_.data();
};

// A step loop's own copy of where it is in the mask: kept in registers, where the mask itself, which
// the loop's stores might alias for all the compiler knows, would be read again at every step.
struct MaskCursor {
    const std::uint8_t* table = nullptr;
    std::size_t period = 0;
    std::size_t offset = 0;

    MaskCursor(const Mask* mask, std::size_t at) noexcept
    {
        if (mask != nullptr) {
            table = mask->lead(0);
            period = mask->periodBytes();
            offset = at;
        }
    }
    const std::uint8_t* lead() const noexcept { return table + offset; }
    const std::uint8_t* here() const noexcept { return table + Mask::lead4 + offset; }
    void advance(std::size_t stepBytes) noexcept
    {
        offset += stepBytes;
        if (offset >= period) {
            offset -= period;
        }
    }
};

// The widest steps the conversions may take (see limitBase64Steps).
std::atomic<int> widestSteps{2};

#if defined(__x86_64__)

// Where the processor has AVX2, 24 bytes become 32 characters, and back, per step: the
// look-ups by nibble of Muła and Lemire's method. What the steps leave (the end, and any group
// with a character outside the alphabet) goes by the tables, which also find every fault.
bool haveAvx2()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available && widestSteps.load(std::memory_order_relaxed) >= 1;
}

__attribute__((target("avx2"))) __m256i encodeStep(__m256i input)
{
    // Each group of three bytes into four 6-bit values, one per byte.
    const __m256i spread = _mm256_shuffle_epi8(
        input, _mm256_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1, 14, 15, 13, 14, 11, 12, 10, 11, 8, 9,
                               7, 8, 5, 6, 4, 5));
    const __m256i high = _mm256_mulhi_epu16(_mm256_and_si256(spread, _mm256_set1_epi32(0x0fc0fc00)),
                                            _mm256_set1_epi32(0x04000040));
    const __m256i low = _mm256_mullo_epi16(_mm256_and_si256(spread, _mm256_set1_epi32(0x003f03f0)),
                                           _mm256_set1_epi32(0x01000010));
    const __m256i values = _mm256_or_si256(high, low);
    // Each value to its character: the offset of its range of the alphabet.
    const __m256i offsets = _mm256_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0, 65, 71, -4,
                                             -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
    __m256i range = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
    range = _mm256_sub_epi8(range, _mm256_cmpgt_epi8(values, _mm256_set1_epi8(25)));
    return _mm256_add_epi8(values, _mm256_shuffle_epi8(offsets, range));
}

// Encodes whole steps of 24 bytes while 32 can be read; returns the bytes taken. Each step's 32
// bytes are combined with the mask's 32 at the same positions (the mask's four-byte lead covers the
// four bytes each step reads before its own).
template <bool Masked>
__attribute__((target("avx2"))) std::size_t encodeSteps(const std::uint8_t* in, std::size_t size, char* out,
                                                        const Mask* mask, std::size_t at)
{
    if (size < 32) {
        return 0;
    }
    // Each step reads from four bytes before its own; the first has none there.
    alignas(32) std::uint8_t first[32] = {};
    std::memcpy(first + 4, in, 28);
    __m256i input = _mm256_load_si256(reinterpret_cast<const __m256i*>(first));
    std::size_t done = 0;
    MaskCursor cursor(mask, at);
    while (true) {
        if constexpr (Masked) {
            input = _mm256_xor_si256(input, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cursor.lead())));
            cursor.advance(24);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), encodeStep(input));
        done += 24;
        out += 32;
        if (size - done < 32) {
            return done;
        }
        input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done - 4));
    }
}

// Decodes steps of 32 characters while at least 48 are left (so that the last group and room for
// the 32 bytes each step stores stay), up to the first step with a character outside the alphabet;
// returns the characters taken. Each step's bytes are read before they are stored, so out may be
// in itself or lie before it.
template <bool Masked>
__attribute__((target("avx2"))) std::size_t decodeSteps(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                                                        const Mask* mask, std::size_t at)
{
    const __m256i lowLookup = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                                               0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                               0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i highLookup = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                                0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                                0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i shifts = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4, -65,
                                            -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i slash = _mm256_set1_epi8(0x2f);
    std::size_t done = 0;
    MaskCursor cursor(mask, at);
    while (size - done >= 48) {
        __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done));
        const __m256i lowNibbles = _mm256_and_si256(text, slash);
        const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(text, 4), slash);
        const __m256i low = _mm256_shuffle_epi8(lowLookup, lowNibbles);
        const __m256i high = _mm256_shuffle_epi8(highLookup, highNibbles);
        if (!_mm256_testz_si256(low, high)) {
            break;
        }
        const __m256i isSlash = _mm256_cmpeq_epi8(text, slash);
        text = _mm256_add_epi8(text, _mm256_shuffle_epi8(shifts, _mm256_add_epi8(isSlash, highNibbles)));
        // Four 6-bit values to three bytes, first byte first.
        const __m256i pairs = _mm256_maddubs_epi16(text, _mm256_set1_epi32(0x01400140));
        __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        groups = _mm256_shuffle_epi8(groups, _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2,
                                                              1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
        groups = _mm256_permutevar8x32_epi32(groups, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
        if constexpr (Masked) {
            groups = _mm256_xor_si256(groups, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cursor.here())));
            cursor.advance(24);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), groups);
        done += 32;
        out += 24;
    }
    return done;
}

// Where the processor also has AVX-512 with byte permutes (VBMI), 48 bytes become 64 characters, and
// back, per step: the permute-and-multishift method of Muła and Lemire, its tables built from the
// alphabet. What the steps leave goes by the AVX2 steps and the tables, as above.
bool haveVbmi()
{
    static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi");
    return available && widestSteps.load(std::memory_order_relaxed) >= 2;
}

struct WideTables {
    // Each group's three bytes b0 b1 b2 spread to b1 b0 b2 b1, so that one 64-bit multishift finds
    // the four 6-bit values at fixed bit offsets.
    alignas(64) std::uint8_t spread[64];
    alignas(64) std::uint8_t letters[64];
    // Character (low seven bits) to its value; 0x80 for a character outside the alphabet.
    alignas(64) std::uint8_t values[128];
    // The three bytes of each 32-bit group, first byte first, packed into 48.
    alignas(64) std::uint8_t pack[64];
};

const WideTables& wideTables()
{
    static const WideTables built = [] {
        WideTables t{};
        for (std::size_t g = 0; g < 16; ++g) {
            const auto b = static_cast<std::uint8_t>(3 * g);
            t.spread[4 * g] = static_cast<std::uint8_t>(b + 1);
            t.spread[4 * g + 1] = b;
            t.spread[4 * g + 2] = static_cast<std::uint8_t>(b + 2);
            t.spread[4 * g + 3] = static_cast<std::uint8_t>(b + 1);
            t.pack[3 * g] = static_cast<std::uint8_t>(4 * g + 2);
            t.pack[3 * g + 1] = static_cast<std::uint8_t>(4 * g + 1);
            t.pack[3 * g + 2] = static_cast<std::uint8_t>(4 * g);
        }
        std::memset(t.values, 0x80, sizeof t.values);
        for (std::uint8_t value = 0; value < 64; ++value) {
            t.letters[value] = static_cast<std::uint8_t>(alphabet[value]);
            t.values[static_cast<std::uint8_t>(alphabet[value])] = value;
        }
        return t;
    }();
    return built;
}

constexpr __mmask64 first48 = 0x0000ffffffffffffull;
// The zero-masked forms with every lane kept: g++ 12 takes the plain forms' undefined source for an
// uninitialised value.
constexpr __mmask64 all64 = ~__mmask64{0};

// The tables of the wide steps in registers, loaded once per conversion: the steps' stores might
// alias the tables for all the compiler knows, so it would load them again at every step.
struct EncodeRegisters {
    __m512i spread;
    __m512i letters;
};

struct DecodeRegisters {
    __m512i lowValues;
    __m512i highValues;
    __m512i pack;
};

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline EncodeRegisters encodeRegisters()
{
    const WideTables& t = wideTables();
    return {_mm512_load_si512(t.spread), _mm512_load_si512(t.letters)};
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline DecodeRegisters decodeRegisters()
{
    const WideTables& t = wideTables();
    return {_mm512_load_si512(t.values), _mm512_load_si512(t.values + 64), _mm512_load_si512(t.pack)};
}

// One step of 48 bytes (in the low 48 lanes) to its 64 characters.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i encodeWideStep(__m512i input,
                                                                                     const EncodeRegisters& r)
{
    // Per 64-bit lane: the bit offsets of the eight values of its two groups.
    const __m512i shifts = _mm512_set1_epi64(0x3036242a1016040aLL);
    const __m512i values =
        _mm512_maskz_multishift_epi64_epi8(all64, shifts, _mm512_maskz_permutexvar_epi8(all64, r.spread, input));
    return _mm512_maskz_permutexvar_epi8(all64, values, r.letters);
}

// One step of 64 characters to its 48 bytes (in the low 48 lanes); fault has a bit set for each
// character outside the alphabet (also one of 128 or more).
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i
decodeWideStep(__m512i text, const DecodeRegisters& r, __mmask64& fault)
{
    const __m512i values = _mm512_permutex2var_epi8(r.lowValues, text, r.highValues);
    // A character of 128 or more, or one outside the alphabet, has its top bit in one of the two.
    fault = _mm512_movepi8_mask(_mm512_or_si512(values, text));
    const __m512i pairs = _mm512_maddubs_epi16(values, _mm512_set1_epi32(0x01400140));
    const __m512i groups = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
    return _mm512_maskz_permutexvar_epi8(all64, r.pack, groups);
}

// The first count lanes.
inline std::uint64_t firstLanes(std::size_t count) noexcept
{
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Encodes whole steps of 48 bytes; returns the bytes taken. Reads and writes nothing outside the
// steps.
template <bool Masked>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t
encodeWideSteps(const std::uint8_t* in, std::size_t size, char* out, const Mask* mask, std::size_t& at)
{
    const EncodeRegisters r = encodeRegisters();
    std::size_t done = 0;
    MaskCursor cursor(mask, at);
    // Masked loads (which read nothing past the step's 48 bytes) only where 64 cannot be read: they
    // cost more than plain ones.
    for (; size - done >= 48; done += 48, out += 64) {
        __m512i input =
            size - done >= 64 ? _mm512_loadu_si512(in + done) : _mm512_maskz_loadu_epi8(first48, in + done);
        if constexpr (Masked) {
            input = _mm512_xor_si512(input, _mm512_loadu_si512(cursor.here()));
            cursor.advance(48);
        }
        _mm512_storeu_si512(out, encodeWideStep(input, r));
    }
    at = cursor.offset;
    return done;
}

// Encodes the whole groups the steps leave, fewer than 48 bytes (size a multiple of three), as one
// step more: the ends of a text would otherwise go group by group through the tables. Reads and
// writes nothing outside them.
template <bool Masked>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
encodeWideRest(const std::uint8_t* in, std::size_t size, char* out, const Mask* mask, std::size_t& at)
{
    __m512i input = _mm512_maskz_loadu_epi8(firstLanes(size), in);
    if constexpr (Masked) {
        MaskCursor cursor(mask, at);
        input = _mm512_xor_si512(input, _mm512_loadu_si512(cursor.here()));
        cursor.advance(size);
        at = cursor.offset;
    }
    _mm512_mask_storeu_epi8(out, firstLanes(size / 3 * 4), encodeWideStep(input, encodeRegisters()));
}

// Decodes steps of 64 characters while more than 64 are left (the last group, with its padding,
// stays for the tables), up to the first step with a character outside the alphabet; returns the
// characters taken. Stores only the 48 bytes of each step.
template <bool Masked>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t
decodeWideSteps(const std::uint8_t* in, std::size_t size, std::uint8_t* out, const Mask* mask, std::size_t& at)
{
    const DecodeRegisters r = decodeRegisters();
    std::size_t done = 0;
    MaskCursor cursor(mask, at);
    // Two steps at a time while both have room for stores of all 64 bytes: the second step's work
    // overlaps the first's, and the two share one look for a fault. A fault in either stores nothing
    // of the pair; the single steps below then take the first again and stop where it lies.
    while (size - done >= 64 + 88) {
        __mmask64 fault = 0;
        __mmask64 secondFault = 0;
        __m512i bytes = decodeWideStep(_mm512_loadu_si512(in + done), r, fault);
        __m512i second = decodeWideStep(_mm512_loadu_si512(in + done + 64), r, secondFault);
        if ((fault | secondFault) != 0) {
            break;
        }
        if constexpr (Masked) {
            bytes = _mm512_xor_si512(bytes, _mm512_loadu_si512(cursor.here()));
            cursor.advance(48);
            second = _mm512_xor_si512(second, _mm512_loadu_si512(cursor.here()));
            cursor.advance(48);
        }
        _mm512_storeu_si512(out, bytes);
        _mm512_storeu_si512(out + 48, second);
        done += 128;
        out += 96;
    }
    // Stores of all 64 bytes while the output has room for them (88 characters decode to at least
    // 64 bytes), masked ones, which cost more, after that.
    while (size - done > 64) {
        __mmask64 fault = 0;
        __m512i bytes = decodeWideStep(_mm512_loadu_si512(in + done), r, fault);
        if (fault != 0) {
            break;
        }
        if constexpr (Masked) {
            bytes = _mm512_xor_si512(bytes, _mm512_loadu_si512(cursor.here()));
            cursor.advance(48);
        }
        if (size - done >= 88) {
            _mm512_storeu_si512(out, bytes);
        } else {
            _mm512_mask_storeu_epi8(out, first48, bytes);
        }
        done += 64;
        out += 48;
    }
    at = cursor.offset;
    return done;
}

// Decodes whole groups of at most 64 characters (size a multiple of four, no padding among them) as
// one step, as the steps above leave them before a text's last group; false, having stored nothing,
// where one is outside the alphabet (the tables then find it). Reads and writes nothing outside them.
template <bool Masked>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) bool
decodeWideRest(const std::uint8_t* in, std::size_t size, std::uint8_t* out, const Mask* mask, std::size_t& at)
{
    const __mmask64 lanes = firstLanes(size);
    __mmask64 fault = 0;
    __m512i bytes = decodeWideStep(_mm512_maskz_loadu_epi8(lanes, in), decodeRegisters(), fault);
    if ((fault & lanes) != 0) {
        return false;
    }
    if constexpr (Masked) {
        MaskCursor cursor(mask, at);
        bytes = _mm512_xor_si512(bytes, _mm512_loadu_si512(cursor.here()));
        cursor.advance(size / 4 * 3);
        at = cursor.offset;
    }
    _mm512_mask_storeu_epi8(out, firstLanes(size / 4 * 3), bytes);
    return true;
}

#endif

// position: where in the key's stream the first byte lies (the count of bytes combined before it).
template <bool Masked>
void encodeMasked(const std::uint8_t* in, std::size_t size, DataBuffer& text, const Mask* mask,
                  std::size_t position = 0)
{
    if (size == 0) {
        return;
    }
    const std::size_t length = (size + 2) / 3 * 4;
    text.reserve(text.size() + length);
    char* out = reinterpret_cast<char*>(text.extend(length));
    std::size_t i = 0;
#if defined(__x86_64__)
    std::size_t at = Masked && position != 0 ? mask->phaseOf(position) : 0;
    if (haveVbmi()) {
        i = encodeWideSteps<Masked>(in, size, out, mask, at);
        out += i / 3 * 4;
        const std::size_t rest = (size - i) / 3 * 3;
        if (rest > 0) {
            encodeWideRest<Masked>(in + i, rest, out, mask, at);
            i += rest;
            out += rest / 3 * 4;
        }
    }
    if (haveAvx2()) {
        const std::size_t taken = encodeSteps<Masked>(in + i, size - i, out, mask, at);
        i += taken;
        out += taken / 3 * 4;
    }
#endif
    std::size_t r = Masked ? mask->phaseOf(position + i) : 0;
    const auto byte = [&](std::size_t k) -> std::uint32_t {
        if constexpr (Masked) {
            return static_cast<std::uint8_t>(in[k] ^ mask->at(r)[k - i]);
        } else {
            return in[k];
        }
    };
    for (; i + 3 <= size; i += 3, out += 4) {
        putCharacters(out, (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2));
        if constexpr (Masked) {
            r = mask->step(r, 3);
        }
    }
    if (i < size) {
        putCharacters(out, (byte(i) << 16) | (i + 1 < size ? byte(i + 1) << 8 : 0));
        if (i + 1 == size) {
            out[2] = '=';
        }
        out[3] = '=';
    }
}

template <bool Masked>
std::size_t decodeMasked(const std::uint8_t* in, std::size_t size, std::uint8_t* out, bool last, const Mask* mask,
                         std::size_t position = 0)
{
    if (size == 0) {
        return 0;
    }
    if (size % 4 != 0) {
        invalidText();
    }
    const Tables& t = tables();
    const std::size_t padding = !last || in[size - 1] != '=' ? 0 : in[size - 2] == '=' ? 2 : 1;
    const std::size_t groups = size / 4;
    const std::size_t written = groups * 3 - padding;

    // Every group but the last has four digits: "=" is outside the alphabet there.
    std::uint32_t seen = 0;
    std::size_t g = 0;
#if defined(__x86_64__)
    std::size_t at = Masked && position != 0 ? mask->phaseOf(position) : 0;
    if (haveVbmi()) {
        const std::size_t taken = decodeWideSteps<Masked>(in, size, out, mask, at);
        g = taken / 4;
        in += taken;
        out += taken / 4 * 3;
        const std::size_t rest = (last ? groups - 1 : groups) - g;
        if (rest > 0 && rest <= 16 && decodeWideRest<Masked>(in, rest * 4, out, mask, at)) {
            g += rest;
            in += rest * 4;
            out += rest * 3;
        }
    }
    if (haveAvx2()) {
        const std::size_t taken = decodeSteps<Masked>(in, size - g * 4, out, mask, at);
        g += taken / 4;
        in += taken;
        out += taken / 4 * 3;
    }
#endif
    std::size_t r = Masked ? mask->phaseOf(position + g * 3) : 0;
    const auto put = [&](std::uint32_t group, std::size_t bytes) {
        if constexpr (Masked) {
            const std::uint8_t* m = mask->at(r);
            group ^= std::uint32_t{m[0]} | std::uint32_t{m[1]} << 8 | std::uint32_t{m[2]} << 16;
            r = mask->step(r, 3);
        }
        putGroup(out, group, bytes);
    };
    const std::size_t whole = last ? groups - 1 : groups;
    const auto& value = t.value;
    for (; g < whole; ++g, in += 4, out += 3) {
        const std::uint32_t v0 = value[in[0]], v1 = value[in[1]], v2 = value[in[2]], v3 = value[in[3]];
        seen |= v0 | v1 | v2 | v3;
        put(groupOf(v0, v1, v2, v3), 3);
    }
    if (last) {
        // The last group: the characters under the padding are not digits, and the bits of its last
        // digit that no byte takes must be zero, so that each text has one spelling only.
        const std::uint32_t v0 = value[in[0]], v1 = value[in[1]];
        const std::uint32_t v2 = padding < 2 ? value[in[2]] : 0;
        const std::uint32_t v3 = padding < 1 ? value[in[3]] : 0;
        seen |= v0 | v1 | v2 | v3;
        const std::uint32_t group = groupOf(v0, v1, v2, v3);
        if ((padding == 1 && (group >> 16 & 0xff) != 0) || (padding == 2 && (group >> 8 & 0xff) != 0)) {
            invalidText();
        }
        put(group, 3 - padding);
    }
    if ((seen & notADigit) != 0) {
        invalidText();
    }
    return written;
}

} // namespace

int limitBase64Steps(int widest)
{
    return widestSteps.exchange(widest);
}

void base64append(const std::uint8_t* in, std::size_t size, DataBuffer& text)
{
    encodeMasked<false>(in, size, text, nullptr);
}

void base64append(const std::uint8_t* in, std::size_t size, DataBuffer& text, const XorKey& key)
{
    if (key.size == 0) {
        return encodeMasked<false>(in, size, text, nullptr);
    }
    const Mask mask(key, size);
    encodeMasked<true>(in, size, text, &mask);
}

void base64append(const std::uint8_t* head, std::size_t headSize, const std::uint8_t* body, std::size_t bodySize,
                  DataBuffer& text, const XorKey& key)
{
    if (key.size == 0) {
        encodeMasked<false>(head, headSize, text, nullptr);
        return encodeMasked<false>(body, bodySize, text, nullptr);
    }
    const Mask mask(key, headSize + bodySize);
    encodeMasked<true>(head, headSize, text, &mask);
    encodeMasked<true>(body, bodySize, text, &mask, headSize);
}

DataBuffer base64encode(const DataBuffer& content)
{
    DataBuffer text;
    base64append(content.data(), content.size(), text);
    return text;
}

std::size_t base64decodedSize(const std::uint8_t* text, std::size_t size)
{
    if (size % 4 != 0) {
        invalidText();
    }
    if (size == 0) {
        return 0;
    }
    const std::size_t padding = text[size - 1] != '=' ? 0 : text[size - 2] == '=' ? 2 : 1;
    return size / 4 * 3 - padding;
}

std::size_t base64decode(const std::uint8_t* text, std::size_t size, std::uint8_t* out, const XorKey& key, bool last)
{
    if (key.size == 0) {
        return decodeMasked<false>(text, size, out, last, nullptr);
    }
    const Mask mask(key, size);
    return decodeMasked<true>(text, size, out, last, &mask);
}

std::size_t base64decode(const std::uint8_t* text, std::size_t headSize, std::size_t size, std::uint8_t* headOut,
                         std::uint8_t* bodyOut, const XorKey& key)
{
    if (headSize % 4 != 0 || headSize > size) {
        invalidText();
    }
    if (key.size == 0) {
        decodeMasked<false>(text, headSize, headOut, false, nullptr);
        return decodeMasked<false>(text + headSize, size - headSize, bodyOut, true, nullptr);
    }
    const std::size_t headBytes = headSize / 4 * 3;
    const Mask mask(key, headBytes + (size - headSize) / 4 * 3);
    decodeMasked<true>(text, headSize, headOut, false, &mask);
    return decodeMasked<true>(text + headSize, size - headSize, bodyOut, true, &mask, headBytes);
}

DataBuffer base64decode(const DataBuffer& text)
{
    if (text.empty()) {
        return DataBuffer();
    }
    const std::size_t size = base64decodedSize(text.data(), text.size());
    DataBuffer bytes;
    bytes.reserve(size);
    decodeMasked<false>(text.data(), text.size(), bytes.extend(size), true, nullptr);
    return bytes;
}

} // namespace connector::common

/*
 * Compares the checksum record with known MD5 digests and with a second record fed the same bytes.
 * Reading the value also resets the digest, so one record can serve several sums in a row, while
 * the log of details lives on until it is cleared separately.
 */
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The MD5 digest as four little-endian words of its 16 bytes, from the digest's hex text.
vnChecksumValue fromHex(const std::string& hex)
{
    vnChecksumValue v;
    for (std::size_t byte = 0; byte < 16; ++byte) {
        const auto b = static_cast<std::uint32_t>(std::stoul(hex.substr(byte * 2, 2), nullptr, 16));
        // Byte 5, for example, goes into word 1 shifted left by 8 bits. The OR relies on the words
        // starting at zero.
        v.words[byte / 4] |= b << (8 * (byte % 4));
    }
    return v;
}

TEST(ChecksumRecord, TheValueIsTheMd5OfWhatWasAddedAndTheRecordStartsAgain)
{
    ut_md5ChecksumRec rec;
    EXPECT_EQ(rec.getValueAndReset(), fromHex("d41d8cd98f00b204e9800998ecf8427e")); // nothing
    // Splitting the input makes no difference: "ab" then "c" gives the digest of "abc".
    rec.addn("ab", 2);
    rec.addn("c", 1);
    EXPECT_EQ(rec.getValueAndReset(), fromHex("900150983cd24fb0d6963f7d28e17f72")); // "abc"
    EXPECT_EQ(rec.getValueAndReset(), fromHex("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(ChecksumRecord, TextGoesInAsTwoBytesPerCodeUnit)
{
    ut_md5ChecksumRec text;
    text.addText(u"ab");
    ut_md5ChecksumRec bytes;
    // The low byte of each unit comes first. The length is passed explicitly because the bytes
    // contain zeros.
    bytes.addn("a\0b\0", 4);
    EXPECT_EQ(text.getValueAndReset(), bytes.getValueAndReset());
}

TEST(ChecksumRecord, DetailsAreKeptUntilCleared)
{
    ut_md5ChecksumRec rec;
    rec.addDetail("port 1");
    rec.getValueAndReset();
    // Reading the value left the detail in place.
    EXPECT_EQ(rec.getDetails(), std::vector<std::string>{"port 1"});
    rec.clearDetails();
    EXPECT_TRUE(rec.getDetails().empty());
}

} // namespace

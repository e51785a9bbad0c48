#pragma once
// Builds ZIP archives byte by byte, so that tests can make archives no well-behaved writer makes:
// entry names with "..", leading "/" or backslashes, repeated names, symbolic links, stated sizes
// that the data does not have. Entries are stored as given (method and data as they appear in the
// archive); sizes above 4 GiB are stated through the ZIP64 extra field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vntest::rawzip {

struct Entry {
    Entry(std::string name, std::string data, std::uint16_t method = 0,
          std::optional<std::uint64_t> statedSize = std::nullopt, std::uint32_t unixMode = 0100644)
        : name(std::move(name)), data(std::move(data)), method(method), statedSize(statedSize), unixMode(unixMode)
    {
    }

    std::string name;
    std::string data;                        // the bytes as stored
    std::uint16_t method = 0;                // 0 stored, 8 deflated
    std::optional<std::uint64_t> statedSize; // the uncompressed size to state (default: the data's)
    std::uint32_t unixMode = 0100644;        // file kind and permission bits
};

inline std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

namespace detail {

inline void put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

inline void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline void put64(std::string& out, std::uint64_t v)
{
    put32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

} // namespace detail

inline std::string build(const std::vector<Entry>& entries)
{
    using namespace detail;
    std::string out;
    std::string central;
    for (const Entry& e : entries) {
        const std::uint64_t size = e.statedSize.value_or(e.data.size());
        const bool zip64 = size > 0xFFFFFFFEu;
        const std::uint32_t crc = crc32(e.data);
        std::string extra;
        if (zip64) {
            put16(extra, 0x0001);
            put16(extra, 16);
            put64(extra, size);
            put64(extra, e.data.size());
        }
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t needed = zip64 ? 45 : 20;
        put32(out, 0x04034b50);
        put16(out, needed);
        put16(out, 0x0800);
        put16(out, e.method);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.data.size()));
        put32(out, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(size));
        put16(out, static_cast<std::uint32_t>(e.name.size()));
        put16(out, static_cast<std::uint32_t>(extra.size()));
        out += e.name;
        out += extra;
        out += e.data;

        put32(central, 0x02014b50);
        put16(central, (3u << 8) | 63u);
        put16(central, needed);
        put16(central, 0x0800);
        put16(central, e.method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.data.size()));
        put32(central, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(size));
        put16(central, static_cast<std::uint32_t>(e.name.size()));
        put16(central, static_cast<std::uint32_t>(extra.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, e.unixMode << 16);
        put32(central, offset);
        central += e.name;
        central += extra;
    }
    const std::uint32_t centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

// A content-type map that gives every ".xml", ".bin" and ".rels" entry a type.
inline std::string contentTypes()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
           R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
           R"(<Default Extension="xml" ContentType="application/xml"/>)"
           R"(<Default Extension="bin" ContentType="application/octet-stream"/>)"
           R"(</Types>)";
}

// Package relationships: (identifier, type, target) each.
inline std::string relationships(const std::vector<std::vector<std::string>>& rows)
{
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const auto& row : rows) {
        xml += R"(<Relationship Id=")" + row.at(0) + R"(" Type=")" + row.at(1) + R"(" Target=")" + row.at(2) + R"("/>)";
    }
    return xml + "</Relationships>";
}

} // namespace vntest::rawzip

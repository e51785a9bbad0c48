#pragma once
// A part of a package: a named byte stream with a content type.
//
// A part read from a package streams its bytes from the container each time its input stream is
// asked for. A part created in this session collects what is written to its output stream and is
// stored when the package closes; parts read from a package cannot be rewritten (delete the part and
// create it again).

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/opc/ContentType.hpp"
#include "platform/modeling/opc/OpcTypes.hpp"
#include "platform/modeling/opc/PartName.hpp"
#include "platform/modeling/opc/URI.hpp"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace opc::interfaces {
class IPhysicalPackage;
}

namespace opc::model {

// How a new part is stored, and how many bytes it is expected to hold (0: not known).
struct VN_EXPORT StandardPartInfo {
    StandardPartInfo(interfaces::CompressionType compression, std::uint64_t sizeHint)
        : compression(compression), sizeHint(sizeHint)
    {
    }
    interfaces::CompressionType compression;
    std::uint64_t sizeHint;
};

class VN_EXPORT Part {
public:
    ~Part();
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    const PartName& getName() const noexcept { return mName; }
    const ContentType& getContentType() const noexcept { return mContentType; }
    URI getURI() const { return mName.getURI(); }
    interfaces::CompressionType getCompressionType() const noexcept { return mCompression; }
    bool isNew() const noexcept { return mPhysical == nullptr; }

    // A new stream over the part's bytes from the start. Reading errors throw opc::Exception.
    std::unique_ptr<std::istream> getInputStream() const;
    // The stream that fills a new part; throws opc::Exception for a part read from the package.
    std::ostream& getOutputStream();
    // Room for that many bytes of a new part, when its size is known before it is written.
    void reserve(std::uint64_t bytes);

    // The bytes of a new part (what the package stores at close).
    const std::string& getBytes() const noexcept { return mBytes; }
    // How many bytes reading the part gives: the size its package entry states (reading stops with
    // opc::Exception where the entry's bytes do not agree with it), or a new part's bytes so far.
    std::uint64_t getSize() const noexcept { return mPhysical == nullptr ? mBytes.size() : mStatedSize; }

private:
    friend class Package;
    Part(PartName name, ContentType contentType, interfaces::CompressionType compression,
         const interfaces::IPhysicalPackage* physical, std::string entry);

    class AppendBuffer;

    PartName mName;
    ContentType mContentType;
    interfaces::CompressionType mCompression;
    const interfaces::IPhysicalPackage* mPhysical; // null for a new part
    std::string mEntry;
    std::uint64_t mStatedSize = 0;
    std::string mBytes;
    std::unique_ptr<AppendBuffer> mOutBuffer;
    std::unique_ptr<std::ostream> mOut;
};

} // namespace opc::model

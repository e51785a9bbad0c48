#pragma once
// The current-folder-browser record of an artefact cache package: which releases and platforms the
// package holds artefacts for, written as the part "/info/currentFolderBrowser.xml".
//
// The record is a struct array with one element per release and platform: "Release" and "Platform"
// (text), "SIM" and "rapid" (logical scalars).

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace opc::model {
class Part;
}

namespace mdlref {

class VN_EXPORT PackagedModelCurrentFolderBrowser {
public:
    // Keeps a shared copy of the array; a copy that cannot be made raises fl::except::bad_alloc.
    explicit PackagedModelCurrentFolderBrowser(const dxArray* releases);
    ~PackagedModelCurrentFolderBrowser();
    PackagedModelCurrentFolderBrowser(const PackagedModelCurrentFolderBrowser&) = delete;
    PackagedModelCurrentFolderBrowser& operator=(const PackagedModelCurrentFolderBrowser&) = delete;

    // Writes the record's XML document into the (new) part.
    void writePart(opc::model::Part& part) const;
    // Appends the "Release" group of element `index` to the root.
    void createReleaseGroup(xercesc::DOMDocument& document, xercesc::DOMElement& root, std::size_t index) const;

private:
    matrix::unique_dxarray_ptr releases;
};

} // namespace mdlref

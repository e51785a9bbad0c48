/*
 * Moves a whole part between a string and a package in one call to the writer or reader, with
 * reads capped at 268,435,456 bytes (256 << 20).
 */
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"

#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"

namespace vnsPackageHelper {

void writer::partFromString(vnsPackageWriter& writer, const vnsPartDefinition& definition, const std::string& text)
{
    writer.writePart(definition, text);
}

std::string reader::partToString(const vnsPackageReader& reader, const vnsvString& partName)
{
    return reader.readPart(partName, kMaxPartBytes);
}

} // namespace vnsPackageHelper

// The normal-mode record of a diagram: the visibility setting and callback are kept as copies, the
// instance block path only when it is a block-path object.

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/dxruntime/dxo/BlockPathClass.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;

Owned pathObject(const char* path)
{
    Owned cell(dxCreateCellMatrix(1, 1));
    dxSetCell(cell.get(), 0, dxCreateString(path));
    return Owned(dxo::blockpath::construct(cell.get()));
}

TEST(vnBlockDiagramModelRefTest, SettingsAreCopiesAndClearedByNull)
{
    VNRootBD bd(u"nmRecord");
    vnBlockDiagramModelRef& record = vnBlockDiagramModelRef::get(&bd);
    EXPECT_EQ(&record, &vnBlockDiagramModelRef::get(&bd));
    EXPECT_EQ(record.getNormalModeVisibility(&bd), nullptr);
    {
        Owned setting = pathObject("nmRecord/A");
        record.setNormalModeVisibility(setting.get(), &bd);
        Owned callback(dxCreateString("cb()"));
        record.setNormalModeCallback(callback.get());
    }
    EXPECT_EQ(dxo::blockpath::paths(record.getNormalModeVisibility(&bd)), (std::vector<std::u16string>{u"nmRecord/A"}));
    EXPECT_EQ(dxArrayToStdString(record.getNormalModeCallback().get()), "cb()");
    record.setNormalModeVisibility(nullptr, &bd);
    record.setNormalModeCallback(nullptr);
    EXPECT_EQ(record.getNormalModeVisibility(&bd), nullptr);
    EXPECT_EQ(record.getNormalModeCallback(), nullptr);
}

TEST(vnBlockDiagramModelRefTest, OnlyABlockPathObjectBecomesTheInstancePath)
{
    VNRootBD bd(u"nmRecord");
    vnBlockDiagramModelRef& record = vnBlockDiagramModelRef::get(&bd);
    EXPECT_EQ(record.setInstanceBlockPath(pathObject("top/A").release()), nullptr);
    std::unique_ptr<vnsvDiagnosticImpl> refused(record.setInstanceBlockPath(dxCreateString("top/B")));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->items.at(0).identifier(), "Vantric:General:InternalError");
    EXPECT_EQ(dxo::blockpath::paths(record.getInstanceBlockPath()), (std::vector<std::u16string>{u"top/A"}));
}

} // namespace

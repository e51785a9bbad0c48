#pragma once
// What the Ground and inline variant tests share: a fixture with the engine contexts, the builder's
// Ground factory (a clone of the default block, as the engine makes model blocks), cells of texts,
// and the message of a returned diagnostic.

#include "langblocks/virtual_blks/GroundBlock.hpp"
#include "langblocks/virtual_blks/VariantSinkBlock.hpp"
#include "langblocks/virtual_blks/VariantSrcBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vartest {

using Cell = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// An m-by-n cell of the texts, in storage order.
inline Cell cellOf(const std::vector<const char*>& texts, std::size_t m = 0, std::size_t n = 1)
{
    Cell cell(dxCreateCellMatrix(m == 0 ? texts.size() : m, n));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dxSetCell(cell.get(), i, dxCreateString(texts[i]));
    }
    return cell;
}

// The message of a returned diagnostic (released here); an empty id for null.
inline lbtest::Message returned(vnsvDiagnosticImpl* d)
{
    if (d == nullptr) {
        return {};
    }
    lbtest::Message m = d->items.empty() ? lbtest::Message{} : lbtest::messageOf(*d->items.front().message);
    vnsvDiscardDiagnostic(d);
    return m;
}

class VariantTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;

    VariantTest()
    {
        b.factories().set(GROUND_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            std::unique_ptr<VNBlock> prototype(GroundBlock::CreateCoreDefaultGroundBlock(r.context));
            return std::unique_ptr<VNBlock>(prototype->Clone());
        });
    }

    GroundBlock& ground(const std::u16string& name, vnGraph* graph = nullptr)
    {
        return dynamic_cast<GroundBlock&>(b.add(GROUND_BLOCK, name, 0, 1, graph));
    }
    VariantSrcBlock& source(const std::u16string& name, int numInputs = 2, vnGraph* graph = nullptr)
    {
        return dynamic_cast<VariantSrcBlock&>(b.add(VARIANTSOURCE_BLOCK, name, numInputs, 1, graph));
    }
    VariantSinkBlock& sink(const std::u16string& name, int numOutputs = 2, vnGraph* graph = nullptr)
    {
        return dynamic_cast<VariantSinkBlock&>(b.add(VARIANTSINK_BLOCK, name, 1, numOutputs, graph));
    }
    // Sets the controls through the parameter's setter; the message it returns (empty id: none).
    static lbtest::Message setControls(VNBlock& block, const std::vector<const char*>& texts)
    {
        const Cell cell = cellOf(texts);
        return returned(InlineVariantBlock::setVariantControls(&block, cell.get(), 0));
    }
};

} // namespace vartest

#include "platform/blockdiagram/datadict/vnidBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

namespace vnid {

namespace {

std::mutex gMutex;

std::map<const VNBlock*, std::shared_ptr<Block>>& elements()
{
    static std::map<const VNBlock*, std::shared_ptr<Block>> table;
    return table;
}

void checkModel(const mdf::core::Model& model, const Block& block)
{
    if (!model || !(model == block.getModel())) {
        throw std::logic_error("the block parameter belongs to another model than the block's element");
    }
}

} // namespace

void addParameter(Block& block, const std::string& name)
{
    if (!block.hasParameter(name)) {
        block.mParameters.push_back(name);
        block.mImpl.setParameter(Parameter{name, std::nullopt, {}});
    }
}

void dropParameter(Block& block, const std::string& name)
{
    block.mParameters.erase(std::remove(block.mParameters.begin(), block.mParameters.end(), name),
                            block.mParameters.end());
    block.mImpl.removeParameter(name);
}

Block::Block(mdf::core::Model model) : mModel(std::move(model)) {}

bool Block::hasParameter(const std::string& name) const
{
    return std::find(mParameters.begin(), mParameters.end(), name) != mParameters.end();
}

std::shared_ptr<Block> Block::forBlock(const VNBlock* block)
{
    std::lock_guard lock(gMutex);
    auto it = elements().find(block);
    return it == elements().end() ? nullptr : it->second;
}

void Block::attach(const VNBlock* block, std::shared_ptr<Block> element)
{
    std::lock_guard lock(gMutex);
    elements()[block] = std::move(element);
}

void Block::detach(const VNBlock* block)
{
    std::lock_guard lock(gMutex);
    elements().erase(block);
}

namespace util {

std::vector<std::string> ExtractArguments(const std::string& text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string piece = vnuTrimStr(std::string_view(text).substr(start, comma - start));
        if (!piece.empty()) {
            names.push_back(std::move(piece));
        }
        start = comma + 1;
    }
    return names;
}

void CreateBlockParameter(const mdf::core::Model& model, Block& block, const std::string& name)
{
    checkModel(model, block);
    addParameter(block, name);
}

void RemoveBlockParameter(const mdf::core::Model& model, Block& block, const std::string& name)
{
    checkModel(model, block);
    dropParameter(block, name);
}

BlockArgument ExtractBlockArgument(const std::string& argument)
{
    const std::size_t slash = argument.rfind('/');
    if (slash == std::string::npos) {
        return {std::string(), argument};
    }
    return {argument.substr(0, slash), argument.substr(slash + 1)};
}

} // namespace util

} // namespace vnid

VN_FILE_STATICS();

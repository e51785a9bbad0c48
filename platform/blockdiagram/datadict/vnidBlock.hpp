#pragma once
// The instance-parameter system: each block whose parameters can take per-instance values has an
// element in the session's model-framework model (vnid::Block) holding its block parameters by
// name. The engine gives a block its element; the stand-in keeps the elements in a table by block
// (attach / detach), and a block without one answers null.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/datadict/vnidParameter.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <memory>
#include <string>
#include <vector>

class VNBlock;

namespace vnid {

class VN_EXPORT Block {
public:
    // An element in the model.
    explicit Block(mdf::core::Model model);

    // Whether the element follows the block's parameters (set by the engine while it tracks them).
    bool getTrackParameters() const noexcept { return mTrackParameters; }
    void setTrackParameters(bool on) noexcept { mTrackParameters = on; }

    const mdf::core::Model& getModel() const noexcept { return mModel; }
    // The block parameters, in the order they were created.
    const std::vector<std::string>& getParameterNames() const noexcept { return mParameters; }
    bool hasParameter(const std::string& name) const;

    // The element of the block, shared with the caller for as long as it uses it (null: none).
    static std::shared_ptr<Block> forBlock(const VNBlock* block);
    static void attach(const VNBlock* block, std::shared_ptr<Block> element);
    // Called before the block goes (the table holds the block's address).
    static void detach(const VNBlock* block);

    // --- parameter values
    // The element's block parameters with their values (the engine fills them; a
    // parameter created by name has an empty value until then).
    class VN_EXPORT Impl : public ParameterTable {};
    Impl& getImpl() noexcept { return mImpl; }
    const Impl& getImpl() const noexcept { return mImpl; }

private:
    friend void addParameter(Block&, const std::string&);
    friend void dropParameter(Block&, const std::string&);
    mdf::core::Model mModel;
    bool mTrackParameters = false;
    std::vector<std::string> mParameters;
    // --- parameter values
    Impl mImpl;
};

namespace util {

// The argument names of a comma-separated names text: each piece trimmed of blanks, empty pieces
// dropped, in order.
VN_EXPORT std::vector<std::string> ExtractArguments(const std::string& text);
// Gives the element a block parameter of the name (nothing when it has one). The model must be the
// element's own: any other throws std::logic_error.
VN_EXPORT void CreateBlockParameter(const mdf::core::Model& model, Block& block, const std::string& name);
// Removes the block parameter of the name (nothing when there is none); the model as above.
VN_EXPORT void RemoveBlockParameter(const mdf::core::Model& model, Block& block, const std::string& name);

// --- parameter values
// A model argument that names a block parameter, "<block path>/<key>", split at its last "/" into
// the block's full path and the parameter key (a name, or the decimal index of a dialog parameter).
// A key holds no "/", so a block name with a slash (doubled in the path) stays whole. Without a
// "/" the path is empty and the whole text is the key.
struct BlockArgument {
    std::string blockPath;
    std::string key;
};
VN_EXPORT BlockArgument ExtractBlockArgument(const std::string& argument);

} // namespace util

} // namespace vnid

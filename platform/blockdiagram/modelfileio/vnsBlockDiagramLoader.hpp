#pragma once
// Loads a model file that vns::writer::blockDiagramXML wrote (form in blockDiagramWriter.hpp) into a
// new root diagram: its settings, then each block of its root graph, made by the block maker
// registered for its type code, named, placed in the root graph and given each saved parameter
// through the descriptor of that name (or alias). A parameter whose value equals the new block's own
// is left alone; any other goes through the descriptor's setInDx_Impl, whose refusal ends the load.
//
// The file is read whole, at most maxFileBytes() bytes, by a parser that reads no document type and
// resolves no external entity. Every failure (missing or unreadable file, too large, not XML, wrong
// root, unknown block type, unknown parameter, a value the descriptor refuses or a setter that
// throws) is fl::except::IException with Vantric:ModelFile:CannotLoad naming the file and the cause;
// the diagram made so far is destroyed then, so no half-loaded diagram stays open.
//
// The loaded diagram is named after the file (its name without folder and extension) and is open
// (vnBlockDiagramSet) as long as the caller keeps it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class VNBlock;
class VNRootBD;
class VnBlockContext;
namespace opc::xml {
class Document;
}

class VN_EXPORT vnsBlockDiagramLoader {
public:
    // Makes a new block of one type with the given context (null when it cannot).
    using BlockMaker = std::function<std::unique_ptr<VNBlock>(VnBlockContext* context)>;

    // Registers the maker for the type (an empty one removes it); answers the one it replaced.
    static BlockMaker setBlockMaker(InternalBlockTypeEnum type, BlockMaker maker);

    // The bound of a file's size (a setting; 64 MiB until changed).
    static std::uint64_t maxFileBytes() noexcept;
    static void setMaxFileBytes(std::uint64_t bytes) noexcept;

    // Loads the file; the blocks get the context.
    static std::unique_ptr<VNRootBD> load(const std::u16string& fileName, VnBlockContext* context);
    // Loads the file that vnsFileNameUtils::ResolveName finds for the model name (CannotLoad when
    // none is found).
    static std::unique_ptr<VNRootBD> loadByName(const std::u16string& modelName, VnBlockContext* context);

    // The file's document, checked to be a model file of this form (root <ModelFile> of format 1
    // holding one <BlockDiagram>); throws CannotLoad as load does.
    static std::unique_ptr<opc::xml::Document> readDocument(const std::u16string& fileName);
};

// --- library-link update
// The block the loader is giving its saved parameters now (null between blocks and outside a load):
// code that a parameter setter runs can tell that its block is still being loaded.
VN_EXPORT VNBlock* get_current_loading_block() noexcept;

#pragma once
// Shared pieces of the library-resolution tests: a temporary search-path folder with library files,
// open library diagrams, a scripted engine library load, and the engine's copies of blocks.

#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsForwardingTable.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linktest {

// A fresh folder that is the whole search path while it lives.
class SearchPathFolder {
public:
    SearchPathFolder() : mSaved(vnsFileNameUtils::getSearchPath())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vnlinks-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        mFolder = pattern;
        vnsFileNameUtils::setSearchPath({mFolder});
    }
    ~SearchPathFolder()
    {
        vnsFileNameUtils::setSearchPath(mSaved);
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    SearchPathFolder(const SearchPathFolder&) = delete;
    SearchPathFolder& operator=(const SearchPathFolder&) = delete;

    // Writes "<name><ext>" with the text; its full name.
    std::u16string write(const std::string& fileName, const std::string& text) const
    {
        const std::filesystem::path file = mFolder / fileName;
        std::ofstream(file) << text;
        return std::u16string(file.u16string());
    }
    // Writes the library package "<name>.vnx": a block-diagram part and the forwarding-table part
    // with the table's text; its full name.
    std::u16string writePackage(const std::string& fileName, const std::string& tableText) const
    {
        const std::filesystem::path file = mFolder / fileName;
        vnsPackageWriter writer{vnsvString(file.u16string())};
        vnsPackageHelper::writer::partFromString(writer, vnsContainerSupport::getBlockDiagramPartDefinition(),
                                                 "<ModelInformation/>");
        vnsPackageHelper::writer::partFromString(writer, vnsContainerSupport::getForwardingTablePartDefinition(),
                                                 tableText);
        writer.commit();
        return std::u16string(file.u16string());
    }
    const std::filesystem::path& folder() const noexcept { return mFolder; }

private:
    std::vector<std::filesystem::path> mSaved;
    std::filesystem::path mFolder;
};

// A forwarding-table text of (old, new) path pairs.
inline std::string tableText(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text = "{\"forwardingTable\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::string("{\"old\": \"") + entries[i].first + "\", \"new\": \"" +
                entries[i].second + "\"}";
    }
    return text + "]}";
}

inline vnsForwardingTable::Entry entry(const std::u16string& oldPath, const std::u16string& newPath)
{
    vnsForwardingTable::Entry e;
    e.oldPath = vnsvString(oldPath);
    e.newPath = vnsvString(newPath);
    return e;
}

// An open library diagram (a library flag set) whose blocks are test blocks.
struct OpenLibrary {
    explicit OpenLibrary(const std::u16string& name) : builder(name)
    {
        builder.diagram().setLibrary(true);
    }
    VNBlock& add(const std::u16string& name) { return builder.block(GROUND_BLOCK, name, 0, 1); }
    void setTable(std::vector<vnsForwardingTable::Entry> entries)
    {
        auto table = std::make_shared<vnsForwardingTable>();
        for (auto& e : entries) {
            table->addEntry(std::move(e));
        }
        vnBlockDiagramLoadSave::get(&builder.diagram())->forwardingTable = table;
    }
    VNRootBD& diagram() { return builder.diagram(); }

    vntest::DiagramBuilder builder;
};

// A linked block of the diagram: a test block linked to the reference.
inline VNBlock& linkedBlock(vntest::DiagramBuilder& b, const std::u16string& name, const std::u16string& reference,
                            BlockMTimeType linkedTime = {})
{
    VNBlock& block = b.block(GROUND_BLOCK, name, 0, 1);
    block.setGrReferenceBlock(reference);
    LinkInfo* info = getBlockLinkInfo(&block, true);
    info->linked = true;
    info->linkedBlockMTime = linkedTime;
    return block;
}

// Scripts the engine's library load by file name to open the library the maker builds (kept by the
// caller's list) and answer it.
inline void scriptFileLoad(vntest::ScopedEngineContexts& ctx, std::vector<std::unique_ptr<OpenLibrary>>& loaded,
                           std::function<void(OpenLibrary&)> fill, std::u16string name)
{
    ctx.engine.rec.answerWith("loadLibraryByFileName", [&loaded, fill, name](const vntest::RecordedCall& c) {
        loaded.push_back(std::make_unique<OpenLibrary>(name));
        fill(*loaded.back());
        *c.arg<VNRootBD**>(4) = &loaded.back()->diagram();
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
}

// The engine's removal of a replaced block (out of its graph and gone) and of a copy it drops.
inline void scriptCopyDisposal(vntest::ScopedEngineContexts& ctx)
{
    ctx.engine.rec.answerWith("discardCopy", [](const vntest::RecordedCall& c) { delete c.arg<VNBlock*>(0); });
    ctx.engine.rec.answerWith("removeReplacedBlock", [](const vntest::RecordedCall& c) {
        VNBlock* old = c.arg<VNBlock*>(0);
        delete old->getGraph()->removeBlock(old);
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
}

// Scripts the engine's copy and removal as the engine does them: a copy made for a library (option
// 1) is no link, a copy out of a library is a link to the library block; a replaced block leaves its
// graph and goes.
inline void scriptPushCopies(vntest::ScopedEngineContexts& ctx)
{
    ctx.engine.rec.answerWith("copyBlockIntoGraph", [](const vntest::RecordedCall& c) {
        const auto* source = c.arg<const VNBlock*>(0);
        VNBlock* copy = source->Clone();
        copy->setGrName(c.arg<std::u16string>(2));
        LinkInfo* info = getBlockLinkInfo(copy, true);
        if (c.arg<int>(6) == ReferenceBlockInternal::COPY_TO_LIBRARY) {
            copy->setGrReferenceBlock(u"");
            info->linked = false;
        } else {
            copy->setGrReferenceBlock(source->getFullPath());
            info->linked = true;
        }
        c.arg<vnGraph*>(1)->addBlock(copy);
        *c.arg<VNBlock**>(8) = copy;
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    scriptCopyDisposal(ctx);
}

// A library name that no earlier test of this process has asked the interpreter about: what it
// answers about a library's product is kept for the life of the process.
inline std::u16string unaskedLibrary(const std::u16string& stem)
{
    static int made = 0;
    const std::string number = std::to_string(++made);
    return stem + u"_" + std::u16string(number.begin(), number.end());
}

} // namespace linktest

/*
 * Logs each scope's opening and closing in one static Recording that all wrappers share. The path
 * is read once, in the constructor, so the closing text matches the opening one and the destructor
 * never touches the graph.
 */
#include "platform/blockdiagram/diagramgraph/TransactionWrapper.hpp"

#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

struct Recording {
    std::vector<std::string> texts;
    int open = 0;
};

Recording& recording()
{
    static Recording r;
    return r;
}

} // namespace

TransactionWrapper::TransactionWrapper(vnGraph* graph)
    : mPath(graph == nullptr ? std::string() : fl::i18n::to_string(graph->getFullPath(false)))
{
    recording().texts.push_back("open " + mPath);
    ++recording().open;
}

TransactionWrapper::~TransactionWrapper()
{
    --recording().open;
    recording().texts.push_back("close " + mPath);
}

std::vector<std::string> TransactionWrapper::recordedTexts()
{
    return recording().texts;
}

// Keeps the open count, since scopes still open will decrement it later.
void TransactionWrapper::clearRecording() noexcept
{
    recording().texts.clear();
}

int TransactionWrapper::openCount() noexcept
{
    return recording().open;
}

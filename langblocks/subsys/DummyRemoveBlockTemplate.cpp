/*
 * Supplies one shared remove template, built on first use, whose setup ignores its arguments and
 * so retains nothing.
 */
#include "langblocks/subsys/DummyRemoveBlockTemplate.hpp"

#include "messages/FileStatics.hpp"

DummyRemoveBlockTemplate& DummyRemoveBlockTemplate::getInstance()
{
    static DummyRemoveBlockTemplate instance;
    return instance;
}

DummyRemoveBlockTemplate::~DummyRemoveBlockTemplate() = default;

void DummyRemoveBlockTemplate::setUp(vnGraph*, VNBlock*, bool) {}

VN_FILE_STATICS();

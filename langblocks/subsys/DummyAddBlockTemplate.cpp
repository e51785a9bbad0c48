/*
 * Supplies one shared add template, built on first use, whose own operation leaves graph and block
 * untouched.
 */
#include "langblocks/subsys/DummyAddBlockTemplate.hpp"

#include "messages/FileStatics.hpp"

DummyAddBlockTemplate& DummyAddBlockTemplate::getInstance()
{
    static DummyAddBlockTemplate instance;
    return instance;
}

DummyAddBlockTemplate::~DummyAddBlockTemplate() = default;

void DummyAddBlockTemplate::unnamed7() {}

VN_FILE_STATICS();

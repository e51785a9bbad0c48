/*
 * Supplies default bodies so that a derived block need override only the operations it uses,
 * besides the pure one.
 */
#include "platform/blockdiagram/blockcore/XCGBlock.hpp"

namespace XCG {

Block::~Block() = default;

void Block::cgStart() {}
void Block::unnamed03() {}
void Block::cgInitialize() {}
void Block::cgUpdate() {}

int Block::unnamed07()
{
    return 0;
}

void Block::unnamed08() {}

int Block::unnamed09()
{
    // Goes through the virtual call, so overriding unnamed07 alone changes this answer too.
    return unnamed07();
}

void Block::unnamed10a() {}
void Block::unnamed10b() {}
void Block::cgEnable() {}
void Block::cgDisable() {}
void Block::unnamed13a() {}
void Block::unnamed13b() {}
void Block::unnamed13c() {}
void Block::unnamed13d() {}
void Block::unnamed13e() {}
void Block::unnamed13f() {}
void Block::unnamed13g() {}

} // namespace XCG

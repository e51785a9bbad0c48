#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"

BdWriterFunctor::~BdWriterFunctor() = default;

void BdWriterFunctor::unnamed02() {}

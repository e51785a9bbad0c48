#include "langblocks/mdlref/ExpFcnMdlSampleHitChecker.hpp"

ExpFcnMdlSampleHitChecker::~ExpFcnMdlSampleHitChecker() = default;

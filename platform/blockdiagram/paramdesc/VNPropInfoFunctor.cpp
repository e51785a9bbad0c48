/*
 * Gives the abstract property-information callback its out-of-line virtual destructor.
 */
#include "platform/blockdiagram/paramdesc/VNPropInfoFunctor.hpp"

VNPropInfoFunctor::~VNPropInfoFunctor() = default;

/*
 * Moves the Spec in; its pointers are kept as pointers, without copying their targets.
 */
#include "platform/blockdiagram/siglog/vnLogVar.hpp"

#include <utility>

vnLogVar::vnLogVar(Spec spec) : mSpec(std::move(spec)) {}

vnLogVar::~vnLogVar() = default;

/*
 * Looks both task ids up in the compiled diagram's priority table and turns the two values into an
 * order code.
 */
#include "platform/blockdiagram/compileengine/CompareTIDPriority.hpp"

#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

int CompareTIDPriority(const VNRootBD* root, int tidA, int tidB)
{
    const VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    if (compiled == nullptr) {
        return -1;
    }
    const auto& priorities = compiled->getTaskPriorities();
    const auto a = priorities.find(tidA);
    const auto b = priorities.find(tidB);
    if (a == priorities.end() || b == priorities.end()) {
        return -1;
    }
    if (a->second == b->second) {
        return 0;
    }
    // The smaller value runs first: priorities 10 for tidA and 40 for tidB give 1, swapped they
    // give 2.
    return a->second < b->second ? 1 : 2;
}

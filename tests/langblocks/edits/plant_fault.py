#!/usr/bin/env python3
"""The edit suite's check of itself: plants one fault of an edit in the language blocks, builds the
AddressSanitizer test binary, runs generated edit sequences from a fixed seed until the first
difference (at most the given seconds) and puts the source back, whatever happened.

    python3 tests/langblocks/edits/plant_fault.py list
    python3 tests/langblocks/edits/plant_fault.py <fault> [seconds (120)] [seed (1)]

Run from the repository root once build/asan is configured (./dev build asan). The report of the
first difference names its seed, the shortest sequence and when it was found ("after ... s").
VN_EDITS_TARGET names another test program holding the edit suite (default langblocks_tests).
"""

import os
import shutil
import subprocess
import sys
import tempfile

# fault: (file, the text that does it, what the fault leaves instead)
FAULTS = {
    "iterator-removal": (
        "langblocks/subsys/GraphBlockBookkeeping.cpp",
        "    graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, nullptr);\n"
        "    VNImplicitIterSSUtil::ClearClosestForEachSSCache(graph->GraphGetOwner());\n",
        "    graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, nullptr);\n",
    ),
    "state-handling": (
        "langblocks/foreach/VNImplicitIteratorBlock.cpp",
        "            VNImplicitIterSSUtil::ClearClosestForEachSSCache(graph->GraphGetOwner());\n",
        "            (void)graph;\n",
    ),
    "port-renumbering": (
        "langblocks/subsys/PortBlockSharedBodies.cpp",
        "        if (renumberInterface) {\n",
        "        if (renumberInterface && parsed < 0) {\n",
    ),
    "deleted-model-block": (
        "langblocks/mdlref/ModelRefBlock.cpp",
        "    list.erase(std::remove(list.begin(), list.end(), block), list.end());\n",
        "    (void)list;\n    (void)block;\n",
    ),
    "configurator-removal": (
        "langblocks/config/ConfiguratorBlockMgr.cpp",
        "    GrPropagateConfigCache(graph, above == nullptr ? nullptr : above->getConfiguratorBlockMgr(kind), current);\n",
        "    (void)above;\n",
    ),
}


def main():
    if len(sys.argv) < 2 or sys.argv[1] == "list":
        print("\n".join(FAULTS))
        return 0
    name = sys.argv[1]
    seconds = sys.argv[2] if len(sys.argv) > 2 else "120"
    seed = sys.argv[3] if len(sys.argv) > 3 else "1"
    if name not in FAULTS:
        sys.exit("unknown fault " + name)
    path, old, new = FAULTS[name]
    source = open(path).read()
    if source.count(old) != 1:
        sys.exit("the fault's text is not once in " + path)
    backup = tempfile.NamedTemporaryFile(delete=False)
    backup.close()
    shutil.copy2(path, backup.name)
    running = "build/asan/edit-sequence-running.txt"
    try:
        with open(path, "w") as f:
            f.write(source.replace(old, new))
        print("plant_fault: " + name + " planted in " + path, flush=True)
        env = dict(os.environ)
        env.setdefault("CCACHE_BASEDIR", os.path.dirname(os.getcwd()))
        target = env.get("VN_EDITS_TARGET", "langblocks_tests")
        subprocess.run(["cmake", "--build", "build/asan", "-j", env.get("VN_JOBS", "4"), "--target", target],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0:strict_string_checks=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        env.update(VN_EDITS_SECONDS=seconds, VN_EDITS_SEED=seed, VN_EDITS_STOP_AT_FIRST="1", VN_EDITS_SEED_FILE=running)
        subprocess.run(["build/asan/bin/" + target,
                        "--gtest_filter=EditsThenRecompile.GeneratedSequencesAnswerAsFreshDiagramsDo"], env=env)
        if os.path.exists(running):
            print("plant_fault: the program ended in the sequence of " + open(running).read().strip())
    finally:
        # Put back with a new time, so that the next build compiles the source without the fault.
        shutil.copyfile(backup.name, path)
        os.utime(path)
        os.unlink(backup.name)
    return 0


if __name__ == "__main__":
    sys.exit(main())

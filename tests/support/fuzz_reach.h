#pragma once

// For the fuzz targets: how often a run reached each decoder its target is for. A bounded run
// that never reaches one tested nothing behind it, so with FUZZ_REQUIRE_REACH set (the fuzz
// tests set it) a run that missed one ends in a failure that names it. The counts go to
// stderr when the process ends; libFuzzer ends a bounded run with exit(), which runs the hook.

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

class FuzzReach {
public:
    // Names the decoders once, from LLVMFuzzerInitialize.
    static void Expect(std::initializer_list<const char*> names) {
        for (const char* name : names) Counts().push_back({name, 0});
        std::atexit(&Report);
    }

    static void Reached(const char* name) {
        for (Count& count : Counts()) {
            if (count.name == name) ++count.times;
        }
    }

private:
    struct Count {
        std::string name;
        long times;
    };

    static std::vector<Count>& Counts() {
        static std::vector<Count> counts;
        return counts;
    }

    static void Report() {
        std::string missed;
        for (const Count& count : Counts()) {
            std::fprintf(stderr, "reached %s: %ld\n", count.name.c_str(), count.times);
            if (count.times == 0) missed += (missed.empty() ? "" : ", ") + count.name;
        }
        const char* required = std::getenv("FUZZ_REQUIRE_REACH");
        if (missed.empty() || !required || !*required) return;
        std::fprintf(stderr, "FAILED: the run never reached %s; the seeds no longer fit\n",
                     missed.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
};

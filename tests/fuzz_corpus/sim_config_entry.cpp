// The sim_config fuzz target under a name of its own, for the corpus replay.
#define LLVMFuzzerTestOneInput FuzzSimConfig
#include "../../fuzz/sim_config.cpp"

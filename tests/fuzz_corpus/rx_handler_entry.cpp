// The rx_handler fuzz target under a name of its own, for the corpus replay.
#define LLVMFuzzerTestOneInput FuzzRxHandler
#include "../../fuzz/rx_handler.cpp"

// The frame_splitter fuzz target under a name of its own, for the corpus replay.
#define LLVMFuzzerTestOneInput FuzzFrameSplitter
#include "../../fuzz/frame_splitter.cpp"

// The bt_name_filter fuzz target under a name of its own, for the corpus replay.
#define LLVMFuzzerTestOneInput FuzzBtNameFilter
#include "../../fuzz/bt_name_filter.cpp"

// The sensor_replies fuzz target under a name of its own, for the corpus replay.
#define LLVMFuzzerTestOneInput FuzzSensorReplies
#include "../../fuzz/sensor_replies.cpp"

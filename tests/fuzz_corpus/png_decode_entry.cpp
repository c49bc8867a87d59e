// The png_decode fuzz target under a name of its own, for the corpus replay.
#define LLVMFuzzerTestOneInput FuzzPngDecode
#include "../../fuzz/png_decode.cpp"

/*
 * Exits with whatever RunApplication returns for the command line and TRAMMELUX_SOURCE_ASSETS.
 */
#include "qt/Application.h"

int main(int argc, char** argv) { return tx::RunApplication(argc, argv, TRAMMELUX_SOURCE_ASSETS); }

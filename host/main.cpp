/*
 * Passes the command line to runMain and returns its exit code.
 */
#include "host/App.h"

int main(int argc, char** argv) { return host::runMain(argc, argv); }

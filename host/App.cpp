#include "host/App.h"

namespace host {
int runMain(int, char**) { return 0; }
}  // namespace host

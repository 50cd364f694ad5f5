#pragma once
// Time-outs and size caps of one HTTP transfer. Tests shorten them; the game uses the defaults
// (and sets the connect time-out to 4 s itself).

#include <cstddef>

namespace engine {

struct TransferLimits {
    double connectTimeout = 4.0;   // seconds to establish the connection
    double totalTimeout = 30.0;    // seconds for the whole transfer, redirects included
    long lowSpeedLimit = 100;      // bytes per second; slower than this ...
    double lowSpeedTime = 10.0;    // ... for this many seconds aborts (whole seconds, at least 1)
    std::size_t maxBodyBytes = std::size_t{1} << 20;  // a larger body is a failure
    int maxRedirects = 3;          // followed only to http and https
};

}  // namespace engine

#pragma once
// The fault modes of the sample feed server, chosen per request by the query (?fault=MODE)
// or for every request by --fault MODE:
//   500       status 500
//   hang      accepts the request and never answers (until the server stops)
//   slow      drips the body at rate=BYTES per second (default 20)
//   short     announces the whole body, sends half of it, closes the connection
//   oversize  a body of size=BYTES (default 9 MiB); chunked=1 leaves out the length
//   garbage   status 200 with 4 KiB of fixed pseudo-random bytes, zeros included
//   redirect  302; hops=N (default 1) redirects in a row, the last one to to=URL if given,
//             else to the same path without the fault
//   echo      not a fault: the request's headers as the body, with a Set-Cookie header

#include <atomic>
#include <string>

#include <httplib.h>

namespace feed {

struct ServerState {
    std::string root;         // the folder served
    std::string base;         // "http://127.0.0.1:PORT", replaces {{BASE}} in .xml and .html files
    std::string defaultFault; // --fault
    std::atomic<bool> stopping{false};
};

// Answers one GET: a file of the root, or the fault the request asks for.
void handleGet(ServerState& state, const httplib::Request& req, httplib::Response& res);

}  // namespace feed

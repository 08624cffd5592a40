#include "GuardedHttpServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ost::sample {

namespace {

constexpr ConnectionStream::Limits defaultLimits{
    .idleRead = std::chrono::seconds(3),
    .wholeRequest = std::chrono::seconds(10),
    .largestHead = 32 * 1024,
    .largestBody = 64 * 1024,
    .writeTimeout = std::chrono::seconds(5),
};

// httplib hands a route no handle on its connection; a worker serves one connection at a time, so the
// connection being served is found through the thread.
thread_local ConnectionStream* servedConnection = nullptr;

}  // namespace

GuardedHttpServer::GuardedHttpServer() : limits_(defaultLimits) {
    // httplib takes ownership of the queue it is given.
    new_task_queue = [] { return new httplib::ThreadPool(workers); };
    set_tcp_nodelay(true);
    set_keep_alive_max_count(requestsPerConnection);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(keepAliveIdle).count());
    set_read_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits_.idleRead).count());
    set_payload_max_length(limits_.largestBody);
}

void GuardedHttpServer::setLargestBody(std::size_t bytes) {
    set_payload_max_length(bytes);
    // Chunked framing travels with the body: a sixteenth more covers any sensible chunk size.
    limits_.largestBody = bytes + bytes / 16;
}

bool GuardedHttpServer::servingOversizedBody() {
    return servedConnection != nullptr &&
           servedConnection->refusal() == ConnectionStream::Refusal::bodyTooLarge;
}

void GuardedHttpServer::closeConnectionAfterAnswer() {
    if (servedConnection != nullptr) {
        servedConnection->closeAfterAnswer();
    }
}

bool GuardedHttpServer::closingAfterAnswer() {
    return servedConnection != nullptr && servedConnection->mustClose();
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    int on = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    {
        ConnectionStream connection(sock, limits_);
        servedConnection = &connection;
        auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
        for (std::size_t served = 0; served < requestsPerConnection; ++served) {
            if (!connection.waitForRequest(keepAliveIdle, stopping)) {
                break;
            }
            connection.beginRequest();
            bool closed = false;
            bool last = served + 1 == requestsPerConnection;
            bool answered = process_request(connection, last, closed, [](httplib::Request&) {});
            if (!answered || closed || connection.mustClose()) {
                break;
            }
        }
        servedConnection = nullptr;
        connection.finish();
    }
    close(sock);
    return true;
}

}  // namespace ost::sample
